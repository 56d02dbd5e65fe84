#include "settings/atomic_copy_win32.h"

#include "settings/atomic_copy.h"
#include "settings/replace_retry.h"
#include "support/wide_text_win32.h"

#include <windows.h>

#include <vector>

#include "support/unique_handle_win32.h"

namespace zelvaro {

namespace {

bool CopyContent(HANDLE in, HANDLE out) {
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(in, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr))
            return false;
        if (got == 0) return true;
        DWORD put = 0;
        // A full disk shows as a short or failed write.
        if (!WriteFile(out, chunk.data(), got, &put, nullptr) || put != got) return false;
    }
}

bool WriteTemporary(HANDLE in, const std::wstring& temporary) {
    UniqueKernelHandle out = OwnFile(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr,
                                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!out) return false;
    // The data must be on the disk before the name points at it, or a power
    // cut could leave the new name on an empty file.
    bool written = CopyContent(in, out.get()) && FlushFileBuffers(out.get()) != FALSE;
    return out.close() && written;
}

// A read-only file, or a folder, which a replace must leave alone.
bool CannotBeReplaced(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0;
}

bool MoveOver(const std::wstring& temporary, const std::wstring& destination) {
    return ReplaceWhileHeld(
        [&] {
            if (MoveFileExW(temporary.c_str(), destination.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE)
                return ReplaceAttempt::Done;
            const DWORD error = GetLastError();
            // Access is denied to a file another program holds, as to a
            // read-only one; only the first is worth waiting for.
            const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                              error == ERROR_ACCESS_DENIED;
            return held && !CannotBeReplaced(destination) ? ReplaceAttempt::Held
                                                          : ReplaceAttempt::Failed;
        },
        [](int pauseMs) { Sleep(static_cast<DWORD>(pauseMs)); });
}

} // namespace

bool ReplaceFileWhole(const std::string& source, const std::string& destination) {
    const UniqueKernelHandle in =
        OwnFile(CreateFileW(WideText(source).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!in) return false;
    const std::wstring target = WideText(destination);
    // Moving over a read-only file would succeed on some systems; it is a file
    // that cannot be written, so it stays as it is, as does a folder.
    if (CannotBeReplaced(target)) return false;
    const std::wstring temporary = WideText(TemporaryNameBeside(destination));
    bool replaced = WriteTemporary(in.get(), temporary) && MoveOver(temporary, target);
    if (!replaced) {
        // Nothing may be left behind when the old file stays.
        static_cast<void>(DeleteFileW(temporary.c_str()));
    }
    return replaced;
}

} // namespace zelvaro

// Holds a file open without sharing it, as a virus scanner or the search
// indexer does for a moment after a write. Only Windows keeps others out
// this way; elsewhere nothing is held.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "contract/settings/wide_text.h"

namespace zelvaro::test {

class HeldFile {
public:
    enum class Until {
        TimeIsUp, // let go after the time, while the test goes on
        LetGo,    // held for the time and then until LetGo, however slow the machine
    };

    // The file is held from here on; a thread of its own lets it go, so that
    // a write made meanwhile meets the hold and may see it end.
    HeldFile(const std::string& path, std::chrono::milliseconds hold, Until until) {
#ifdef _WIN32
        HANDLE handle = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return;
        letGo_ = until == Until::TimeIsUp;
        release_ = std::thread([this, handle, hold] {
            std::this_thread::sleep_for(hold);
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return letGo_; });
            CloseHandle(handle);
        });
#else
        static_cast<void>(path);
        static_cast<void>(hold);
        static_cast<void>(until);
#endif
    }
    ~HeldFile() {
        LetGo();
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // Whether the file was taken; false where files cannot be held.
    bool Holds() const {
        return release_.joinable();
    }

    // Returns once the file is no longer held.
    void LetGo() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            letGo_ = true;
        }
        changed_.notify_all();
        if (release_.joinable()) release_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool letGo_ = true;
    std::thread release_;
};

} // namespace zelvaro::test

// What the settings store needs from the platform: the profile routines on
// an INI file, whole-file copy and delete, the temporary folder, the user's
// name and where the program file lives. Paths are UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zelvaro {

class SettingsPlatform {
public:
    virtual ~SettingsPlatform() = default;

    // Copies the key's value (or the default when the file, section or key is
    // missing) into the buffer, cut to fit with its NUL; returns the count of
    // characters copied.
    virtual std::uint32_t ReadProfileValue(const std::string& section, const std::string& key,
                                           const std::string& defaultValue, std::span<char> buffer,
                                           const std::string& path) = 0;
    // Sets the key, creating the file, the section and the key as needed.
    virtual bool WriteProfileValue(const std::string& section, const std::string& key,
                                   const std::string& value, const std::string& path) = 0;

    // Replaces the destination with a whole copy of the source; on failure the
    // destination is left as it was.
    virtual bool CopyWholeFile(const std::string& source, const std::string& destination) = 0;
    virtual bool RemoveFile(const std::string& path) = 0;
    // Whether a file (not a folder) of that path is there.
    virtual bool FileExists(const std::string& path) = 0;

    // Writes the temporary folder, ending with the separator and followed by a
    // NUL, into the buffer; leaves the buffer alone when it does not fit.
    virtual void TempFolder(std::span<char> buffer) = 0;
    // Writes the logged-on user's name and a NUL into the buffer.
    virtual void LoggedOnUser(std::span<char> buffer) = 0;

    // The folder of the program file: no trailing separator except at a root.
    virtual std::string ProgramFolder() = 0;
    // The program file's name without its extension.
    virtual std::string ProgramBaseName() = 0;
    // What separates a folder from a file name in this platform's paths.
    virtual std::string PathSeparator() = 0;
};

} // namespace zelvaro

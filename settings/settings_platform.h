// What the settings store needs from the platform: the profile routines on
// an INI file, whole-file copy and delete, the temporary folder, the user's
// name and where the program file lives. Paths are UTF-8.
#pragma once

#include <string>

namespace zelvaro {

class SettingsPlatform {
public:
    virtual ~SettingsPlatform() = default;

    // The key's whole value, or the default when the file, section or key is
    // missing.
    virtual std::string ReadProfileValue(const std::string& section, const std::string& key,
                                         const std::string& defaultValue,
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

    // The temporary folder, ending with the separator; empty when the system
    // names none.
    virtual std::string TempFolder() = 0;
    // A private folder of the user's for the working copy when the temporary
    // folder cannot hold it whole (a full disk), ending with the separator;
    // empty when the platform has none.
    virtual std::string SpareTempFolder() { return {}; }
    // The logged-on user's name; empty when the system gives none.
    virtual std::string LoggedOnUser() = 0;

    // The folder of the program file: no trailing separator except at a root.
    virtual std::string ProgramFolder() = 0;
    // The program file's name without its extension.
    virtual std::string ProgramBaseName() = 0;
    // What separates a folder from a file name in this platform's paths.
    virtual std::string PathSeparator() = 0;
};

} // namespace zelvaro

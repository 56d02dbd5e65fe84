// A settings platform over a real one, with a folder on a disk that fills up:
// once full, a copy into that folder or a profile write into a file there
// stops after so many bytes, leaves what it wrote and fails, as a write cut
// short by a full disk does at worst. A spare folder can be given for the
// working copy, whether or not the real platform has one.
#pragma once

#include "contract/settings/scratch_folder.h"
#include "settings/settings_platform.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace zelvaro::test {

struct FullDisk {
    std::string folder;     // the folder on that disk
    std::size_t room = 0;   // the bytes a file there may still take
    bool full = false;      // whether the disk is full yet
    std::string spare = {}; // the spare folder for the working copy, if any
};

class FullFolderPlatform : public SettingsPlatform {
public:
    FullFolderPlatform(std::unique_ptr<SettingsPlatform> real, std::shared_ptr<FullDisk> disk)
        : real_(std::move(real)), disk_(std::move(disk)) {}

    std::string ReadProfileValue(const std::string& section, const std::string& key,
                                 const std::string& defaultValue,
                                 const std::string& path) override {
        return real_->ReadProfileValue(section, key, defaultValue, path);
    }
    bool WriteProfileValue(const std::string& section, const std::string& key,
                           const std::string& value, const std::string& path) override {
        const bool written = real_->WriteProfileValue(section, key, value, path);
        return CutShort(path) && written;
    }
    bool CopyWholeFile(const std::string& source, const std::string& destination) override {
        if (!OnTheFullDisk(destination) || !FileExists(source))
            return real_->CopyWholeFile(source, destination);
        // Written in place, as a copy that truncates its destination first.
        WriteBytes(destination, ReadBytes(source));
        return CutShort(destination);
    }
    bool RemoveFile(const std::string& path) override { return real_->RemoveFile(path); }
    bool FileExists(const std::string& path) override { return real_->FileExists(path); }
    std::string TempFolder() override { return real_->TempFolder(); }
    std::string SpareTempFolder() override {
        return disk_->spare.empty() ? real_->SpareTempFolder() : disk_->spare + PathSeparator();
    }
    std::string LoggedOnUser() override { return real_->LoggedOnUser(); }
    std::string ProgramFolder() override { return real_->ProgramFolder(); }
    std::string ProgramBaseName() override { return real_->ProgramBaseName(); }
    std::string PathSeparator() override { return real_->PathSeparator(); }

private:
    bool OnTheFullDisk(const std::string& path) const {
        return disk_->full && path.compare(0, disk_->folder.size(), disk_->folder) == 0;
    }

    // Cuts a file on the full disk to the room left; false when that cut it.
    bool CutShort(const std::string& path) const {
        std::error_code error;
        const auto size = std::filesystem::file_size(PathFromUtf8(path), error);
        if (error || !OnTheFullDisk(path) || size <= disk_->room) return true;
        std::filesystem::resize_file(PathFromUtf8(path), disk_->room, error);
        return false;
    }

    std::unique_ptr<SettingsPlatform> real_;
    std::shared_ptr<FullDisk> disk_;
};

} // namespace zelvaro::test

// The settings store as the start-up uses it: what Load writes (the values
// it has just read, or a default in place of a bad one) is held until the
// window has shown itself and then written in order, so that making the
// settings file durable does not hold the window back. A read of a held key
// writes what is held first; after Release every call goes straight through.
#pragma once

#include <string>
#include <vector>

#include "settings/settings_store.h"

namespace zelvaro {

class HeldSettings final : public SettingsStore {
public:
    // store must outlive this object.
    explicit HeldSettings(SettingsStore& store) : store_(store) {}
    HeldSettings(const HeldSettings&) = delete;
    HeldSettings& operator=(const HeldSettings&) = delete;
    // Whatever is still held is written.
    ~HeldSettings() override { Release(); }

    std::string ReadSetting(const std::string& key, const std::string& defaultValue,
                            const std::string& section) override;
    void WriteSetting(const std::string& key, const std::string& value,
                      const std::string& section) override;
    void BackupSettings() override;

    // Writes what is held, in the order it came, and holds nothing more.
    void Release();

private:
    struct Write {
        std::string key;
        std::string value;
        std::string section;
    };

    SettingsStore& store_;
    bool holding_ = true;
    std::vector<Write> held_;
};

} // namespace zelvaro

// A settings store for tray tests: it keeps nothing and notes each backup.
#pragma once

#include <string>
#include <vector>

#include "settings/settings_store.h"

namespace zelvaro::test {

class FakeSettingsStore : public SettingsStore {
public:
    std::string ReadSetting(const std::string&, const std::string& defaultValue,
                            const std::string&) override {
        return defaultValue;
    }
    void WriteSetting(const std::string&, const std::string&, const std::string&) override {}
    void BackupSettings() override {
        ++backups;
        if (log) log->push_back("backup");
    }

    int backups = 0;
    std::vector<std::string>* log = nullptr;
};

} // namespace zelvaro::test

#include "app/held_settings.h"

#include <utility>

namespace zelvaro {

std::string HeldSettings::ReadSetting(const std::string& key, const std::string& defaultValue,
                                      const std::string& section) {
    // A key written while held is read as the store has it once written.
    for (const Write& w : held_)
        if (w.key == key && w.section == section) {
            Release();
            break;
        }
    return store_.ReadSetting(key, defaultValue, section);
}

void HeldSettings::WriteSetting(const std::string& key, const std::string& value,
                                const std::string& section) {
    if (holding_) {
        held_.push_back({key, value, section});
        return;
    }
    store_.WriteSetting(key, value, section);
}

void HeldSettings::BackupSettings() {
    // A backup asked for stands for everything before it.
    Release();
    store_.BackupSettings();
}

void HeldSettings::Release() {
    holding_ = false;
    std::vector<Write> held = std::move(held_);
    held_.clear();
    for (const Write& w : held)
        store_.WriteSetting(w.key, w.value, w.section);
}

} // namespace zelvaro

#include "settings/settings_win32.h"

#include "settings/mod_ini.h"
#include "settings/settings_platform_win32.h"

namespace zelvaro {

std::unique_ptr<SettingsStore> MakeWin32Settings() {
    return std::make_unique<ModINI>(std::make_unique<Win32SettingsPlatform>());
}

} // namespace zelvaro

// The settings store the Windows program uses: files beside the program and
// in the temporary folder, through the system's profile routines.
#pragma once

#include "settings/settings_store.h"

#include <memory>

namespace zelvaro {

std::unique_ptr<SettingsStore> MakeWin32Settings();

} // namespace zelvaro

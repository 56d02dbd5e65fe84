#include "app/program_win32.h"

namespace zelvaro {

Program::Program(HINSTANCE instance, SettingsStore& settings)
    : logic_(platform_, settings, tb_, enginePlatform_),
      window_(instance, settings,
              {platform_, enginePlatform_, fonts_, measurer_, tb_, logic_, tray_}) {}

bool Program::Start() {
    if (!window_.Create()) return false;
    timers_.emplace(window_.Handle(), [this](int16_t index) { logic_.Tick(index); });
    window_.UseTimers(*timers_);
    return window_.Load();
}

} // namespace zelvaro

#include "app/program_win32.h"

#include "app/resource_ids.h"

namespace zelvaro {

Program::Program(HINSTANCE instance, SettingsStore& settings)
    : logic_(platform_, settings, tb_, enginePlatform_),
      window_(instance, settings,
              {platform_, enginePlatform_, fonts_, measurer_, tb_, logic_, tray_}),
      instance_(instance) {
    tray_.UseBoxes(boxes_);
}

bool Program::Start() {
    if (!window_.Create()) return false;
    timers_.emplace(window_.Handle(), [this](int16_t index) { logic_.Tick(index); });
    window_.UseTimers(*timers_);
    if (!window_.Load()) return false;
    const HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    bar_.emplace(instance_, logic_,
                 static_cast<HICON>(LoadImageA(instance_, MAKEINTRESOURCEA(ZELVARO_ICON_ID),
                                               IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED)),
                 fonts_.Get(DesignedFont(TextFont::Tahoma9), dpi));
    bar_->Update();
    ring_.emplace(instance_, logic_, dpi);
    return true;
}

} // namespace zelvaro

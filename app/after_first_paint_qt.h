// Work that the window does not need in order to show itself, run once it
// has: the start-up puts it here so that the window is on the screen sooner.
#pragma once

#include <functional>

class QWidget;

namespace zelvaro {

// Runs start once, in the event loop, after window's first paint; or after
// fallbackMs without one (a window the desktop keeps minimised or hidden
// paints late or never, and the work must not wait for it). Nothing runs
// if the window is destroyed first.
void AfterFirstPaint(QWidget& window, std::function<void()> start, int fallbackMs = 250);

} // namespace zelvaro

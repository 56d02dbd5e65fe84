// The events a tab strip raises to its host. Each runs to its end before the
// strip goes on; a handler may call any member of the strip.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zelvaro {

struct TabEvents {
    std::function<void(int16_t tIndex)> Click;
    std::function<void(int16_t tIndex)> DblClick;
    std::function<void()> Resize;
    std::function<void(int16_t tIndex)> RightClick;
    std::function<void(int16_t tIndex)> TabClose;
    // A design property changed under the given name; the host should save
    // the properties again.
    std::function<void(const std::string& name)> PropertyChanged;
};

// Raises an event. A handler may replace or clear the very event it runs
// from; calling a copy keeps the running one, and what it captured, alive
// until it returns.
template <typename Handler, typename... Args>
void RaiseEvent(const Handler& handler, const Args&... args) {
    const Handler copy = handler;
    if (copy) copy(args...);
}

} // namespace zelvaro

// A timer the tray starts while it waits for a busy shell to take the icon.
#pragma once

#include <cstdint>

namespace zelvaro {

class TrayTimer {
public:
    virtual ~TrayTimer() = default;
    // Ticks every interval until stopped; starting again sets a new interval.
    virtual void Start(uint32_t intervalMs) = 0;
    virtual void Stop() = 0;
};

} // namespace zelvaro

// The option boxes the icon's menu shows with check marks and toggles.
#pragma once

#include <cstdint>

namespace zelvaro {

enum class TrayBox : uint8_t { Accelerator, DwellClick, AutoClick };

class TrayBoxes {
public:
    virtual ~TrayBoxes() = default;
    virtual bool Selected(TrayBox box) const = 0;
    // As a click on the box: a selected box clears, any other selects.
    virtual void Click(TrayBox box) = 0;
};

} // namespace zelvaro

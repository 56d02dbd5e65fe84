#include "engine/dwell_click_type.h"

namespace zelvaro {

void DwellClickType::Choose(DwellClick type) {
    if (type == DwellClick::Pause && Paused()) {
        chosen_.reset();
        return;
    }
    chosen_ = type;
}

DwellClick DwellClickType::Shown(bool doubleBox) const {
    if (chosen_) return *chosen_;
    return doubleBox ? DwellClick::Double : DwellClick::Left;
}

DwellInput DwellClickType::Take(bool doubleBox, bool onBar) {
    if (held_) {
        DragEnded();
        return DwellInput::Release;
    }
    if (onBar) return DwellInput::Single;
    const DwellClick type = Shown(doubleBox);
    if (type == DwellClick::Pause) return DwellInput::None;
    if (type == DwellClick::Drag) {
        held_ = true;
        return DwellInput::Press;
    }
    chosen_.reset();
    switch (type) {
    case DwellClick::Double:
        return DwellInput::Double;
    case DwellClick::Right:
        return DwellInput::Secondary;
    default:
        return DwellInput::Single;
    }
}

void DwellClickType::DragEnded() {
    held_ = false;
    if (chosen_ == DwellClick::Drag) chosen_.reset();
}

} // namespace zelvaro

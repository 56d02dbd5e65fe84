// The program's colours (0x00BBGGRR or a system colour number) as Qt colours.
#pragma once

#include <QColor>

#include <cstdint>

namespace zelvaro {

// A system colour takes the application palette's nearest role; the few
// Windows numbers without one keep their classic Windows value.
QColor ResolveQtColour(uint32_t colour);

} // namespace zelvaro

// Helpers for the tab strip's tests: a text measurer with fixed-width
// letters (90 twips each, 105 in bold, 195 twips high) so that every layout
// can be worked out by hand, and readable element names in failures.
#pragma once

#include "tabstrip/element.h"
#include "tabstrip/text_measurer.h"

#include <ostream>

namespace zelvaro::test {

class FixedMeasurer : public TextMeasurer {
public:
    static constexpr double kLetter = 90;
    static constexpr double kBoldLetter = 105;
    static constexpr double kHeight = 195;
    TextSize Measure(std::string_view text, const FontSpec& font) override {
        return {static_cast<double>(text.size()) * (font.bold ? kBoldLetter : kLetter), kHeight};
    }
};

} // namespace zelvaro::test

namespace zelvaro {

inline void PrintTo(const ElementId& id, std::ostream* os) {
    static const char* const names[] = {"Control", "imgBack", "lblAllTabs", "Box", "i1",
                                        "i2",      "i3",      "i4",         "l1",  "io1",
                                        "io2",     "io3",     "ioc",        "ioc2"};
    *os << names[static_cast<int>(id.part)] << "(" << id.index << ")";
}

} // namespace zelvaro

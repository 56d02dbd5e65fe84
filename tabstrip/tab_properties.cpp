// The saved design properties of Tab: what is written, in which order, with
// which defaults, and how each stored text turns back into its value.
#include "tabstrip/tab.h"

#include <cctype>
#include <charconv>
#include <string>

namespace zelvaro {

namespace {

// Colours are kept as the signed decimal of their 32 bits, as hosts that
// store 80000000 hex and above as negative numbers expect.
std::string ColourText(uint32_t colour) {
    return std::to_string(static_cast<int32_t>(colour));
}

std::string LowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<int64_t> WholeNumber(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, value);
    if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return value;
}

std::optional<uint32_t> ParseColour(std::string_view text) {
    std::optional<int64_t> v = WholeNumber(text);
    if (!v || *v < INT32_MIN || *v > int64_t{UINT32_MAX}) return std::nullopt;
    return static_cast<uint32_t>(*v);
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    std::optional<int64_t> v = WholeNumber(text);
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string t = LowerCase(text);
    if (t == "true") return true;
    if (t == "false") return false;
    std::optional<int64_t> v = WholeNumber(t);
    if (!v) return std::nullopt;
    return *v != 0;
}

template <typename T, typename Parse>
void ReadInto(const PropertyBag& bag, std::string_view name, T defaultValue, Parse parse,
              T& target) {
    std::optional<std::string> stored = bag.ReadProperty(name);
    if (!stored) {
        target = defaultValue;
        return;
    }
    // A stored value of the wrong kind leaves the property as it was.
    if (auto value = parse(*stored)) target = *value;
}

} // namespace

void Tab::WriteProperties(PropertyBag& bag) const {
    bag.WriteProperty("BackColor", ColourText(backColor_));
    bag.WriteProperty("CloseButton", closeButton_ ? "True" : "False");
    bag.WriteProperty("BlurForeColor", ColourText(blurForeColor_));
    bag.WriteProperty("ActiveForeColor", ColourText(activeForeColor_));
    bag.WriteProperty("picture", imgBack_.picture ? PixmapToText(*imgBack_.picture) : "");
    bag.WriteProperty("TH", std::to_string(th_), "300");
    bag.WriteProperty("AllTabsForeColor", ColourText(lblAllTabs_.foreColor));
    bag.WriteProperty("FontName", tabs_[0]->l1.font.face, "MS Shell Dlg");
}

void Tab::ReadProperties(const PropertyBag& bag) {
    ReadInto(bag, "BackColor", kSystemColour + 15, ParseColour, backColor_);
    ReadInto(bag, "AllTabsForeColor", kSystemColour + 7, ParseColour, lblAllTabs_.foreColor);
    ReadInto(bag, "BlurForeColor", uint32_t{0}, ParseColour, blurForeColor_);
    ReadInto(bag, "ActiveForeColor", uint32_t{0}, ParseColour, activeForeColor_);
    lblAllTabs_.backColor = backColor_;
    ReadInto(bag, "CloseButton", false, ParseBool, closeButton_);
    // Empty text stands for no picture; text that is no picture changes nothing.
    std::optional<std::string> picture = bag.ReadProperty("picture");
    if (!picture || picture->empty())
        SetPicture(&imgBack_, nullptr);
    else if (PixmapPtr p = PixmapFromText(*picture))
        SetPicture(&imgBack_, p);
    ReadInto(bag, "TH", int32_t{300}, ParseInt32, th_);
    Element& caption = tabs_[0]->l1;
    caption.font.face = bag.ReadProperty("FontName", "MS Shell Dlg");
    SizeCaption(caption);
    Changed();
}

} // namespace zelvaro

#include "engine/relative_pointer.h"

#include <algorithm>
#include <limits>

namespace zelvaro {

namespace {

std::vector<ScreenRect> Usable(std::vector<ScreenRect> screens) {
    std::erase_if(screens, [](const ScreenRect& s) { return s.width <= 0 || s.height <= 0; });
    if (screens.empty()) {
        screens.push_back({0, 0, 1920, 1080});
    }
    return screens;
}

int64_t Between(int64_t v, int64_t low, int64_t high) {
    return std::clamp(v, low, high);
}

int32_t Narrow(int64_t v) {
    return static_cast<int32_t>(
        Between(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

RelativePointer::RelativePointer(std::vector<ScreenRect> screens, size_t primary) {
    const bool named =
        primary < screens.size() && screens[primary].width > 0 && screens[primary].height > 0;
    const ScreenRect first = named ? screens[primary] : ScreenRect{};
    screens_ = Usable(std::move(screens));
    const ScreenRect& centre = named ? first : screens_.front();
    position_ = Clamp(int64_t{centre.x} + centre.width / 2, int64_t{centre.y} + centre.height / 2);
}

void RelativePointer::SetScreens(std::vector<ScreenRect> screens) {
    screens_ = Usable(std::move(screens));
    position_ = Clamp(position_.x, position_.y);
}

void RelativePointer::Move(int32_t dx, int32_t dy) {
    position_ = Clamp(int64_t{position_.x} + dx, int64_t{position_.y} + dy);
}

Point RelativePointer::PushTo(int32_t x, int32_t y) {
    const Point from = position_;
    position_ = Clamp(x, y);
    return {Narrow(int64_t{position_.x} - from.x), Narrow(int64_t{position_.y} - from.y)};
}

Point RelativePointer::Clamp(int64_t x, int64_t y) const {
    // The nearest point of any screen, the first screen on a tie; a point on
    // a screen stays where it is.
    Point best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const ScreenRect& s : screens_) {
        const int64_t cx = Between(x, s.x, int64_t{s.x} + s.width - 1);
        const int64_t cy = Between(y, s.y, int64_t{s.y} + s.height - 1);
        const double ex = static_cast<double>(cx - x);
        const double ey = static_cast<double>(cy - y);
        const double distance = ex * ex + ey * ey;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = {Narrow(cx), Narrow(cy)};
        }
    }
    return best;
}

Point CountScaler::Scale(int32_t dx, int32_t dy) {
    return {Axis(carryX_, dx), Axis(carryY_, dy)};
}

int32_t CountScaler::Axis(int64_t& carry, int32_t counts) const {
    if (dpi_ == 0) {
        return counts;
    }
    carry += int64_t{counts} * 1000;
    const int64_t pixels = carry / dpi_;
    carry -= pixels * dpi_;
    return Narrow(pixels);
}

int32_t MouseDpiFromProperty(std::string_view text) {
    int32_t chosen = 0;
    bool marked = false;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
        size_t end = text.find(' ', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view entry = text.substr(at, end - at);
        at = end;
        if (entry.empty()) {
            continue;
        }
        const bool star = entry.front() == '*';
        if (star) {
            entry.remove_prefix(1);
        }
        // The rate after '@' is the sensor's report rate, of no use here.
        const size_t rate = entry.find('@');
        const std::string_view digits = entry.substr(0, rate);
        if (digits.empty() || digits.size() > 6) {
            return 0;
        }
        int32_t dpi = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') {
                return 0;
            }
            dpi = dpi * 10 + (c - '0');
        }
        if (rate != std::string_view::npos) {
            const std::string_view hz = entry.substr(rate + 1);
            if (hz.empty() || hz.find_first_not_of("0123456789") != std::string_view::npos) {
                return 0;
            }
        }
        if (dpi == 0) {
            return 0;
        }
        if (!marked) {
            chosen = dpi;
            marked = star;
        }
    }
    return chosen;
}

} // namespace zelvaro

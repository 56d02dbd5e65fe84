/*
 * Answers the window's keyboard questions by calculation alone: each function works from its
 * arguments and the constant layout, and the caller moves the focus or changes the page. IsShown
 * is the one test of visibility, and both the Tab walk and the access keys pass through it, so
 * neither leads to a control on a covered page. A page key takes two steps: ToPageKey recognises
 * the press, then PageKeyTarget works out the tab. Pages count from 0 here, but tabs count from 1.
 */
#include "window/main_window_keys.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace zelvaro {

namespace {

// The labels with an access key, and the control each one names. Their
// places in the designed order come after their controls, so the next
// control in that order would be the wrong one.
struct Mnemonic {
    ControlRef label;
    ControlRef target;
    std::optional<ControlRef> unit; // the label after the control
};
// In the designed order Label1(0) has place 6 and ScrACC place 5, so the next control after the
// label that takes the focus would be TBPage(1) at 8. A new label with an access key needs a row
// here, or its letter leads nowhere and its control gets no accessible name.
const Mnemonic kMnemonics[] = {
    {{ControlName::Label1, 0}, {ControlName::ScrACC, 0}, std::nullopt},
    {{ControlName::Label1, 1}, {ControlName::txtAC, 0}, ControlRef{ControlName::Label1, 2}},
    {{ControlName::Label1, 3}, {ControlName::txtRadius, 0}, ControlRef{ControlName::Label1, 4}},
};

const ControlLayout* Find(ControlRef ref) {
    return LayoutOf(ref);
}

char Lower(char ch) {
    // The inner cast keeps a char above 127 from reaching tolower as a negative number, for which
    // its behaviour is undefined.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}

// True when the caption marks `letter` as its access key with "&".
bool HasAccessKey(std::string_view caption, char letter) {
    // Only the first "&" counts, and one that ends the caption marks nothing.
    const auto amp = caption.find('&');
    return amp != std::string_view::npos && amp + 1 < caption.size() &&
           Lower(caption[amp + 1]) == Lower(letter);
}

} // namespace

bool IsShown(ControlRef ref, int8_t front) {
    const ControlLayout* c = Find(ref);
    if (c == nullptr) return false;
    if (c->page != kOnWindow) return c->page == front;
    // The panels are the window's own children, so the page test above cannot tell them apart;
    // their index does.
    return c->ref.name != ControlName::TBPage || c->ref.index == front;
}

std::vector<ControlRef> FocusOrder(int8_t front) {
    std::vector<ControlRef> order = FocusOrder();
    // Removing keeps the designed order: with page 0 in front the walk is Tb, TBPage(0),
    // chkEnable(0), ScrACC(0).
    std::erase_if(order, [front](ControlRef ref) { return !IsShown(ref, front); });
    return order;
}

ControlRef NextFocus(std::optional<ControlRef> from, bool back, int8_t front) {
    const std::vector<ControlRef> order = FocusOrder(front);
    const auto at = from ? std::find(order.begin(), order.end(), *from) : order.end();
    // The tab strip is in the walk of each page, so the list has a first and a last element to
    // return.
    if (at == order.end()) return back ? order.back() : order.front();
    const auto i = static_cast<std::size_t>(at - order.begin());
    const std::size_t n = order.size();
    // Adding n before taking 1 keeps the unsigned index from wrapping below zero: in a walk of
    // four, back from 0 gives (0 + 4 - 1) % 4 = 3.
    return order[back ? (i + n - 1) % n : (i + 1) % n];
}

std::optional<ControlRef> AccessKeyTarget(char letter, int8_t front) {
    for (const Mnemonic& m : kMnemonics) {
        const ControlLayout* label = Find(m.label);
        // Skipping covered labels lets pages share a letter: Alt+B leads to ScrACC on page 0 and
        // to chkMore(1) on page 4.
        if (label == nullptr || !IsShown(m.label, front)) continue;
        if (HasAccessKey(label->caption, letter)) return m.target;
    }
    // A check box carries its own access key in its caption.
    for (const ControlLayout& c : MainWindowLayout())
        if (c.kind == ControlKind::CheckBox && IsShown(c.ref, front) &&
            HasAccessKey(c.caption, letter))
            return c.ref;
    return std::nullopt;
}

bool AccessKeyClicks(ControlRef target) {
    const ControlLayout* c = Find(target);
    return c != nullptr && c->kind == ControlKind::CheckBox;
}

AccessibleText AccessibleTextOf(ControlRef ref) {
    for (const Mnemonic& m : kMnemonics) {
        if (!(m.target == ref)) continue;
        const ControlLayout* label = Find(m.label);
        if (label == nullptr) continue;
        // For txtAC, "&After:" gives the name "After", and its unit gives the description
        // "milliseconds".
        AccessibleText text;
        for (char ch : label->caption)
            if (ch != '&') text.name += ch;
        if (!text.name.empty() && text.name.back() == ':') text.name.pop_back();
        if (m.unit) {
            if (const ControlLayout* unit = Find(*m.unit)) text.description = unit->caption;
        }
        return text;
    }
    return {};
}

std::optional<PageKey> ToPageKey(WindowKey key, bool ctrl, bool shift, bool onStrip) {
    // This branch returns for each key, so Ctrl with an arrow, Home or End chooses no page even on
    // the strip.
    if (ctrl) {
        switch (key) {
        case WindowKey::Tab:
            return shift ? PageKey::Previous : PageKey::Next;
        case WindowKey::PageDown:
            return PageKey::Next;
        case WindowKey::PageUp:
            return PageKey::Previous;
        default:
            return std::nullopt;
        }
    }
    if (!onStrip) return std::nullopt;
    switch (key) {
    case WindowKey::Right:
        return PageKey::Right;
    case WindowKey::Left:
        return PageKey::Left;
    case WindowKey::Home:
        return PageKey::First;
    case WindowKey::End:
        return PageKey::Last;
    default:
        return std::nullopt;
    }
}

int16_t PageKeyTarget(PageKey key, int16_t current, int16_t count) {
    // Must come before the clamp, whose behaviour is undefined when its upper bound is below its
    // lower one; 0 stands for no tab.
    if (count < 1) return 0;
    current = std::clamp<int16_t>(current, 1, count);
    switch (key) {
    case PageKey::Next:
        return static_cast<int16_t>(current % count + 1);
    case PageKey::Previous:
        // With five tabs, Previous from 1 gives (1 + 5 - 2) % 5 + 1 = 5, and Next from 5 gives 5 %
        // 5 + 1 = 1.
        return static_cast<int16_t>((current + count - 2) % count + 1);
    case PageKey::Right:
        return std::min<int16_t>(static_cast<int16_t>(current + 1), count);
    case PageKey::Left:
        return std::max<int16_t>(static_cast<int16_t>(current - 1), 1);
    case PageKey::First:
        return 1;
    case PageKey::Last:
        return count;
    }
    return current;
}

std::optional<ScrollAction> ScrollBarKeyAction(WindowKey key) {
    switch (key) {
    case WindowKey::Left:
    case WindowKey::Up:
        return ScrollAction::LineLeft;
    case WindowKey::Right:
    case WindowKey::Down:
        return ScrollAction::LineRight;
    case WindowKey::PageUp:
        return ScrollAction::PageLeft;
    case WindowKey::PageDown:
        return ScrollAction::PageRight;
    case WindowKey::Home:
        return ScrollAction::ToLeft;
    case WindowKey::End:
        return ScrollAction::ToRight;
    case WindowKey::Tab:
    case WindowKey::Other:
        break;
    }
    return std::nullopt;
}

} // namespace zelvaro

/*
 * Paints the labels onto their containers and keeps their rectangles in step with captions and
 * resolution. Add gives each label a slot and hooks its model, so that a new caption only marks
 * the area as stale; the drawing itself waits for Paint, which reads the current caption,
 * rectangle and colours. The version label alone is measured from its text, so it is sized again
 * on each caption change and each Place.
 */
#include "window/main_window_labels_win32.h"

#include <string>
#include <utility>

#include "support/colour_win32.h"
#include "support/unique_handle_win32.h"
#include "window/page_colours.h"
#include "window/window_view_rules.h"

namespace zelvaro {

namespace {

UINT AlignFlags(TextAlign align) {
    switch (align) {
    case TextAlign::Centre:
        return DT_CENTER;
    case TextAlign::Right:
        return DT_RIGHT;
    case TextAlign::Left:
        break;
    }
    return DT_LEFT;
}

RECT ToRect(const PixelRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

PixelRect ToPixelRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace

COLORREF ColourOf(ColourRole role) {
    return ResolveColour(RoleColour(role));
}

COLORREF PaintedLabels::Colour(ColourRole designed, int8_t page) const {
    return ColourOf(page == kOnWindow ? designed : PageColour(designed, systemColours_));
}

// The measurer and dpi are held by reference, so both must outlive this object, and a later change
// of dpi is seen at the next sizing.
PaintedLabels::PaintedLabels(std::function<HFONT(TextFont)> font, TextMeasurer& measurer,
                             const int& dpi)
    : font_(std::move(font)), measurer_(measurer), dpi_(dpi) {}

void PaintedLabels::Invalidate(std::size_t slot) const {
    const RECT r = ToRect(hits_.Entries()[slot].rect);
    InvalidateRect(containers_[slot], &r, TRUE);
}

void PaintedLabels::Add(const ControlLayout& c, Label* model, RECT rect, HWND container) {
    const std::size_t slot = hits_.Add(c, model, ToPixelRect(rect));
    // containers_ is indexed by the slot from hits_, so each Add pushes exactly one container,
    // before the return for labels without a model.
    containers_.push_back(container);
    if (model == nullptr) return;
    // A caption the program has already set is kept; the designed one only fills an empty model.
    if (model->Caption().empty() && !c.caption.empty()) model->SetCaption(std::string(c.caption));
    // The hook captures this, so the object must stay at its address for as long as the model can
    // call it.
    model->refresh = [this, slot] {
        // The version label sizes itself, and redraws what it covered and covers.
        if (hits_.Entries()[slot].layout->ref.name == ControlName::lblVER)
            SizeVersionLabel();
        else
            Invalidate(slot);
    };
}

void PaintedLabels::SizeVersionLabel() {
    std::vector<LabelHits::Entry>& entries = hits_.Entries();
    for (std::size_t slot = 0; slot < entries.size(); ++slot) {
        LabelHits::Entry& label = entries[slot];
        if (label.layout->ref.name != ControlName::lblVER) continue;
        // The old rectangle is kept because a shorter caption would otherwise leave the end of the
        // longer one on the screen.
        const RECT before = ToRect(label.rect);
        // The caption is read through the model unconditionally, so lblVER must be added with one.
        label.rect = VersionLabelPixels(*label.layout, dpi_, measurer_, label.model->Caption());
        // One request for the old place and the new, which share a corner.
        RECT both;
        const RECT after = ToRect(label.rect);
        UnionRect(&both, &before, &after);
        InvalidateRect(containers_[slot], &both, TRUE);
    }
}

void PaintedLabels::Place(const std::function<RECT(const ControlLayout&)>& pixels) {
    for (LabelHits::Entry& label : hits_.Entries())
        label.rect = ToPixelRect(pixels(*label.layout));
    // Has to follow the loop, which has just put the version label back to its designed rectangle.
    SizeVersionLabel();
}

void PaintedLabels::Paint(HWND container, int8_t page) const {
    const PaintDc paint(container);
    const HDC dc = paint.get();
    SetBkMode(dc, TRANSPARENT);
    const std::vector<LabelHits::Entry>& entries = hits_.Entries();
    // Drawn in reverse of the order of adding, so a label added earlier ends up on top where two
    // overlap.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const ControlLayout& c = *it->layout;
        if (c.page != page) continue;
        RECT r = ToRect(it->rect);
        if (c.looks.backColor) {
            const UniqueBrush brush(CreateSolidBrush(Colour(*c.looks.backColor, page)));
            FillRect(dc, &r, brush.get());
        }
        const Selected font(dc, font_(c.looks.font));
        SetTextColor(dc, Colour(c.looks.foreColor, page));
        const std::string_view text =
            it->model != nullptr ? std::string_view(it->model->Caption()) : c.caption;
        // The length is passed because a string_view need not end in a null character. Without
        // DT_NOPREFIX the "&" of "&Radius:" is not drawn but marks the R for underlining.
        DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r,
                  DT_WORDBREAK | AlignFlags(c.looks.align));
    }
}

} // namespace zelvaro

#include "app/main_window_labels_win32.h"

#include <string>
#include <utility>

#include "app/page_colours.h"
#include "support/colour_win32.h"
#include "support/unique_handle_win32.h"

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

} // namespace

COLORREF PaintedLabels::Colour(uint32_t designed, int8_t page) const {
    return ResolveColour(page == kOnWindow ? designed : PageColour(designed, systemColours_));
}

PaintedLabels::PaintedLabels(std::function<HFONT(TextFont)> font) : font_(std::move(font)) {}

void PaintedLabels::Add(const ControlLayout& c, Label* model, RECT rect, HWND container) {
    views_.push_back({&c, model, container, rect});
    if (model == nullptr) return;
    const std::size_t slot = views_.size() - 1;
    if (model->Caption().empty() && !c.caption.empty()) model->SetCaption(std::string(c.caption));
    model->refresh = [this, slot] {
        if (views_[slot].layout->ref.name == ControlName::lblVER) SizeVersionLabel();
        InvalidateRect(views_[slot].container, &views_[slot].rect, TRUE);
    };
}

void PaintedLabels::SizeVersionLabel() {
    for (View& view : views_) {
        if (view.layout->ref.name != ControlName::lblVER) continue;
        RECT measured{0, 0, 0, 0};
        {
            const WindowDc dc(view.container);
            const Selected font(dc.get(), font_(view.layout->looks.font));
            DrawTextA(dc.get(), view.model->Caption().c_str(), -1, &measured,
                      DT_CALCRECT | DT_SINGLELINE);
        }
        InvalidateRect(view.container, &view.rect, TRUE);
        view.rect.right = view.rect.left + measured.right;
        view.rect.bottom = view.rect.top + measured.bottom;
        InvalidateRect(view.container, &view.rect, TRUE);
    }
}

void PaintedLabels::Place(const std::function<RECT(const ControlLayout&)>& pixels) {
    for (View& view : views_)
        view.rect = pixels(*view.layout);
    SizeVersionLabel();
}

void PaintedLabels::Paint(HWND container, int8_t page) const {
    const PaintDc paint(container);
    const HDC dc = paint.get();
    SetBkMode(dc, TRANSPARENT);
    for (auto it = views_.rbegin(); it != views_.rend(); ++it) {
        const ControlLayout& c = *it->layout;
        if (c.page != page) continue;
        RECT r = it->rect;
        if (c.looks.backColor) {
            const UniqueBrush brush(CreateSolidBrush(Colour(*c.looks.backColor, page)));
            FillRect(dc, &r, brush.get());
        }
        const Selected font(dc, font_(c.looks.font));
        SetTextColor(dc, Colour(c.looks.foreColor, page));
        const std::string_view text =
            it->model != nullptr ? std::string_view(it->model->Caption()) : c.caption;
        DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r,
                  DT_WORDBREAK | AlignFlags(c.looks.align));
    }
}

std::optional<std::size_t> PaintedLabels::At(int8_t page, ::POINT at) const {
    // The topmost label under the pointer takes the click.
    for (std::size_t i = 0; i < views_.size(); ++i)
        if (views_[i].layout->page == page && PtInRect(&views_[i].rect, at)) return i;
    return std::nullopt;
}

void PaintedLabels::Press(int8_t page, ::POINT at) {
    pressed_ = At(page, at);
}

void PaintedLabels::Release(int8_t page, ::POINT at) {
    const std::optional<std::size_t> released = At(page, at);
    const bool same = released && released == pressed_;
    pressed_.reset();
    if (!same) return;
    Label* model = views_[*released].model;
    if (model != nullptr && model->Click) model->Click();
}

void PaintedLabels::DoublePress(int8_t page, ::POINT at) {
    pressed_.reset();
    const std::optional<std::size_t> hit = At(page, at);
    if (!hit) return;
    Label* model = views_[*hit].model;
    if (model != nullptr && model->DblClick) model->DblClick();
}

} // namespace zelvaro

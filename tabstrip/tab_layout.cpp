// LayoutTabs and the two looks of a tab.
#include "tabstrip/tab.h"

#include "support/numeric_text.h"

#include <cmath>

namespace zelvaro {

void Tab::LayoutTabs() {
    double x = TabsLeft;
    if (th_ == 0) th_ = 300;
    Move(&box_, 0, th_, width_, height_ - th_);
    BringToFront({Part::Box, 0});

    const double pieceHeight = static_cast<double>(th_) + 15;
    // Removed tabs leave no gap: the next present tab starts where the last
    // present one ended.
    for (const int16_t k : present_) {
        TabPieces& t = *tabs_[k];
        const bool selected = k == activeTab_;
        const double d = selected ? 0 : 15;

        Move(&t.i1, x, d, 30, pieceHeight);
        if (selected) BringToFront({Part::i1, k});
        x = x + RoundHalfEven(t.i1.width);

        t.l1.font.bold = selected;
        t.l1.foreColor = selected ? activeForeColor_ : blurForeColor_;
        SizeCaption(t.l1);
        const double captionTop = std::trunc(RoundHalfEven(pieceHeight + d - t.l1.height) / 2);
        Move(&t.l1, x + 90, captionTop, t.l1.width, t.l1.height);

        double w = RoundHalfEven(t.l1.width + 180);
        if (closeButton_) w = RoundHalfEven(w + t.i4.width);
        Move(&t.i2, t.l1.left - 90, d, w, pieceHeight);
        if (selected) BringToFront({Part::i2, k});
        BringToFront({Part::l1, k});
        x = x + w - 15;

        Move(&t.i3, x + 15, d, 30, pieceHeight);
        if (selected) BringToFront({Part::i3, k});
        t.i4.visible = closeButton_;
        if (closeButton_) {
            Move(&t.i4, (t.i3.left - t.i4.width) - (selected ? 30 : 15), selected ? 60 : 75,
                 t.i4.width, t.i4.height);
            BringToFront({Part::i4, k});
        }
        x = x + RoundHalfEven(t.i3.width);
    }
    Changed();
}

void Tab::ShowNormalLook(int16_t Index) {
    if (Index == 0) return;
    const TabPieces& templates = *tabs_[0];
    SetPicture(Piece(Part::i1, Index), templates.i1.picture);
    SetPicture(Piece(Part::i2, Index), templates.i2.picture);
    SetPicture(Piece(Part::i3, Index), templates.i3.picture);
    SetPicture(Piece(Part::i4, Index), ioc2_.picture);
    Changed();
}

void Tab::ShowHoverLook(int16_t Index) {
    if (Index == 0 || Index == activeTab_) return;
    SetPicture(Piece(Part::i1, Index), io1_.picture);
    SetPicture(Piece(Part::i2, Index), io2_.picture);
    SetPicture(Piece(Part::i3, Index), io3_.picture);
    SetPicture(Piece(Part::i4, Index), ioc_.picture);
    Changed();
}

} // namespace zelvaro

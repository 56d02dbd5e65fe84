#include "tabstrip/tab_view_qt.h"

#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

#include "support/colour_qt.h"
#include "support/fonts_qt.h"
#include "support/twips.h"
#include "tabstrip/tab_accessible_qt.h"

namespace zelvaro {

namespace {

std::optional<MouseButton> ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    default:
        return std::nullopt;
    }
}

} // namespace

TabViewQt::TabViewQt(Tab& model, int dpi, QWidget* parent)
    : QWidget(parent), model_(model), dpi_(dpi) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Before anything asks for the strip's accessible object, which Qt keeps.
    InstallTabAccessibility();
    setAccessibleName("Pages");
    model_.SetMenuHost(this);
    model_.NeedsPaint = [this] { update(); };
}

TabViewQt::~TabViewQt() {
    model_.SetMenuHost(nullptr);
    model_.NeedsPaint = nullptr;
}

void TabViewQt::SetDpi(int dpi) {
    dpi_ = dpi > 0 ? dpi : kDefaultDpi;
    model_.Resize(width() * TwipsPerPixel(dpi_), height() * TwipsPerPixel(dpi_));
    update();
}

QRect TabViewQt::Pixels(const Element& e) const {
    const int left = TwipsToPixels(e.left, dpi_);
    const int top = TwipsToPixels(e.top, dpi_);
    return QRect(QPoint(left, top), QPoint(TwipsToPixels(e.left + e.width, dpi_) - 1,
                                           TwipsToPixels(e.top + e.height, dpi_) - 1));
}

const QImage& TabViewQt::ImageOf(const PixmapPtr& picture) {
    auto found = images_.find(picture.get());
    if (found != images_.end()) return *found->second.second;
    auto image = std::make_unique<QImage>(picture->width, picture->height,
                                          QImage::Format_ARGB32_Premultiplied);
    for (int32_t y = 0; y < picture->height; ++y)
        for (int32_t x = 0; x < picture->width; ++x) {
            const uint32_t p = picture->At(x, y);
            image->setPixel(x, y, p == kTransparentPixel ? 0u : (0xFF000000u | p));
        }
    // The picture is held with its image, so its address names no other.
    auto& slot = images_[picture.get()];
    slot = {picture, std::move(image)};
    return *slot.second;
}

void TabViewQt::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ResolveQtColour(model_.BackColor()));
    for (ElementId id : model_.StackingOrder()) {
        const Element* e = model_.Find(id);
        if (e == nullptr || !e->visible) continue;
        const QRect r = Pixels(*e);
        if (r.width() <= 0 || r.height() <= 0) continue;
        switch (e->kind) {
        case ElementKind::Image: {
            if (!e->picture || e->picture->width <= 0 || e->picture->height <= 0) break;
            const QImage& image = ImageOf(e->picture);
            if (e->stretch) {
                painter.drawImage(r, image);
                break;
            }
            // Natural size (drawn for 96 DPI, each pixel whole screen pixels),
            // cut at the element's edges.
            const int nw = TwipsToPixels(e->picture->width * TwipsPerPixel(kDefaultDpi), dpi_);
            const int nh = TwipsToPixels(e->picture->height * TwipsPerPixel(kDefaultDpi), dpi_);
            painter.save();
            painter.setClipRect(r);
            painter.drawImage(QRect(r.left(), r.top(), nw, nh), image);
            painter.restore();
            break;
        }
        case ElementKind::Label: {
            const QColor colour = ResolveQtColour(e->foreColor);
            const QString face = FamilyFor(e->font.face);
            if (e->font.symbol && face.compare("Marlett", Qt::CaseInsensitive) == 0 &&
                !QFontInfo(QFont(face)).exactMatch()) {
                // Marlett's "u": a small solid triangle pointing down.
                const int half = std::max(2, std::min(r.width(), r.height()) / 4);
                const int cx = r.left() + r.width() / 2;
                const int top = r.top() + (r.height() - half) / 2;
                painter.setPen(colour);
                painter.setBrush(colour);
                painter.drawPolygon(QPolygon(
                    {QPoint(cx - half, top), QPoint(cx + half, top), QPoint(cx, top + half)}));
                painter.setBrush(Qt::NoBrush);
                break;
            }
            const QFont font = ProgramFont(e->font.face, e->font.points, dpi_, e->font.bold);
            painter.setFont(font);
            painter.setPen(colour);
            // Captions are drawn unclipped at their element's right edge, as
            // GDI draws them; a centred one keeps its element's middle.
            const QRect box(r.topLeft(),
                            QSize(e->centred ? r.width() : std::max(r.width(), width() - r.left()),
                                  r.height()));
            const GdiText how{.horizontal = e->centred ? Qt::AlignHCenter : Qt::AlignLeft,
                              .wrap = false,
                              .mnemonic = false};
            const QString caption = QString::fromStdString(e->caption);
            static_cast<void>(DrawGdiText(painter, box, caption, how));
            // A bold face drawn with the regular strokes is thickened by a
            // second pass a pixel to the right, as GDI emboldens such a face.
            if (e->font.bold && IsThinBold(font))
                static_cast<void>(DrawGdiText(painter, box.translated(1, 0), caption, how));
            break;
        }
        case ElementKind::Rectangle:
            painter.fillRect(r, ResolveQtColour(e->fillColor));
            painter.setPen(ResolveQtColour(e->borderColor));
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            break;
        }
    }
    if (hasFocus()) {
        const int16_t front = model_.FrontTab();
        const Element* caption = front > 0 ? model_.Find({Part::l1, front}) : nullptr;
        if (caption != nullptr && caption->visible) {
            painter.setPen(QPen(ResolveQtColour(kSystemColour + 18), 1, Qt::DotLine));
            painter.drawRect(Pixels(*caption).adjusted(0, 0, -1, -1));
        }
    }
}

void TabViewQt::resizeEvent(QResizeEvent*) {
    model_.Resize(width() * TwipsPerPixel(dpi_), height() * TwipsPerPixel(dpi_));
}

ElementId TabViewQt::HitAt(QPoint pixel) const {
    const double tpp = TwipsPerPixel(dpi_);
    return model_.HitTest((pixel.x() + 0.5) * tpp, (pixel.y() + 0.5) * tpp);
}

void TabViewQt::mousePressEvent(QMouseEvent* event) {
    const std::optional<MouseButton> button = ButtonOf(event->button());
    if (!button) return;
    setFocus(Qt::MouseFocusReason);
    pressed_ = HitAt(event->position().toPoint());
    pressedButton_ = *button;
    havePressed_ = true;
    model_.MouseDown(pressed_, *button);
}

void TabViewQt::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<MouseButton> button = ButtonOf(event->button());
    const bool click = button && havePressed_ && pressedButton_ == *button &&
                       HitAt(event->position().toPoint()) == pressed_;
    havePressed_ = false;
    // Only the element's identity is kept, so a handler that removed the tab
    // in between leaves nothing dangling here.
    if (click) model_.Click(pressed_);
}

void TabViewQt::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click raises DblClick instead of a press;
    // its release then clicks nothing.
    if (!ButtonOf(event->button())) return;
    havePressed_ = false;
    model_.DblClick(HitAt(event->position().toPoint()));
}

void TabViewQt::mouseMoveEvent(QMouseEvent* event) {
    model_.MouseMove(HitAt(event->position().toPoint()));
}

void TabViewQt::focusInEvent(QFocusEvent*) {
    update();
}

void TabViewQt::focusOutEvent(QFocusEvent*) {
    update();
}

int16_t TabViewQt::PopupMenu(const TabMenu& items, double left, double top) {
    QMenu menu(this);
    for (int16_t j = 0; j < kMenuItemCount; ++j) {
        if (!items[j].visible) continue;
        // Captions show "&" as itself, in the list as on the tabs.
        QString text = QString::fromStdString(items[j].caption);
        text.replace("&", "&&");
        menu.addAction(text)->setData(static_cast<int>(j));
    }
    const QPoint at(static_cast<int>(std::nearbyint(left / TwipsPerPixel(dpi_))),
                    static_cast<int>(std::nearbyint(top / TwipsPerPixel(dpi_))));
    const QAction* chosen = menu.exec(mapToGlobal(at));
    return chosen != nullptr ? static_cast<int16_t>(chosen->data().toInt()) : int16_t{-1};
}

} // namespace zelvaro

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
#include "tabstrip/tab_view_rules.h"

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
    const PixelRect r = ElementPixels(e, dpi_);
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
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
                // Marlett's "u", drawn where the font is missing.
                const auto glyph = ListGlyph({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
                painter.setPen(colour);
                painter.setBrush(colour);
                painter.drawPolygon(
                    QPolygon({QPoint(glyph[0].x, glyph[0].y), QPoint(glyph[1].x, glyph[1].y),
                              QPoint(glyph[2].x, glyph[2].y)}));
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
    if (const Element* caption = hasFocus() ? FocusCaption(model_) : nullptr) {
        painter.setPen(QPen(ResolveQtColour(kSystemColour + 18), 1, Qt::DotLine));
        painter.drawRect(Pixels(*caption).adjusted(0, 0, -1, -1));
    }
}

void TabViewQt::resizeEvent(QResizeEvent*) {
    model_.Resize(width() * TwipsPerPixel(dpi_), height() * TwipsPerPixel(dpi_));
}

ElementId TabViewQt::HitAt(QPoint pixel) const {
    return ElementAtPixel(model_, pixel.x(), pixel.y(), dpi_);
}

void TabViewQt::mousePressEvent(QMouseEvent* event) {
    const std::optional<MouseButton> button = ButtonOf(event->button());
    if (!button) return;
    setFocus(Qt::MouseFocusReason);
    model_.ButtonDown(HitAt(event->position().toPoint()), *button);
}

void TabViewQt::mouseReleaseEvent(QMouseEvent* event) {
    if (const std::optional<MouseButton> button = ButtonOf(event->button()))
        model_.ButtonUp(HitAt(event->position().toPoint()), *button);
}

void TabViewQt::mouseDoubleClickEvent(QMouseEvent* event) {
    if (ButtonOf(event->button())) model_.SecondPress(HitAt(event->position().toPoint()));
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
    for (const MenuEntry& entry : MenuEntries(items))
        menu.addAction(QString::fromStdString(entry.text))->setData(static_cast<int>(entry.item));
    const PixelPoint anchor = MenuAnchor(left, top, dpi_);
    const QAction* chosen = menu.exec(mapToGlobal(QPoint(anchor.x, anchor.y)));
    return chosen != nullptr ? static_cast<int16_t>(chosen->data().toInt()) : int16_t{-1};
}

} // namespace zelvaro

#include "window/main_window_qt.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>
#include <QWindow>

#include <limits>
#include <system_error>
#include <thread>
#include <variant>

#include "support/colour.h"
#include "support/colour_qt.h"
#include "support/fonts_qt.h"
#include "support/twips.h"
#include "tabstrip/tab_view_qt.h"
#include "window/banner_art.h"
#include "window/main_window_keys.h"
#include "window/page_colours.h"
#include "window/scroll_action.h"
#include "window/window_view_rules.h"

namespace zelvaro {

// The dotted rectangle that marks the keyboard's focus, as Windows draws it.
void DrawFocusDots(QPainter& painter, const QRect& r) {
    painter.setPen(QPen(ResolveQtColour(kSystemColour + 18), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

// A page: white (or the window colour), holding its controls and painting
// its labels.
class PageWidget : public QWidget {
public:
    PageWidget(MainWindowQt& window, int8_t page, QWidget* parent)
        : QWidget(parent), window_(window), page_(page) {
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        window_.PaintLabels(painter, page_);
        // A page takes the focus itself; a dotted frame inside its edge shows it.
        if (hasFocus()) DrawFocusDots(painter, rect().adjusted(1, 1, -1, -1));
    }
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            window_.LabelPress(page_, event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            window_.LabelRelease(page_, event->position().toPoint());
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            window_.LabelDoublePress(page_, event->position().toPoint());
    }

private:
    MainWindowQt& window_;
    int8_t page_;
};

// A check box whose caption wraps onto a second line where it needs one, as
// a multi-line Windows button does; a click anywhere on it toggles it.
class WrappingCheckBox : public QCheckBox {
public:
    WrappingCheckBox(const QString& caption, QWidget* parent)
        : QCheckBox(parent), caption_(caption) {
        setAccessibleName(QString(caption).remove('&'));
    }
    // Where the caption is drawn, beside the indicator.
    QRect CaptionRect() const {
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRect indicator =
            style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
        const int left = indicator.right() + 1 + indicator.width() / 3;
        return QRect(left, 0, width() - left, height());
    }
    const QString& Caption() const { return caption_; }
    // A multi-line button's caption: wrapped, its lines centred in the height.
    static constexpr GdiText kCaptionText{.centreVertically = true};

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect text = DrawGdiText(painter, CaptionRect(), caption_, kCaptionText);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = text;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    QString caption_;
};

// The thumb the system draws for a bar without a page: a small square.
class ThumbStyle : public QProxyStyle {
public:
    explicit ThumbStyle(int dpi) : dpi_(dpi) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ScrollBarSliderMin) return ThumbPixels(dpi_);
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int dpi_;
};

// The percentage bar: the system's thumb, and a dotted frame inside the
// thumb while the bar has the focus, where Windows blinks its caret.
class PercentageBar : public QScrollBar {
public:
    PercentageBar(int dpi, QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
        auto* style = new ThumbStyle(dpi);
        style->setParent(this);
        setStyle(style);
    }
    QRect ThumbRect() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                       this);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        if (!hasFocus()) return;
        QPainter painter(this);
        DrawFocusDots(painter, ThumbRect().adjusted(2, 2, -2, -2));
    }
};

QRect ThumbRect(const QWidget* bar) {
    return static_cast<const PercentageBar*>(bar)->ThumbRect();
}

QRect CheckBoxCaptionRect(const QWidget* box) {
    return static_cast<const WrappingCheckBox*>(box)->CaptionRect();
}

namespace {

uint32_t ToBgr(const QColor& c) {
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

Qt::Alignment AlignFlags(TextAlign align) {
    switch (align) {
    case TextAlign::Centre:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    case TextAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

// A colour role as the desktop's palette shows it now.
QColor ColourOf(ColourRole role) {
    return ResolveQtColour(RoleColour(role));
}

// Whether the pages take the desktop's window colours. Qt 6.4 tells no
// high-contrast setting of the desktop, so the palette's own contrast decides.
bool SystemPageColours() {
    return UseSystemPageColours(false, ToBgr(QApplication::palette().color(QPalette::WindowText)));
}

PixelRect ToPixelRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

std::optional<ScrollAction> ToScrollAction(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return ScrollAction::LineLeft;
    case QAbstractSlider::SliderSingleStepAdd:
        return ScrollAction::LineRight;
    case QAbstractSlider::SliderPageStepSub:
        return ScrollAction::PageLeft;
    case QAbstractSlider::SliderPageStepAdd:
        return ScrollAction::PageRight;
    case QAbstractSlider::SliderToMinimum:
        return ScrollAction::ToLeft;
    case QAbstractSlider::SliderToMaximum:
        return ScrollAction::ToRight;
    case QAbstractSlider::SliderMove:
        return ScrollAction::ThumbTrack;
    default:
        return std::nullopt;
    }
}

// The keys the window's keyboard rules look at; Shift+Tab arrives as Backtab.
WindowKey ToWindowKey(int key) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return WindowKey::Tab;
    case Qt::Key_PageDown:
        return WindowKey::PageDown;
    case Qt::Key_PageUp:
        return WindowKey::PageUp;
    case Qt::Key_Right:
        return WindowKey::Right;
    case Qt::Key_Left:
        return WindowKey::Left;
    case Qt::Key_Up:
        return WindowKey::Up;
    case Qt::Key_Down:
        return WindowKey::Down;
    case Qt::Key_Home:
        return WindowKey::Home;
    case Qt::Key_End:
        return WindowKey::End;
    default:
        return WindowKey::Other;
    }
}

} // namespace

MainWindowQt::MainWindowQt(MainWindow& logic, Tab& tb, int dpi)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      logic_(logic), tb_(tb), dpi_(dpi > 0 ? dpi : kDefaultDpi) {
    systemColours_ = SystemPageColours();
    setWindowTitle(QString::fromStdString(logic_.Info().productName));
    logic_.SetScreenDpi(dpi_);
    setFixedSize(ToPixels(kClientWidth), ToPixels(kClientHeight));
    QPalette p = palette();
    p.setColor(QPalette::Window, ColourOf(ColourRole::ButtonFace));
    setPalette(p);
    setAutoFillBackground(true);
    // The banner at the screen's own pixels, drawn by the portable code on a
    // thread of its own while the controls are made (or here, without one).
    const double ratio = devicePixelRatioF();
    const int bannerDpi = static_cast<int>(std::lround(dpi_ * ratio));
    GreyPicture art;
    std::thread drawer;
    try {
        drawer = std::thread([&art, bannerDpi] { art = DrawBanner(bannerDpi); });
    } catch (const std::system_error&) {
        // No thread to be had: the banner is drawn below, in place.
    }
    CreateChildren();
    if (drawer.joinable())
        drawer.join();
    else
        art = DrawBanner(bannerDpi);
    banner_ = QImage(art.width, art.height, QImage::Format_Grayscale8);
    for (int y = 0; y < art.height; ++y)
        std::copy_n(art.greys.data() + static_cast<std::ptrdiff_t>(y) * art.width, art.width,
                    banner_.scanLine(y));
    banner_.setDevicePixelRatio(ratio);
    qApp->installEventFilter(this);
}

MainWindowQt::~MainWindowQt() {
    qApp->removeEventFilter(this);
    for (Timer& t : logic_.TimZOR)
        t.refresh = nullptr;
    for (CheckBox& c : logic_.chkEnable)
        c.refresh = nullptr;
    logic_.ScrACC.refresh = nullptr;
    logic_.txtAC.refresh = nullptr;
    logic_.txtRadius.refresh = nullptr;
    for (CheckBox& c : logic_.chkMore)
        c.refresh = nullptr;
    logic_.lblNote.refresh = nullptr;
    logic_.lblVER.refresh = nullptr;
    logic_.lblChngPC.refresh = nullptr;
    for (Label& l : logic_.Label2)
        l.refresh = nullptr;
    for (PagePanel& page : logic_.TBPage)
        page.bringToFront = nullptr;
}

int MainWindowQt::ToPixels(int32_t twips) const {
    return TwipsToPixels(twips, dpi_);
}

QRect MainWindowQt::Pixels(const ControlLayout& c) const {
    const PixelRect r = ControlPixels(c, dpi_);
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void MainWindowQt::SystemChanged(SystemEvent event) {
    if (!logic_.SystemChanged(event)) return;
    const bool system = SystemPageColours();
    if (system == systemColours_) return;
    systemColours_ = system;
    for (const ControlLayout& c : MainWindowLayout())
        if (QWidget* widget = children_[Row(c)]) ColourControl(c, widget);
    update();
}

void MainWindowQt::ColourControl(const ControlLayout& c, QWidget* widget) const {
    QPalette p = widget->palette();
    if (c.kind == ControlKind::PagePanel) {
        p.setColor(QPalette::Window, Colour(ColourRole::White, static_cast<int8_t>(c.ref.index)));
    } else if (c.kind == ControlKind::CheckBox) {
        p.setColor(QPalette::Window, Colour(ColourRole::White, c.page));
        p.setColor(QPalette::WindowText, Colour(c.looks.foreColor, c.page));
    } else {
        return;
    }
    widget->setPalette(p);
    widget->update();
}

QFont MainWindowQt::LabelFont(TextFont font) const {
    const FontSpec& design = DesignedFont(font);
    return ProgramFont(design.face, design.points, dpi_, design.bold, design.underline);
}

QColor MainWindowQt::Colour(ColourRole designed, int8_t page) const {
    return ColourOf(page == kOnWindow ? designed : PageColour(designed, systemColours_));
}

void MainWindowQt::SetNotice(const std::string& text) {
    notice_ = text;
    update();
}

void MainWindowQt::CreateChildren() {
    MakeRows(false);
    // The More page is made when it is first brought forward.
    logic_.TBPage[kMorePage].bringToFront = [this] { ShowMorePage(); };
}

void MainWindowQt::MakeRows(bool onFirstShow) {
    const std::vector<ControlLayout>& layout = MainWindowLayout();
    const auto wanted = [onFirstShow](const ControlLayout& c) {
        return MadeOnFirstShow(c) == onFirstShow;
    };
    // The pages come first in the table, so they exist before their
    // controls; each container's widgets are made bottom first, as a later
    // sibling stands above an earlier one.
    for (const ControlLayout& c : layout)
        if (c.kind == ControlKind::PagePanel && wanted(c)) MakePage(c);
    // The labels, topmost first, as their hit tests take them.
    for (const ControlLayout& c : layout)
        if (c.kind == ControlKind::Label && wanted(c)) AddLabel(c);
    for (auto it = layout.rbegin(); it != layout.rend(); ++it)
        if (wanted(*it)) MakeWidget(*it);
}

void MainWindowQt::MakePage(const ControlLayout& c) {
    auto* page = new PageWidget(*this, static_cast<int8_t>(c.ref.index), this);
    page->setGeometry(Pixels(c));
    ColourControl(c, page);
    pages_[static_cast<std::size_t>(c.ref.index)] = page;
}

void MainWindowQt::ShowMorePage() {
    QWidget* page = pages_[kMorePage];
    if (page == nullptr) {
        MakeRows(true);
        page = pages_[kMorePage];
        // The ring's box is there but cannot be chosen where no ring can be drawn.
        if (QWidget* ring = ChildWidget({ControlName::chkMore, 0}); ring != nullptr)
            ring->setEnabled(logic_.RingOffered());
        page->show();
    }
    page->raise();
    KeepFocusInSight();
}

void MainWindowQt::MakeWidget(const ControlLayout& c) {
    QWidget* parent = c.page == kOnWindow ? static_cast<QWidget*>(this)
                                          : pages_[static_cast<std::size_t>(c.page)];
    const ControlModel model = logic_.ControlAt(c.ref);
    QWidget* widget = nullptr;
    switch (c.kind) {
    case ControlKind::PagePanel:
        widget = pages_[static_cast<std::size_t>(c.ref.index)];
        widget->raise();
        break;
    case ControlKind::TabStrip:
        widget = tabView_ = new TabViewQt(tb_, dpi_, parent);
        break;
    case ControlKind::CheckBox: {
        auto* box = new WrappingCheckBox(
            QString::fromUtf8(c.caption.data(), static_cast<qsizetype>(c.caption.size())), parent);
        box->setTristate(true);
        // A button fills with the palette's button colour unless told otherwise.
        box->setBackgroundRole(QPalette::Window);
        box->setAutoFillBackground(true);
        ColourControl(c, box);
        widget = box;
        break;
    }
    case ControlKind::ScrollBar: {
        const ScrollBar& bar = logic_.ScrACC;
        auto* scroll = new PercentageBar(dpi_, parent);
        scroll->setRange(bar.Min(), bar.Max());
        scroll->setSingleStep(bar.SmallChange());
        // No page: the thumb keeps the system's size; the model steps the track.
        scroll->setPageStep(0);
        scroll->setValue(bar.Value());
        widget = scroll;
        break;
    }
    case ControlKind::TextBox: {
        auto* const* text = std::get_if<TextBox*>(&model);
        if (text == nullptr) return;
        auto* edit = new QLineEdit(QString::fromStdString((*text)->Text()), parent);
        // The box sets no length limit of its own.
        edit->setMaxLength(std::numeric_limits<int>::max());
        widget = edit;
        break;
    }
    case ControlKind::Label:
    case ControlKind::Hidden:
        return;
    }
    if (c.kind != ControlKind::PagePanel) {
        widget->setGeometry(Pixels(c));
        widget->setFont(LabelFont(c.looks.font));
        widget->raise();
        // A widget made after its page was shown shows itself.
        widget->show();
    }
    // The painted labels are no widgets, so screen readers learn from
    // here what the scroll bar and the text box are.
    if (const AccessibleText text = AccessibleTextOf(c.ref); !text.name.empty()) {
        widget->setAccessibleName(QString::fromStdString(text.name));
        widget->setAccessibleDescription(QString::fromStdString(text.description));
    }
    children_[Row(c)] = widget;
    Bind(c, widget);
}

std::size_t MainWindowQt::Row(const ControlLayout& c) {
    return static_cast<std::size_t>(&c - MainWindowLayout().data());
}

Label* MainWindowQt::LabelModel(ControlRef ref) const {
    const ControlModel model = logic_.ControlAt(ref);
    auto* const* label = std::get_if<Label*>(&model);
    return label != nullptr ? *label : nullptr;
}

void MainWindowQt::AddLabel(const ControlLayout& c) {
    Label* model = LabelModel(c.ref);
    const std::size_t slot = hits_.Add(c, model, ToPixelRect(Pixels(c)));
    if (model == nullptr) return;
    if (model->Caption().empty() && !c.caption.empty()) model->SetCaption(std::string(c.caption));
    // The version label takes the size of its caption, so it never cuts it.
    const auto size = [this, slot, &c, model] {
        if (c.ref.name == ControlName::lblVER)
            hits_.Entries()[slot].rect = VersionLabelPixels(c, dpi_, measurer_, model->Caption());
    };
    size();
    model->refresh = [this, size, page = c.page] {
        size();
        if (page == kOnWindow)
            update();
        else
            pages_[static_cast<std::size_t>(page)]->update();
    };
}

void MainWindowQt::Bind(const ControlLayout& c, QWidget* widget) {
    const ControlModel model = logic_.ControlAt(c.ref);
    if (auto* const* page = std::get_if<PagePanel*>(&model)) {
        if (c.ref.index == kMorePage) return;
        (*page)->bringToFront = [this, widget] {
            widget->raise();
            KeepFocusInSight();
        };
    } else if (auto* const* check = std::get_if<CheckBox*>(&model)) {
        auto* box = static_cast<QCheckBox*>(widget);
        CheckBox& state = **check;
        state.refresh = [box, &state] {
            const QSignalBlocker quiet(box);
            box->setCheckState(state.Value() == 1   ? Qt::Checked
                               : state.Value() == 2 ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
        };
        state.refresh();
        // The model decides the new state, as a three-state box leaves it to
        // its owner on Windows.
        QObject::connect(box, &QCheckBox::clicked, box, [&state] {
            state.UserClick();
            state.refresh();
        });
    } else if (auto* const* scroll = std::get_if<ScrollBar*>(&model)) {
        ScrollBar& bar = **scroll;
        auto* view = static_cast<QScrollBar*>(widget);
        bar.refresh = [view, &bar] {
            const QSignalBlocker quiet(view);
            view->setValue(bar.Value());
        };
        QObject::connect(view, &QAbstractSlider::actionTriggered, view, [view, &bar](int action) {
            if (const auto a = ToScrollAction(action))
                ApplyScrollAction(bar, *a, view->sliderPosition());
        });
        QObject::connect(view, &QAbstractSlider::sliderReleased, view, [view, &bar] {
            ApplyScrollAction(bar, ScrollAction::ThumbPosition, view->sliderPosition());
            ApplyScrollAction(bar, ScrollAction::EndScroll, 0);
        });
        // Qt moves its own value after the action; the model's stands.
        QObject::connect(view, &QAbstractSlider::valueChanged, view, [view, &bar](int v) {
            if (v != bar.Value() && !view->isSliderDown()) bar.refresh();
        });
    } else if (auto* const* text = std::get_if<TextBox*>(&model)) {
        TextBox& box = **text;
        auto* edit = static_cast<QLineEdit*>(widget);
        box.refresh = [edit, &box] {
            const QSignalBlocker quiet(edit);
            edit->setText(QString::fromStdString(box.Text()));
            edit->setCursorPosition(0);
        };
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, &box](const QString& t) {
            const std::string utf8 = t.toStdString();
            box.UserEdit(utf8, static_cast<std::size_t>(edit->cursorPosition()));
        });
        QObject::connect(edit, &QLineEdit::editingFinished, edit, [&box] { box.UserLeave(); });
    }
}

QWidget* MainWindowQt::ChildWidget(ControlRef ref) const {
    for (const ControlLayout& c : MainWindowLayout())
        if (c.ref == ref) return children_[Row(c)];
    return nullptr;
}

std::optional<ControlRef> MainWindowQt::FocusedControl() const {
    const QWidget* focus = QApplication::focusWidget();
    return FocusedControlIn(focus, [this](ControlRef ref) { return ChildWidget(ref); });
}

void MainWindowQt::KeepFocusInSight() {
    // A page switch must not leave the keyboard on a control that is now covered.
    const std::optional<ControlRef> focused = FocusedControl();
    if (focused && !IsShown(*focused, logic_.FrontPage())) tabView_->setFocus();
}

bool MainWindowQt::focusNextPrevChild(bool next) {
    if (QWidget* target = ChildWidget(NextFocus(FocusedControl(), !next, logic_.FrontPage()))) {
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

bool MainWindowQt::eventFilter(QObject* watched, QEvent* event) {
    // The desktop's colours changed: Qt tells the application itself.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp)
        SystemChanged(SystemEvent::ColoursChanged);
    if (event->type() != QEvent::KeyPress) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || (widget != this && !isAncestorOf(widget))) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = (key->modifiers() & Qt::ControlModifier) != 0;
    const bool shift = (key->modifiers() & Qt::ShiftModifier) != 0 || key->key() == Qt::Key_Backtab;
    const WindowKey windowKey = ToWindowKey(key->key());
    if (const auto pageKey = ToPageKey(windowKey, ctrl, shift, widget == tabView_)) {
        logic_.PressPageKey(*pageKey);
        return true;
    }
    // Qt's own scroll bar turns the horizontal arrows round; the keys step
    // the model as the system's scroll bar control does.
    if (widget == ChildWidget({ControlName::ScrACC, 0}) &&
        (key->modifiers() & Qt::AltModifier) == 0) {
        if (const auto action = ScrollBarKeyAction(windowKey)) {
            ApplyScrollAction(logic_.ScrACC, *action, 0);
            ApplyScrollAction(logic_.ScrACC, ScrollAction::EndScroll, 0);
            return true;
        }
    }
    if ((key->modifiers() & Qt::AltModifier) != 0 && key->key() >= Qt::Key_A &&
        key->key() <= Qt::Key_Z) {
        const char letter = static_cast<char>('A' + (key->key() - Qt::Key_A));
        if (const auto target = AccessKeyTarget(letter, logic_.FrontPage())) {
            QWidget* w = ChildWidget(*target);
            if (w != nullptr) w->setFocus(Qt::ShortcutFocusReason);
            const ControlModel model = logic_.ControlAt(*target);
            if (auto* const* box = std::get_if<CheckBox*>(&model);
                box != nullptr && AccessKeyClicks(*target) && w != nullptr && w->isEnabled()) {
                (*box)->UserClick();
            }
            return true;
        }
    }
    return false;
}

std::string MainWindowQt::LabelCaption(const ControlLayout& c) const {
    if (const Label* model = LabelModel(c.ref)) return model->Caption();
    return std::string(c.caption);
}

void MainWindowQt::PaintLabels(QPainter& painter, int8_t page) const {
    // Bottom of the stacking order first.
    const std::vector<LabelHits::Entry>& entries = hits_.Entries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const ControlLayout& c = *it->layout;
        if (c.page != page) continue;
        const PixelRect& hit = it->rect;
        const QRect r(hit.left, hit.top, hit.right - hit.left, hit.bottom - hit.top);
        if (c.looks.backColor) painter.fillRect(r, Colour(*c.looks.backColor, page));
        painter.setFont(LabelFont(c.looks.font));
        painter.setPen(Colour(c.looks.foreColor, page));
        GdiText how{.horizontal = AlignFlags(c.looks.align)};
        // The version label is one line of its own size.
        if (c.ref.name == ControlName::lblVER) how.wrap = false;
        static_cast<void>(DrawGdiText(painter, r, QString::fromStdString(LabelCaption(c)), how));
    }
}

void MainWindowQt::LabelPress(int8_t page, QPoint at) {
    hits_.Press(page, at.x(), at.y());
}

void MainWindowQt::LabelRelease(int8_t page, QPoint at) {
    hits_.Release(page, at.x(), at.y());
}

void MainWindowQt::LabelDoublePress(int8_t page, QPoint at) {
    hits_.DoublePress(page, at.x(), at.y());
}

void MainWindowQt::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), banner_);
    PaintLabels(painter, kOnWindow);
    if (!notice_.empty()) {
        painter.setFont(LabelFont(TextFont::Tahoma9));
        painter.setPen(Qt::white);
        painter.drawText(QRect(ToPixels(240), ToPixels(690), width(), ToPixels(270)),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QString::fromStdString(notice_));
    }
}

void MainWindowQt::closeEvent(QCloseEvent* event) {
    int16_t cancel = 0;
    logic_.QueryUnload(cancel);
    if (cancel != 0) {
        event->ignore();
        return;
    }
    event->accept();
    logic_.Unload();
    if (closed) closed();
}

void MainWindowQt::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::WindowStateChange:
        if (stateChanged) stateChanged();
        break;
    case QEvent::LocaleChange:
        SystemChanged(SystemEvent::LocaleChanged);
        break;
    default:
        break;
    }
}

} // namespace zelvaro

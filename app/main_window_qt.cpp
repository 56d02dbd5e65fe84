#include "app/main_window_qt.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QWindow>

#include <limits>

#include "app/banner_art.h"
#include "app/main_window_keys.h"
#include "app/page_colours.h"
#include "app/scroll_action.h"
#include "support/colour_qt.h"
#include "support/fonts_qt.h"
#include "support/twips.h"
#include "tabstrip/tab_view_qt.h"

namespace zelvaro {

// A page: white (or the window colour), holding its controls and painting
// its labels.
class PageWidget : public QWidget {
public:
    PageWidget(MainWindowQt& window, int8_t page, QWidget* parent)
        : QWidget(parent), window_(window), page_(page) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, window_.Colour(kWhite, page_));
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        window_.PaintLabels(painter, page_);
    }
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

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(CaptionRect(),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                         caption_);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = painter.boundingRect(
                CaptionRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption_);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    QString caption_;
};

QRect CheckBoxCaptionRect(const QWidget* box) {
    return static_cast<const WrappingCheckBox*>(box)->CaptionRect();
}

namespace {

uint32_t ToBgr(const QColor& c) {
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

int AlignFlags(TextAlign align) {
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

// The keys that choose a page: Ctrl+Tab and Ctrl+PageDown/PageUp anywhere in
// the window, the arrows, Home and End while the strip has the focus.
std::optional<PageKey> ToPageKey(int key, bool ctrl, bool onStrip) {
    if (ctrl) {
        if (key == Qt::Key_Tab || key == Qt::Key_PageDown) return PageKey::Next;
        if (key == Qt::Key_Backtab || key == Qt::Key_PageUp) return PageKey::Previous;
        return std::nullopt;
    }
    if (!onStrip) return std::nullopt;
    switch (key) {
    case Qt::Key_Right:
        return PageKey::Right;
    case Qt::Key_Left:
        return PageKey::Left;
    case Qt::Key_Home:
        return PageKey::First;
    case Qt::Key_End:
        return PageKey::Last;
    default:
        return std::nullopt;
    }
}

} // namespace

MainWindowQt::MainWindowQt(MainWindow& logic, Tab& tb, int dpi)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      logic_(logic), tb_(tb), dpi_(dpi > 0 ? dpi : kDefaultDpi) {
    systemColours_ =
        UseSystemPageColours(false, ToBgr(QApplication::palette().color(QPalette::WindowText)));
    setWindowTitle(QString::fromStdString(logic_.Info().productName));
    setFixedSize(ToPixels(kClientWidth), ToPixels(kClientHeight));
    QPalette p = palette();
    p.setColor(QPalette::Window, ResolveQtColour(kButtonFace));
    setPalette(p);
    setAutoFillBackground(true);
    // The banner at the screen's own pixels, drawn by the portable code.
    const double ratio = devicePixelRatioF();
    const GreyPicture art = DrawBanner(static_cast<int>(std::lround(dpi_ * ratio)));
    banner_ = QImage(art.width, art.height, QImage::Format_Grayscale8);
    for (int y = 0; y < art.height; ++y)
        std::copy_n(art.greys.data() + static_cast<std::ptrdiff_t>(y) * art.width, art.width,
                    banner_.scanLine(y));
    banner_.setDevicePixelRatio(ratio);
    CreateChildren();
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
    const int left = ToPixels(c.left);
    const int top = ToPixels(c.top);
    return QRect(left, top, ToPixels(c.left + c.width) - left, ToPixels(c.top + c.height) - top);
}

QFont MainWindowQt::LabelFont(TextFont font) const {
    switch (font) {
    case TextFont::Verdana1125:
        return ProgramFont("Verdana", 11.25, dpi_);
    case TextFont::Tahoma9Underlined:
        return ProgramFont("Tahoma", 9, dpi_, false, true);
    case TextFont::Tahoma9:
        break;
    }
    return ProgramFont("Tahoma", 9, dpi_);
}

QColor MainWindowQt::Colour(uint32_t designed, int8_t page) const {
    return ResolveQtColour(page == kOnWindow ? designed : PageColour(designed, systemColours_));
}

void MainWindowQt::SetNotice(const std::string& text) {
    notice_ = text;
    update();
}

void MainWindowQt::CreateChildren() {
    const std::vector<ControlLayout>& layout = MainWindowLayout();
    // The pages come first in the table, so they exist before their
    // controls; each container's widgets are made bottom first, as a later
    // sibling stands above an earlier one.
    for (const ControlLayout& c : layout)
        if (c.kind == ControlKind::PagePanel) {
            auto* page = new PageWidget(*this, static_cast<int8_t>(c.ref.index), this);
            page->setGeometry(Pixels(c));
            pages_[static_cast<std::size_t>(c.ref.index)] = page;
        }
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        const ControlLayout& c = *it;
        QWidget* parent = c.page == kOnWindow ? static_cast<QWidget*>(this)
                                              : pages_[static_cast<std::size_t>(c.page)];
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
                QString::fromUtf8(c.caption.data(), static_cast<qsizetype>(c.caption.size())),
                parent);
            box->setTristate(true);
            // A button fills with the palette's button colour unless told otherwise.
            box->setBackgroundRole(QPalette::Window);
            box->setAutoFillBackground(true);
            QPalette p = box->palette();
            p.setColor(QPalette::Window, Colour(kWhite, c.page));
            p.setColor(QPalette::WindowText, Colour(c.foreColor, c.page));
            box->setPalette(p);
            checks_[static_cast<std::size_t>(c.ref.index)] = box;
            widget = box;
            break;
        }
        case ControlKind::ScrollBar: {
            const ScrollBar& bar = logic_.ScrACC;
            scroll_ = new QScrollBar(Qt::Horizontal, parent);
            scroll_->setRange(bar.Min(), bar.Max());
            scroll_->setSingleStep(bar.SmallChange());
            scroll_->setPageStep(bar.LargeChange());
            scroll_->setValue(bar.Value());
            widget = scroll_;
            break;
        }
        case ControlKind::TextBox:
            edit_ = new QLineEdit(QString::fromStdString(logic_.txtAC.Text()), parent);
            // The box sets no length limit of its own.
            edit_->setMaxLength(std::numeric_limits<int>::max());
            widget = edit_;
            break;
        case ControlKind::Label:
            labels_.insert(labels_.begin(), &c);
            if (Label* model = LabelModel(c.ref)) {
                if (model->Caption().empty() && !c.caption.empty())
                    model->SetCaption(std::string(c.caption));
                model->refresh = [this, page = c.page] {
                    if (page == kOnWindow)
                        update();
                    else
                        pages_[static_cast<std::size_t>(page)]->update();
                };
            }
            continue;
        case ControlKind::Hidden:
            continue;
        }
        if (c.kind != ControlKind::PagePanel) {
            widget->setGeometry(Pixels(c));
            widget->setFont(LabelFont(c.font));
            widget->raise();
        }
        // The painted labels are no widgets, so screen readers learn from
        // here what the scroll bar and the text box are.
        if (const AccessibleText text = AccessibleTextOf(c.ref); !text.name.empty()) {
            widget->setAccessibleName(QString::fromStdString(text.name));
            widget->setAccessibleDescription(QString::fromStdString(text.description));
        }
        Bind(c, widget);
    }
}

Label* MainWindowQt::LabelModel(ControlRef ref) const {
    switch (ref.name) {
    case ControlName::lblVER:
        return &logic_.lblVER;
    case ControlName::lblChngPC:
        return &logic_.lblChngPC;
    case ControlName::Label2:
        return &logic_.Label2[static_cast<std::size_t>(ref.index)];
    default:
        // Label1 captions never change; the layout's caption is drawn.
        return nullptr;
    }
}

void MainWindowQt::Bind(const ControlLayout& c, QWidget* widget) {
    const auto i = static_cast<std::size_t>(c.ref.index);
    switch (c.ref.name) {
    case ControlName::TBPage:
        logic_.TBPage[i].bringToFront = [this, widget] {
            widget->raise();
            KeepFocusInSight();
        };
        break;
    case ControlName::chkEnable: {
        auto* box = checks_[i];
        CheckBox& model = logic_.chkEnable[i];
        model.refresh = [box, &model] {
            const QSignalBlocker quiet(box);
            box->setCheckState(model.Value() == 1   ? Qt::Checked
                               : model.Value() == 2 ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
        };
        model.refresh();
        // The model decides the new state, as a three-state box leaves it to
        // its owner on Windows.
        QObject::connect(box, &QCheckBox::clicked, box, [&model] {
            model.UserClick();
            model.refresh();
        });
        break;
    }
    case ControlName::ScrACC: {
        ScrollBar& bar = logic_.ScrACC;
        bar.refresh = [this, &bar] {
            const QSignalBlocker quiet(scroll_);
            scroll_->setValue(bar.Value());
        };
        QObject::connect(scroll_, &QAbstractSlider::actionTriggered, scroll_,
                         [this, &bar](int action) {
                             if (const auto a = ToScrollAction(action))
                                 ApplyScrollAction(bar, *a, scroll_->sliderPosition());
                         });
        QObject::connect(scroll_, &QAbstractSlider::sliderReleased, scroll_, [this, &bar] {
            ApplyScrollAction(bar, ScrollAction::ThumbPosition, scroll_->sliderPosition());
            ApplyScrollAction(bar, ScrollAction::EndScroll, 0);
        });
        // Qt moves its own value after the action; the model's stands.
        QObject::connect(scroll_, &QAbstractSlider::valueChanged, scroll_, [this, &bar](int v) {
            if (v != bar.Value() && !scroll_->isSliderDown()) bar.refresh();
        });
        break;
    }
    case ControlName::txtAC: {
        TextBox& box = logic_.txtAC;
        box.refresh = [this, &box] {
            const QSignalBlocker quiet(edit_);
            edit_->setText(QString::fromStdString(box.Text()));
            edit_->setCursorPosition(0);
        };
        QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this, &box](const QString& text) {
            const std::string utf8 = text.toStdString();
            box.UserEdit(utf8, static_cast<std::size_t>(edit_->cursorPosition()));
        });
        break;
    }
    default:
        break;
    }
}

QWidget* MainWindowQt::ChildWidget(ControlRef ref) const {
    const auto i = static_cast<std::size_t>(ref.index);
    switch (ref.name) {
    case ControlName::TBPage:
        return pages_[i];
    case ControlName::Tb:
        return tabView_;
    case ControlName::chkEnable:
        return checks_[i];
    case ControlName::ScrACC:
        return scroll_;
    case ControlName::txtAC:
        return edit_;
    default:
        return nullptr;
    }
}

std::optional<ControlRef> MainWindowQt::FocusedControl() const {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return std::nullopt;
    for (const ControlRef& ref : FocusOrder())
        if (ChildWidget(ref) == focus) return ref;
    return std::nullopt;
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
    if (event->type() != QEvent::KeyPress) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || (widget != this && !isAncestorOf(widget))) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = (key->modifiers() & Qt::ControlModifier) != 0;
    if (const auto pageKey = ToPageKey(key->key(), ctrl, widget == tabView_)) {
        logic_.PressPageKey(*pageKey);
        return true;
    }
    if ((key->modifiers() & Qt::AltModifier) != 0 && key->key() >= Qt::Key_A &&
        key->key() <= Qt::Key_Z) {
        const char letter = static_cast<char>('A' + (key->key() - Qt::Key_A));
        if (const auto target = AccessKeyTarget(letter, logic_.FrontPage())) {
            if (QWidget* w = ChildWidget(*target)) w->setFocus(Qt::ShortcutFocusReason);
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
    for (auto it = labels_.rbegin(); it != labels_.rend(); ++it) {
        const ControlLayout& c = **it;
        if (c.page != page) continue;
        const QRect r = Pixels(c);
        if (c.backColor) painter.fillRect(r, Colour(*c.backColor, page));
        painter.setFont(LabelFont(c.font));
        painter.setPen(Colour(c.foreColor, page));
        int flags = AlignFlags(c.align) | Qt::AlignTop | Qt::TextShowMnemonic;
        // The version label takes the size of its caption, so it never cuts it.
        QRect box = r;
        if (c.ref.name == ControlName::lblVER)
            box.setWidth(width() - r.left());
        else
            flags |= Qt::TextWordWrap;
        painter.drawText(box, flags, QString::fromStdString(LabelCaption(c)));
    }
}

std::optional<std::size_t> MainWindowQt::LabelAt(int8_t page, QPoint at) const {
    // The topmost label under the pointer takes the click.
    for (std::size_t i = 0; i < labels_.size(); ++i)
        if (labels_[i]->page == page && Pixels(*labels_[i]).contains(at)) return i;
    return std::nullopt;
}

void MainWindowQt::LabelPress(int8_t page, QPoint at) {
    pressed_ = LabelAt(page, at);
}

void MainWindowQt::LabelRelease(int8_t page, QPoint at) {
    const std::optional<std::size_t> released = LabelAt(page, at);
    const bool same = released && released == pressed_;
    pressed_.reset();
    if (!same) return;
    Label* model = LabelModel(labels_[*released]->ref);
    if (model != nullptr && model->Click) model->Click();
}

void MainWindowQt::LabelDoublePress(int8_t page, QPoint at) {
    pressed_.reset();
    const std::optional<std::size_t> hit = LabelAt(page, at);
    if (!hit) return;
    Label* model = LabelModel(labels_[*hit]->ref);
    if (model != nullptr && model->DblClick) model->DblClick();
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
    if (event->type() == QEvent::WindowStateChange && isMinimized() && minimised) minimised();
}

} // namespace zelvaro

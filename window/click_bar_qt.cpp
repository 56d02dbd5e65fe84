/*
 * Shows the click bar's model with checkable Qt buttons and reports the window's place back to it.
 * A click goes to the model's Press, whose refresh callback leads to Update, which sets the
 * buttons and shows or hides the window as the option says. Move and resize events keep the
 * model's screen rectangle current, while a moved bar's place is stored only on hiding or
 * destruction.
 */
#include "window/click_bar_qt.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>

namespace zelvaro {

ClickBarQt::ClickBarQt(MainWindow& logic, const QIcon& icon)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      logic_(logic) {
    setWindowTitle(QString::fromUtf8(kClickBarCaption.data(),
                                     static_cast<qsizetype>(kClickBarCaption.size())));
    setWindowIcon(icon);
    // Shown without being activated, so the program in front keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const std::string_view caption = kClickBarButtons[i].caption;
        auto* button = new QPushButton(
            QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), this);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAccessibleName(button->text());
        // The model decides which button shows pressed.
        QObject::connect(button, &QPushButton::clicked, this, [this, i] {
            logic_.Bar().Press(i);
            // A checkable button has already toggled itself on the click, and Press may return
            // without a refresh, so the check marks are set back to the model's here.
            Update();
        });
        row->addWidget(button);
        buttons_[i] = button;
    }
    logic_.Bar().refresh = [this] { Update(); };
}

ClickBarQt::~ClickBarQt() {
    // The callback holds this and the model outlives the bar, so it is cleared before anything
    // else.
    logic_.Bar().refresh = nullptr;
    // When QWidget's destructor runs, this class's hideEvent can no longer be called, so its work
    // is done here.
    logic_.Bar().SetScreenRect(std::nullopt);
    KeepPlace();
}

void ClickBarQt::Update() {
    const ClickBar& bar = logic_.Bar();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setChecked(bar.Pressed(i));
        buttons_[i]->setEnabled(bar.Enabled());
    }
    const bool wanted = logic_.More().Value(MoreNumber::CLICKBAR) == 1;
    // A bar that is already visible is not placed again, so a refresh leaves it where the user
    // dragged it.
    if (wanted == isVisible()) return;
    if (!wanted) {
        hide();
        return;
    }
    // The size has to be settled first, because Place sets the bar's left edge from its width.
    adjustSize();
    std::vector<ScreenRect> screens;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        screens.push_back({g.x(), g.y(), g.width(), g.height()});
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect work = primary != nullptr ? primary->availableGeometry() : QRect(0, 0, 800, 600);
    const Point at = ClickBar::Place(
        logic_.More().Stored(MoreNumber::CLICKBARX), logic_.More().Stored(MoreNumber::CLICKBARY),
        screens, {work.x(), work.y(), work.width(), work.height()}, frameGeometry().width());
    move(at.x, at.y);
    placed_ = QPoint(at.x, at.y);
    show();
    TellPlace();
}

void ClickBarQt::TellPlace() {
    if (!isVisible()) {
        logic_.Bar().SetScreenRect(std::nullopt);
        return;
    }
    const QRect r = frameGeometry();
    logic_.Bar().SetScreenRect(ScreenRect{r.x(), r.y(), r.width(), r.height()});
}

void ClickBarQt::KeepPlace() {
    // The place is the user's only once the bar was moved from where it was put.
    if (!placed_ || pos() == *placed_) return;
    logic_.SetMore(MoreNumber::CLICKBARX, pos().x());
    logic_.SetMore(MoreNumber::CLICKBARY, pos().y());
    // The new starting point: a second call without another move stores nothing.
    placed_ = pos();
}

void ClickBarQt::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    TellPlace();
}

void ClickBarQt::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    TellPlace();
}

void ClickBarQt::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    logic_.Bar().SetScreenRect(std::nullopt);
    KeepPlace();
}

} // namespace zelvaro

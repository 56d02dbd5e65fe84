#include "tabstrip/tab_accessible_qt.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <map>
#include <vector>

#include "support/twips.h"
#include "tabstrip/tab_accessible.h"
#include "tabstrip/tab_view_qt.h"

namespace zelvaro {

namespace {

// One tab, a simple child of the strip's object, named by its index.
class TabPageAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabPageAccessible(TabViewQt* strip, int16_t tab) : strip_(strip), tab_(tab) {}

    bool isValid() const override { return !strip_.isNull() && Facts().ChildOf(tab_) >= 0; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return strip_.isNull() ? nullptr : strip_->window()->windowHandle();
    }
    QAccessibleInterface* parent() const override {
        return strip_.isNull() ? nullptr : QAccessible::queryAccessibleInterface(strip_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) return {};
        return QString::fromStdString(Facts().Name(tab_));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const TabAccessibleState facts = Facts().State(tab_, strip_->hasFocus());
        s.selectable = true;
        s.focusable = true;
        s.selected = facts.selected;
        s.focused = facts.focused;
        return s;
    }
    QRect rect() const override {
        if (!isValid()) return {};
        // The tab's pieces, edges and body, on the screen.
        const PixelRect r = TwipsToPixels(Facts().Bounds(tab_), strip_->Dpi());
        return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top)
            .translated(strip_->mapToGlobal(QPoint(0, 0)));
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid()) static_cast<void>(Facts().DoDefaultAction(tab_));
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TabAccessible Facts() const { return TabAccessible(strip_->Model()); }

    QPointer<TabViewQt> strip_;
    int16_t tab_;
};

class TabStripAccessible : public QAccessibleWidget {
public:
    explicit TabStripAccessible(TabViewQt* strip)
        : QAccessibleWidget(strip, QAccessible::PageTabList) {}
    ~TabStripAccessible() override {
        for (const auto& [tab, id] : children_)
            QAccessible::deleteAccessibleInterface(id);
    }
    TabStripAccessible(const TabStripAccessible&) = delete;
    TabStripAccessible& operator=(const TabStripAccessible&) = delete;

    int childCount() const override { return static_cast<int>(Facts().Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const int16_t tab = Facts().TabOf(index);
        if (tab == 0) return nullptr;
        // One object a tab, kept while the strip's lives, as clients hold on to them.
        if (const auto found = children_.find(tab); found != children_.end())
            return QAccessible::accessibleInterface(found->second);
        auto* made = new TabPageAccessible(static_cast<TabViewQt*>(widget()), tab);
        children_[tab] = QAccessible::registerAccessibleInterface(made);
        return made;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const auto* strip = static_cast<TabViewQt*>(widget());
        const QPoint at = strip->mapFromGlobal(QPoint(x, y));
        const int16_t tab = Facts().TabAt(at.x(), at.y(), strip->Dpi());
        return tab > 0 ? child(Facts().ChildOf(tab)) : nullptr;
    }

private:
    TabAccessible Facts() const {
        return TabAccessible(static_cast<TabViewQt*>(widget())->Model());
    }

    mutable std::map<int16_t, QAccessible::Id> children_;
};

} // namespace

QAccessibleInterface* TabAccessibleFactory(const QString&, QObject* object) {
    if (auto* strip = dynamic_cast<TabViewQt*>(object)) return new TabStripAccessible(strip);
    return nullptr;
}

void InstallTabAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&TabAccessibleFactory);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace zelvaro

#include "tabstrip/tab_accessible_qt.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <map>
#include <vector>

#include "support/twips.h"
#include "tabstrip/tab_view_qt.h"

namespace zelvaro {

namespace {

// One tab, a simple child of the strip's object, named by its index.
class TabPageAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabPageAccessible(TabViewQt* strip, int16_t tab) : strip_(strip), tab_(tab) {}

    bool isValid() const override {
        return !strip_.isNull() && strip_->Model().Find({Part::l1, tab_}) != nullptr;
    }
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
        return QString::fromStdString(strip_->Model().TabCaption(tab_));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = strip_->Model().ActiveTab() == tab_;
        s.focused = strip_->hasFocus() && strip_->Model().FrontTab() == tab_;
        return s;
    }
    QRect rect() const override {
        if (!isValid()) return {};
        // The tab's pieces, edges and body, on the screen.
        QRect all;
        const int dpi = strip_->Dpi();
        for (Part p : {Part::i1, Part::i2, Part::i3, Part::l1}) {
            const Element* e = strip_->Model().Find({p, tab_});
            if (e == nullptr || !e->visible) continue;
            const int left = TwipsToPixels(e->left, dpi);
            const int top = TwipsToPixels(e->top, dpi);
            all |= QRect(QPoint(left, top), QPoint(TwipsToPixels(e->left + e->width, dpi) - 1,
                                                   TwipsToPixels(e->top + e->height, dpi) - 1));
        }
        return all.translated(strip_->mapToGlobal(QPoint(0, 0)));
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid()) strip_->Model().Click({Part::l1, tab_});
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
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

    int childCount() const override { return static_cast<int>(Model().PresentTabs().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<int16_t> tabs = Model().PresentTabs();
        if (index < 0 || index >= static_cast<int>(tabs.size())) return nullptr;
        const int16_t tab = tabs[static_cast<std::size_t>(index)];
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
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y)) return child(i);
        return nullptr;
    }

private:
    const Tab& Model() const { return static_cast<TabViewQt*>(widget())->Model(); }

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

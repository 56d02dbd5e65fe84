// How the strip reacts to the mouse, and the events it raises on the way.
#include "tabstrip/tab.h"

namespace zelvaro {

void Tab::MouseDown(ElementId element, MouseButton button) {
    if (button != MouseButton::Right) return;
    if (IsTabPart(element.part)) {
        if (element.index > 0) RaiseEvent(Events.RightClick, element.index);
    } else if (element.part == Part::imgBack || element.part == Part::Control ||
               element.part == Part::Box) {
        RaiseEvent(Events.RightClick, int16_t{0});
    }
}

void Tab::MouseMove(ElementId element) {
    if (IsTabPart(element.part) && element.index > 0) HoverTrack(element.index);
}

void Tab::Click(ElementId element) {
    if (IsTabPart(element.part)) {
        if (element.index > 0) ChooseTab(element.index);
    } else if (element.part == Part::i4) {
        if (element.index > 0) CloseClick(element.index);
    } else if (element.part == Part::lblAllTabs) {
        ShowAllTabsList();
    }
}

void Tab::DblClick(ElementId element) {
    if (IsTabPart(element.part) && element.index > 0) RaiseEvent(Events.DblClick, element.index);
}

void Tab::MenuClick(int16_t j) {
    // Hidden items cannot be chosen, so a list of no tabs chooses nothing.
    if (j < 0 || j >= kMenuItemCount || !menu_[j].visible) return;
    ChooseTab(static_cast<int16_t>(j + 1));
}

void Tab::ButtonDown(ElementId element, MouseButton button) {
    pressed_ = element;
    pressedButton_ = button;
    havePressed_ = true;
    MouseDown(element, button);
}

void Tab::ButtonUp(ElementId element, MouseButton button) {
    const bool click = havePressed_ && pressedButton_ == button && element == pressed_;
    havePressed_ = false;
    // Only the element's identity is kept, so a handler that removed the tab
    // in between leaves nothing dangling here.
    if (click) Click(element);
}

void Tab::SecondPress(ElementId element) {
    havePressed_ = false;
    DblClick(element);
}

void Tab::ChooseTab(int16_t k) {
    box_.visible = true;
    BringToFront({Part::Box, 0});
    for (Part p : {Part::i1, Part::i2, Part::i3, Part::l1})
        BringToFront({p, k});
    ShowNormalLook(k);
    ShowNormalLook(HoverTab);
    activeTab_ = k;
    LayoutTabs();
    RaiseEvent(Events.Click, k);
}

void Tab::HoverTrack(int16_t k) {
    if (k == HoverTab && present_.size() >= 2) return;
    if (HoverTab == 0) HoverTab = 1;
    ShowNormalLook(HoverTab);
    ShowHoverLook(k);
    HoverTab = k;
    if (closeButton_) SetPicture(Piece(Part::i4, k), ioc_.picture);
    Changed();
}

void Tab::CloseClick(int16_t k) {
    if (Element* button = Piece(Part::i4, k)) button->visible = false;
    Changed();
    // The host may remove this tab, or any other, from its handler: nothing
    // of the tab is held across the call, and the layout below works from
    // whatever tabs remain.
    RaiseEvent(Events.TabClose, k);
    LayoutTabs();
}

void Tab::ShowAllTabsList() {
    for (int16_t j = 0; j < kMenuItemCount; ++j) {
        menu_[j].caption = TabCaption(static_cast<int16_t>(j + 1));
        menu_[j].visible = !menu_[j].caption.empty();
    }
    if (!menuHost_) return;
    const int16_t choice = menuHost_->PopupMenu(menu_, lblAllTabs_.left, lblAllTabs_.top);
    MenuClick(choice);
}

} // namespace zelvaro

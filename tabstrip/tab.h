// Tab: a tab strip drawn from light-weight images, labels and a rectangle in
// a stacking order of its own. This is the whole behaviour of the control;
// a platform view paints its elements and passes the mouse on to it.
#pragma once

#include "tabstrip/element.h"
#include "tabstrip/pixmap.h"
#include "tabstrip/popup_menu_host.h"
#include "tabstrip/property_bag.h"
#include "tabstrip/tab_events.h"
#include "tabstrip/text_measurer.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvaro {

enum class MouseButton : uint8_t { Left = 1, Right = 2, Middle = 4 };

class Tab {
public:
    // Initialisation: shows Box and sets TH to 300; there are no tabs yet.
    explicit Tab(TextMeasurer& measurer);

    // The events raised to the host, synchronously.
    TabEvents Events;
    // Where the list of all tabs is shown; without one the list never opens.
    void SetMenuHost(PopupMenuHost* host) { menuHost_ = host; }
    // Called whenever the strip's look may have changed; its view sets it to
    // paint the strip again.
    std::function<void()> NeedsPaint;

    // Resize handling: the control's new size in twips.
    void Resize(double width, double height);
    // Measures every caption again, as the measurer now measures them (the
    // window went to a monitor of another scale), and lays the tabs out anew.
    void Remeasure();
    double Width() const { return width_; }
    double Height() const { return height_; }

    // Programming interface. Index 0 names the templates, not a tab: the
    // indexed properties read the template's texts there, and their writes
    // and RemoveTab(0) only lay the strip out, so later tabs start as designed.
    int16_t ActiveTab() const { return activeTab_; }
    void ActiveTab(int16_t Index);
    std::string TabCaption(int16_t Index) const;
    void TabCaption(int16_t Index, std::string_view Text);
    std::string TabTag(int16_t Index) const;
    void TabTag(int16_t Index, std::string_view Text);
    std::string TabTooltip(int16_t Index) const;
    void TabTooltip(int16_t Index, std::string_view Text);
    uint32_t BackColor() const { return backColor_; }
    void BackColor(uint32_t What);
    uint32_t AllTabsForeColor() const;
    void AllTabsForeColor(uint32_t What);
    // The height of the band the tabs stand in, in twips.
    int32_t TH() const { return th_; }
    void TH(int32_t What);
    bool CloseButton() const { return closeButton_; }
    void CloseButton(bool Really);
    uint32_t ActiveForeColor() const { return activeForeColor_; }
    void ActiveForeColor(uint32_t What);
    uint32_t BlurForeColor() const { return blurForeColor_; }
    void BlurForeColor(uint32_t What);
    PixmapPtr Picture() const;
    void Picture(PixmapPtr newPic);
    std::string Font() const;
    void Font(std::string_view newFont);
    int16_t AddTab(std::string_view Caption);
    void AddTabs(std::initializer_list<std::string_view> Caption);
    void AddTabs(const std::vector<std::string>& Caption);
    void RemoveTab(int16_t Index);
    void RemoveAllTabs();
    int16_t TabUBound() const;
    int16_t TabLBound() const { return 0; }
    // The indexes that hold a tab, lowest first; removed tabs leave gaps.
    std::vector<int16_t> PresentTabs() const;
    // The tab whose page is in front: the active tab or, before any is
    // chosen, the first present one; 0 on a strip of no tabs.
    int16_t FrontTab() const;

    // Saved design properties.
    void WriteProperties(PropertyBag& bag) const;
    void ReadProperties(const PropertyBag& bag);

    // Mouse entry points, called by the view for the topmost element under
    // the pointer that takes the mouse (Part::Control where none does).
    void MouseDown(ElementId element, MouseButton button);
    void MouseMove(ElementId element);
    void Click(ElementId element);
    void DblClick(ElementId element);
    // The choice of item j from the list of all tabs.
    void MenuClick(int16_t j);

    // The buttons as a view passes them on, each at the element under the
    // pointer. A press is a MouseDown; a release of the same button on the
    // element it went down on is its Click. The second press of a double
    // click is a DblClick, and its release clicks nothing; nor does a
    // release after the view lost the mouse.
    void ButtonDown(ElementId element, MouseButton button);
    void ButtonUp(ElementId element, MouseButton button);
    void SecondPress(ElementId element);
    void MouseLost() { havePressed_ = false; }

    // What the view paints: the elements from the bottom of the stacking
    // order to its top, and each element by its id (null when it does not
    // exist, such as the pieces of a removed tab).
    const std::vector<ElementId>& StackingOrder() const { return zorder_; }
    const Element* Find(ElementId id) const;
    // The topmost shown element at a point (twips) that takes the mouse;
    // Part::Control where there is none.
    ElementId HitTest(double x, double y) const;
    // The list of all tabs as it was filled the last time it was opened.
    const TabMenu& PMTabArray() const { return menu_; }

private:
    struct TabPieces {
        Element i1, i2, i3, i4, l1;
    };

    Element* Get(ElementId id);
    Element* Piece(Part part, int16_t index);
    void BringToFront(ElementId id);
    void RemoveFromOrder(ElementId id);
    void SetPicture(Element* element, const PixmapPtr& picture);
    void ReportChange(std::string_view name);
    void Changed();
    void SizeCaption(Element& label);
    static bool Move(Element* element, double left, double top, double width, double height);

    void LayoutTabs();
    void ShowNormalLook(int16_t Index);
    void ShowHoverLook(int16_t Index);
    void ChooseTab(int16_t k);
    void HoverTrack(int16_t k);
    void CloseClick(int16_t k);
    void ShowAllTabsList();
    static bool IsTabPart(Part part);

    TextMeasurer& measurer_;
    PopupMenuHost* menuHost_ = nullptr;

    int16_t HoverTab = 0;
    int16_t activeTab_ = 0;
    int32_t TabsLeft = 0;
    bool closeButton_ = false;
    uint32_t activeForeColor_ = 0;
    uint32_t blurForeColor_ = 0;
    int32_t th_ = 0;

    uint32_t backColor_ = kSystemColour + 15;
    double width_ = 0;
    double height_ = 0;

    Element imgBack_, lblAllTabs_, box_;
    Element io1_, io2_, io3_, ioc_, ioc2_;
    // Index 0 holds the templates; removed tabs leave an empty place. Held
    // by pointer so that a walk over many empty places stays cheap.
    std::vector<std::unique_ptr<TabPieces>> tabs_;
    // The indexes that hold a tab, lowest first: a layout visits only these.
    std::vector<int16_t> present_;
    std::vector<ElementId> zorder_; // bottom first
    TabMenu menu_;
    // The element a button went down on; a click needs the release there too.
    ElementId pressed_{Part::Control, 0};
    MouseButton pressedButton_ = MouseButton::Left;
    bool havePressed_ = false;
};

} // namespace zelvaro

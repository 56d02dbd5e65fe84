// Construction, element bookkeeping and the programming interface of Tab.
#include "tabstrip/tab.h"

#include "tabstrip/skins.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace zelvaro {

namespace {

Element MakeImage(PixmapPtr picture, bool stretch, double width, double height) {
    Element e;
    e.kind = ElementKind::Image;
    e.picture = std::move(picture);
    e.stretch = stretch;
    e.width = width;
    e.height = height;
    return e;
}

} // namespace

Tab::Tab(TextMeasurer& measurer) : measurer_(measurer) {
    imgBack_ = MakeImage(nullptr, true, 0, 0);
    imgBack_.visible = true;

    lblAllTabs_.kind = ElementKind::Label;
    lblAllTabs_.caption = "u";
    lblAllTabs_.font = FontSpec{"Marlett", 8.25, false, true};
    lblAllTabs_.centred = true;
    lblAllTabs_.foreColor = kSystemColour + 18;
    lblAllTabs_.visible = true;
    SizeCaption(lblAllTabs_);

    box_.kind = ElementKind::Rectangle; // hidden until the initialisation below

    TabPieces templates;
    templates.i1 = MakeImage(skins::NormalLeftEdge(), false, 30, 330);
    templates.i2 = MakeImage(skins::NormalMiddle(), true, 15, 300);
    templates.i3 = MakeImage(skins::NormalRightEdge(), false, 30, 330);
    templates.i4 = MakeImage(skins::HoverCloseButton(), true, 210, 210);
    templates.l1.kind = ElementKind::Label;
    templates.l1.caption = "Tab0";
    SizeCaption(templates.l1);
    tabs_.push_back(std::make_unique<TabPieces>(std::move(templates)));

    io1_ = MakeImage(skins::HoverLeftEdge(), false, 30, 300);
    io2_ = MakeImage(skins::HoverMiddle(), false, 15, 300);
    io3_ = MakeImage(skins::HoverRightEdge(), false, 30, 300);
    ioc_ = MakeImage(skins::HoverCloseButton(), false, 210, 210);
    ioc2_ = MakeImage(skins::NormalCloseButton(), false, 210, 210);

    zorder_ = {{Part::imgBack, 0}, {Part::lblAllTabs, 0}, {Part::Box, 0}, {Part::i1, 0},
               {Part::i2, 0},      {Part::i3, 0},         {Part::i4, 0},  {Part::l1, 0},
               {Part::io1, 0},     {Part::io2, 0},        {Part::io3, 0}, {Part::ioc, 0},
               {Part::ioc2, 0}};

    // Initialisation proper.
    box_.visible = true;
    th_ = 300;
}

bool Tab::IsTabPart(Part part) {
    return part == Part::i1 || part == Part::i2 || part == Part::i3 || part == Part::l1;
}

Element* Tab::Piece(Part part, int16_t index) {
    if (index < 0 || static_cast<size_t>(index) >= tabs_.size() || !tabs_[index]) return nullptr;
    TabPieces& t = *tabs_[index];
    switch (part) {
    case Part::i1:
        return &t.i1;
    case Part::i2:
        return &t.i2;
    case Part::i3:
        return &t.i3;
    case Part::i4:
        return &t.i4;
    case Part::l1:
        return &t.l1;
    default:
        return nullptr;
    }
}

Element* Tab::Get(ElementId id) {
    switch (id.part) {
    case Part::imgBack:
        return &imgBack_;
    case Part::lblAllTabs:
        return &lblAllTabs_;
    case Part::Box:
        return &box_;
    case Part::io1:
        return &io1_;
    case Part::io2:
        return &io2_;
    case Part::io3:
        return &io3_;
    case Part::ioc:
        return &ioc_;
    case Part::ioc2:
        return &ioc2_;
    case Part::Control:
        return nullptr;
    default:
        return Piece(id.part, id.index);
    }
}

const Element* Tab::Find(ElementId id) const {
    return const_cast<Tab*>(this)->Get(id);
}

ElementId Tab::HitTest(double x, double y) const {
    for (auto it = zorder_.rbegin(); it != zorder_.rend(); ++it) {
        const Element* e = Find(*it);
        if (!e || !e->visible || !e->TakesMouse()) continue;
        if (x >= e->left && x < e->left + e->width && y >= e->top && y < e->top + e->height)
            return *it;
    }
    return {Part::Control, 0};
}

void Tab::BringToFront(ElementId id) {
    if (!Find(id)) return;
    RemoveFromOrder(id);
    zorder_.push_back(id);
}

void Tab::RemoveFromOrder(ElementId id) {
    auto it = std::find(zorder_.begin(), zorder_.end(), id);
    if (it != zorder_.end()) zorder_.erase(it);
}

bool Tab::Move(Element* e, double left, double top, double width, double height) {
    // A negative size cannot be given to an element; the move is skipped.
    if (!e || width < 0 || height < 0) return false;
    e->left = left;
    e->top = top;
    e->width = width;
    e->height = height;
    return true;
}

void Tab::SetPicture(Element* e, const PixmapPtr& picture) {
    if (!e) return;
    e->picture = picture;
    if (!e->stretch && picture) {
        e->width = static_cast<double>(picture->width) * kTwipsPerPicturePixel;
        e->height = static_cast<double>(picture->height) * kTwipsPerPicturePixel;
    }
}

void Tab::SizeCaption(Element& label) {
    TextSize size = measurer_.Measure(label.caption, label.font);
    label.width = size.width;
    label.height = size.height;
}

void Tab::ReportChange(std::string_view name) {
    Changed();
    RaiseEvent(Events.PropertyChanged, std::string(name));
}

void Tab::Changed() {
    RaiseEvent(NeedsPaint);
}

int16_t Tab::TabUBound() const {
    return static_cast<int16_t>(tabs_.size() - 1);
}

std::vector<int16_t> Tab::PresentTabs() const {
    return present_;
}

int16_t Tab::FrontTab() const {
    if (activeTab_ > 0) return activeTab_;
    return present_.empty() ? int16_t{0} : present_.front();
}

void Tab::Resize(double width, double height) {
    width_ = width;
    height_ = height;
    Move(&box_, 0, th_, width_, height_ - th_);
    Move(&lblAllTabs_, width_ - lblAllTabs_.width, (box_.top - lblAllTabs_.height) / 2,
         lblAllTabs_.width, lblAllTabs_.height);
    Move(&imgBack_, 0, 0, width_, th_);
    BringToFront({Part::lblAllTabs, 0});
    Changed();
    RaiseEvent(Events.Resize);
}

void Tab::Remeasure() {
    SizeCaption(lblAllTabs_);
    SizeCaption(tabs_[0]->l1);
    // The glyph keeps its place in the stacking order; only its box changes.
    Move(&lblAllTabs_, width_ - lblAllTabs_.width, (box_.top - lblAllTabs_.height) / 2,
         lblAllTabs_.width, lblAllTabs_.height);
    LayoutTabs();
}

void Tab::ActiveTab(int16_t Index) {
    activeTab_ = Index;
    if (Index != 0) {
        for (Part p : {Part::i1, Part::i2, Part::i3, Part::i4})
            BringToFront({p, Index});
    }
    LayoutTabs();
}

std::string Tab::TabCaption(int16_t Index) const {
    const Element* l = Find({Part::l1, Index});
    return l ? l->caption : std::string();
}

void Tab::TabCaption(int16_t Index, std::string_view Text) {
    if (Element* l = Index > 0 ? Piece(Part::l1, Index) : nullptr) {
        l->caption = Text;
        SizeCaption(*l);
    }
    LayoutTabs();
}

std::string Tab::TabTag(int16_t Index) const {
    const Element* l = Find({Part::l1, Index});
    return l ? l->tag : std::string();
}

void Tab::TabTag(int16_t Index, std::string_view Text) {
    if (Element* l = Index > 0 ? Piece(Part::l1, Index) : nullptr) l->tag = Text;
    LayoutTabs();
}

std::string Tab::TabTooltip(int16_t Index) const {
    const Element* l = Find({Part::l1, Index});
    return l ? l->tooltip : std::string();
}

void Tab::TabTooltip(int16_t Index, std::string_view Text) {
    if (Element* l = Index > 0 ? Piece(Part::l1, Index) : nullptr) l->tooltip = Text;
    LayoutTabs();
}

void Tab::BackColor(uint32_t What) {
    backColor_ = What;
    ReportChange("BackColor");
}

uint32_t Tab::AllTabsForeColor() const {
    return lblAllTabs_.foreColor;
}

void Tab::AllTabsForeColor(uint32_t What) {
    lblAllTabs_.foreColor = What;
    ReportChange("AllTabsForeColor");
}

void Tab::TH(int32_t What) {
    th_ = What;
    LayoutTabs();
}

void Tab::CloseButton(bool Really) {
    closeButton_ = Really;
    ReportChange("CloseButton");
    LayoutTabs();
}

void Tab::ActiveForeColor(uint32_t What) {
    activeForeColor_ = What;
    ReportChange("ActiveForeColor");
}

void Tab::BlurForeColor(uint32_t What) {
    blurForeColor_ = What;
    ReportChange("BlurForeColor");
}

PixmapPtr Tab::Picture() const {
    return imgBack_.picture;
}

void Tab::Picture(PixmapPtr newPic) {
    SetPicture(&imgBack_, newPic);
    ReportChange("picture");
}

std::string Tab::Font() const {
    return tabs_[0]->l1.font.face;
}

void Tab::Font(std::string_view newFont) {
    Element& l = tabs_[0]->l1;
    l.font.face = newFont;
    SizeCaption(l);
    ReportChange("FontName");
}

int16_t Tab::AddTab(std::string_view Caption) {
    if (tabs_.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()))
        return TabUBound(); // no index is left for another tab
    const auto n = static_cast<int16_t>(tabs_.size());
    TabPieces pieces = *tabs_[0];
    pieces.i1.visible = true;
    pieces.i2.visible = true;
    pieces.i3.visible = true;
    pieces.i4.visible = closeButton_;
    pieces.l1.visible = true;
    tabs_.push_back(std::make_unique<TabPieces>(std::move(pieces)));
    present_.push_back(n); // the highest index yet, so the list stays in order
    for (Part p : {Part::i1, Part::i2, Part::i3, Part::i4, Part::l1})
        BringToFront({p, n});
    ShowNormalLook(n);
    Element& l = tabs_[n]->l1;
    l.caption = Caption.empty() ? "Tab " + std::to_string(n) : std::string(Caption);
    SizeCaption(l);
    LayoutTabs();
    return TabUBound();
}

void Tab::AddTabs(std::initializer_list<std::string_view> Caption) {
    for (std::string_view c : Caption)
        static_cast<void>(AddTab(c));
}

void Tab::AddTabs(const std::vector<std::string>& Caption) {
    for (const std::string& c : Caption)
        static_cast<void>(AddTab(c));
}

void Tab::RemoveTab(int16_t Index) {
    // Index 0 holds the templates, which stay for the tabs added later.
    if (Index > 0 && static_cast<size_t>(Index) < tabs_.size() && tabs_[Index]) {
        for (Part p : {Part::i1, Part::i2, Part::i3, Part::i4, Part::l1})
            RemoveFromOrder({p, Index});
        tabs_[Index].reset();
        std::erase(present_, Index);
        while (tabs_.size() > 1 && !tabs_.back())
            tabs_.pop_back();
    }
    LayoutTabs();
}

void Tab::RemoveAllTabs() {
    // A 16-bit counter would wrap past 32767, the highest index AddTab gives.
    const int32_t last = TabUBound();
    for (int32_t k = 1; k <= last; ++k)
        RemoveTab(static_cast<int16_t>(k));
}

} // namespace zelvaro

#include "tabstrip/tab_accessible_win32.h"

#include <string>
#include <vector>

#include "support/accessible_object_win32.h"
#include "support/twips.h"
#include "support/wide_text_win32.h"
#include "tabstrip/tab_accessible.h"

namespace zelvaro {

namespace {

void SetChildId(VARIANT* v, LONG id) {
    InitVariant(v);
    v->vt = VT_I4;
    v->lVal = id;
}

} // namespace

class TabMsaaObject : public AccessibleObject {
public:
    TabMsaaObject(HWND hwnd, Tab& model, const int& dpi) : hwnd_(hwnd), model_(&model), dpi_(dpi) {}

    // The window is going: every later call fails as a disconnected object's.
    void Disconnect() { model_ = nullptr; }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (parent == nullptr) return E_INVALIDARG;
        *parent = nullptr;
        if (model_ == nullptr) return RPC_E_DISCONNECTED;
        static const auto fromWindow = Resolve(late::AccessibleObjectFromWindow);
        if (fromWindow == nullptr) return E_FAIL;
        return fromWindow(hwnd_, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                          reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (count == nullptr) return E_INVALIDARG;
        if (model_ == nullptr) return RPC_E_DISCONNECTED;
        *count = static_cast<LONG>(Tabs().size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (out == nullptr) return E_INVALIDARG;
        *out = nullptr;
        if (model_ == nullptr) return RPC_E_DISCONNECTED;
        // The tabs are simple elements of this object, not objects of their own.
        return TabOf(child) > 0 ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (model_ == nullptr) return RPC_E_DISCONNECTED;
        if (IsSelf(child)) return ReturnText({}, name);
        const int16_t k = TabOf(child);
        if (k == 0) return E_INVALIDARG;
        return ReturnText(WideText(Facts().Name(k), kAnsiCodePage), name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override {
        if (value != nullptr) *value = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* text) override {
        if (text != nullptr) *text = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (role == nullptr) return E_INVALIDARG;
        InitVariant(role);
        if (model_ == nullptr) return RPC_E_DISCONNECTED;
        if (!IsSelf(child) && TabOf(child) == 0) return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = IsSelf(child) ? ROLE_SYSTEM_PAGETABLIST : ROLE_SYSTEM_PAGETAB;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        if (state == nullptr) return E_INVALIDARG;
        InitVariant(state);
        if (model_ == nullptr) return RPC_E_DISCONNECTED;
        const bool focused = GetFocus() == hwnd_;
        LONG bits = 0;
        if (IsSelf(child)) {
            bits = STATE_SYSTEM_FOCUSABLE | (focused ? STATE_SYSTEM_FOCUSED : 0);
            if (!IsWindowVisible(hwnd_)) bits |= STATE_SYSTEM_INVISIBLE;
        } else {
            const int16_t k = TabOf(child);
            if (k == 0) return E_INVALIDARG;
            const TabAccessibleState facts = Facts().State(k, focused);
            bits = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
            if (facts.selected) bits |= STATE_SYSTEM_SELECTED;
            if (facts.focused) bits |= STATE_SYSTEM_FOCUSED;
        }
        state->vt = VT_I4;
        state->lVal = bits;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override {
        if (help != nullptr) *help = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
        if (file != nullptr) *file = nullptr;
        if (topic != nullptr) *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* keys) override {
        if (keys != nullptr) *keys = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (focus == nullptr) return E_INVALIDARG;
        InitVariant(focus);
        if (model_ == nullptr) return RPC_E_DISCONNECTED;
        if (GetFocus() != hwnd_) return S_FALSE;
        const LONG id = ChildIdOf(Facts().FocusedTab());
        SetChildId(focus, id > 0 ? id : CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (selection == nullptr) return E_INVALIDARG;
        InitVariant(selection);
        if (model_ == nullptr) return RPC_E_DISCONNECTED;
        const LONG id = ChildIdOf(Facts().SelectedTab());
        if (id == 0) return S_FALSE;
        SetChildId(selection, id);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        if (model_ == nullptr) return RPC_E_DISCONNECTED;
        if (IsSelf(child)) return ReturnText({}, action);
        if (TabOf(child) == 0) return E_INVALIDARG;
        return ReturnText(WideText(TabAccessible::kDefaultAction, kAnsiCodePage), action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        if (model_ == nullptr) return RPC_E_DISCONNECTED;
        const int16_t k = TabOf(child);
        if (k == 0) return E_INVALIDARG;
        if ((flags & SELFLAG_TAKEFOCUS) != 0) SetFocus(hwnd_);
        if ((flags & SELFLAG_TAKESELECTION) != 0) Choose(k);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
            return E_INVALIDARG;
        if (model_ == nullptr) return RPC_E_DISCONNECTED;
        RECT r{};
        if (IsSelf(child)) {
            GetClientRect(hwnd_, &r);
        } else {
            const int16_t k = TabOf(child);
            if (k == 0) return E_INVALIDARG;
            r = TabPixels(k);
        }
        MapWindowPoints(hwnd_, nullptr, reinterpret_cast<::POINT*>(&r), 2);
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (end == nullptr) return E_INVALIDARG;
        InitVariant(end);
        if (model_ == nullptr) return RPC_E_DISCONNECTED;
        const LONG count = static_cast<LONG>(Tabs().size());
        LONG id = 0;
        if (IsSelf(start)) {
            if (direction == NAVDIR_FIRSTCHILD) id = count > 0 ? 1 : 0;
            if (direction == NAVDIR_LASTCHILD) id = count;
        } else {
            if (TabOf(start) == 0) return E_INVALIDARG;
            const LONG at = start.lVal;
            if (direction == NAVDIR_NEXT || direction == NAVDIR_RIGHT) id = at < count ? at + 1 : 0;
            if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_LEFT) id = at > 1 ? at - 1 : 0;
        }
        if (id == 0) return S_FALSE;
        SetChildId(end, id);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* found) override {
        if (found == nullptr) return E_INVALIDARG;
        InitVariant(found);
        if (model_ == nullptr) return RPC_E_DISCONNECTED;
        ::POINT at{x, y};
        ScreenToClient(hwnd_, &at);
        RECT client;
        GetClientRect(hwnd_, &client);
        if (!PtInRect(&client, at)) return S_FALSE;
        const LONG id = ChildIdOf(Facts().TabAt(at.x, at.y, dpi_));
        SetChildId(found, id > 0 ? id : CHILDID_SELF);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (model_ == nullptr) return RPC_E_DISCONNECTED;
        const int16_t k = TabOf(child);
        if (k == 0) return IsSelf(child) ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
        Choose(k);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~TabMsaaObject() override = default;

    static bool IsSelf(const VARIANT& child) {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }
    // What the strip tells screen readers; child id i is child i - 1 there.
    TabAccessible Facts() const { return TabAccessible(*model_); }
    std::vector<int16_t> Tabs() const { return model_->PresentTabs(); }
    // The tab index of a child id; 0 for none.
    int16_t TabOf(const VARIANT& child) const {
        return child.vt == VT_I4 && child.lVal >= 1 ? Facts().TabOf(child.lVal - 1) : int16_t{0};
    }
    LONG ChildIdOf(int16_t k) const { return Facts().ChildOf(k) + 1; }
    // The tab's pieces (edges and body), in the window's pixels.
    RECT TabPixels(int16_t k) const {
        const PixelRect r = TwipsToPixels(Facts().Bounds(k), dpi_);
        return {r.left, r.top, r.right, r.bottom};
    }
    void Choose(int16_t k) const { static_cast<void>(Facts().DoDefaultAction(k)); }

    HWND hwnd_;
    Tab* model_;
    const int& dpi_;
};

TabAccessibility::TabAccessibility(HWND hwnd, Tab& model, const int& dpi)
    : hwnd_(hwnd), model_(model), dpi_(dpi) {}

TabAccessibility::~TabAccessibility() {
    // Clients may hold the object on; it answers them as disconnected.
    if (object_) object_->Disconnect();
}

LRESULT TabAccessibility::OnGetObject(WPARAM wParam, LPARAM lParam) {
    if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT))
        return DefWindowProcA(hwnd_, WM_GETOBJECT, wParam, lParam);
    if (!object_) object_.reset(new TabMsaaObject(hwnd_, model_, dpi_));
    return AnswerGetObject(wParam, object_.get());
}

} // namespace zelvaro

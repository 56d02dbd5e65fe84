#include "support/accessible_name_win32.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "support/accessible_object_win32.h"
#include "support/com_ptr_win32.h"
#include "support/wide_text_win32.h"

namespace zelvaro {

namespace {

// The control's standard object, with only its own name replaced.
class NamedAccessible : public AccessibleObject {
public:
    NamedAccessible(ComPtr<IAccessible> standard, std::wstring name, std::wstring description)
        : standard_(std::move(standard)), name_(std::move(name)),
          description_(std::move(description)) {}

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
            return standard_->get_accName(child, name);
        return ReturnText(name_, name);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override {
        return standard_->get_accParent(p);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* n) override {
        return standard_->get_accChildCount(n);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT c, IDispatch** p) override {
        return standard_->get_accChild(c, p);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT c, BSTR* v) override {
        return standard_->get_accValue(c, v);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT c, BSTR* d) override {
        if (c.vt != VT_I4 || c.lVal != CHILDID_SELF || description_.empty())
            return standard_->get_accDescription(c, d);
        return ReturnText(description_, d);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT c, VARIANT* r) override {
        return standard_->get_accRole(c, r);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT c, VARIANT* s) override {
        return standard_->get_accState(c, s);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT c, BSTR* h) override {
        return standard_->get_accHelp(c, h);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* f, VARIANT c, LONG* t) override {
        return standard_->get_accHelpTopic(f, c, t);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT c, BSTR* k) override {
        return standard_->get_accKeyboardShortcut(c, k);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* f) override {
        return standard_->get_accFocus(f);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* s) override {
        return standard_->get_accSelection(s);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT c, BSTR* a) override {
        return standard_->get_accDefaultAction(c, a);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG f, VARIANT c) override {
        return standard_->accSelect(f, c);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* l, LONG* t, LONG* w, LONG* h, VARIANT c) override {
        return standard_->accLocation(l, t, w, h, c);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG d, VARIANT s, VARIANT* e) override {
        return standard_->accNavigate(d, s, e);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* c) override {
        return standard_->accHitTest(x, y, c);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT c) override {
        return standard_->accDoDefaultAction(c);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT c, BSTR v) override {
        return standard_->put_accValue(c, v);
    }

private:
    ~NamedAccessible() override = default;

    ComPtr<IAccessible> standard_;
    std::wstring name_;
    std::wstring description_;
};

struct Named {
    HWND control;
    WNDPROC original;
    std::wstring name;
    std::wstring description;
    ComPtr<NamedAccessible> object; // made when a client first asks
};

// The named controls of this thread's windows. The procedure finds its
// control here rather than in a window property: a property costs a trip to
// the window manager on every message the control gets.
std::vector<std::unique_ptr<Named>>& NamedControls() {
    static std::vector<std::unique_ptr<Named>> named;
    return named;
}

Named* NamedFor(HWND control) {
    for (const auto& named : NamedControls())
        if (named->control == control) return named.get();
    return nullptr;
}

LRESULT CALLBACK NamedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Named* named = NamedFor(hwnd);
    if (named == nullptr) return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_GETOBJECT && static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT)) {
        // oleacc is loaded here, when a client first asks, not at start.
        static const auto createStandard = Resolve(late::CreateStdAccessibleObject);
        if (!named->object && createStandard != nullptr) {
            ComPtr<IAccessible> standard;
            if (SUCCEEDED(
                    createStandard(hwnd, OBJID_CLIENT, __uuidof(IAccessible), standard.put_void())))
                named->object.reset(
                    new NamedAccessible(std::move(standard), named->name, named->description));
        }
        if (named->object) return AnswerGetObject(wParam, named->object.get());
    }
    const WNDPROC original = named->original;
    if (msg == WM_NCDESTROY) {
        // The control's own procedure back, and the entry gone, before the
        // control's last message goes on to it.
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        auto& all = NamedControls();
        all.erase(std::find_if(all.begin(), all.end(),
                               [hwnd](const auto& entry) { return entry->control == hwnd; }));
    }
    // The wide form keeps the control a Unicode window: typed text of any
    // script reaches it unconverted.
    return CallWindowProcW(original, hwnd, msg, wParam, lParam);
}

} // namespace

bool SetAccessibleName(HWND control, const std::string& name, const std::string& description) {
    if (control == nullptr) return false;
    if (Named* named = NamedFor(control)) {
        // Named again: the next client to ask gets the new name.
        named->name = WideText(name, kAnsiCodePage);
        named->description = WideText(description, kAnsiCodePage);
        named->object.reset();
        return true;
    }
    auto named = std::make_unique<Named>(Named{
        control, nullptr, WideText(name, kAnsiCodePage), WideText(description, kAnsiCodePage), {}});
    Named& entry = *named;
    NamedControls().push_back(std::move(named));
    entry.original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NamedProc)));
    if (entry.original != nullptr) return true;
    NamedControls().pop_back();
    return false;
}

} // namespace zelvaro

#include "support/accessible_name_win32.h"

#include <commctrl.h>

#include <utility>

#include "support/accessible_object_win32.h"
#include "support/com_ptr_win32.h"
#include "support/wide_text_win32.h"

namespace zelvaro {

namespace {

constexpr UINT_PTR kSubclassId = 0x5A4E; // any number unique to this subclass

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
    std::wstring name;
    std::wstring description;
    ComPtr<NamedAccessible> object; // made when a client first asks
};

LRESULT CALLBACK NamedProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR data) {
    auto* named = reinterpret_cast<Named*>(data);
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
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, NamedProc, kSubclassId);
        delete named;
    }
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

} // namespace

bool SetAccessibleName(HWND control, const std::string& name, const std::string& description) {
    if (control == nullptr) return false;
    auto* named =
        new Named{WideText(name, kAnsiCodePage), WideText(description, kAnsiCodePage), {}};
    if (SetWindowSubclass(control, NamedProc, kSubclassId, reinterpret_cast<DWORD_PTR>(named)))
        return true;
    delete named;
    return false;
}

} // namespace zelvaro

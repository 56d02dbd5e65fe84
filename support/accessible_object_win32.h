// What the program's accessible objects (MSAA) share: a reference count
// that starts at one, the three interfaces they answer to, and IDispatch,
// which screen readers do not use (they call through the vtable); and the
// few calls of oleacc and oleaut32 they need, looked up when a client first
// asks, so that a start without a screen reader loads neither library.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

#include "support/late_bound_win32.h"

namespace zelvaro {

// VariantInit's work, done here rather than in oleaut32.
inline void InitVariant(VARIANT* v) {
    *v = VARIANT{};
    v->vt = VT_EMPTY;
}

// A text handed out as a new BSTR; an empty one is S_FALSE and no string.
inline HRESULT ReturnText(const std::wstring& text, BSTR* out) {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    if (text.empty()) return S_FALSE;
    static const auto allocate = Resolve(late::SysAllocStringLen);
    if (allocate == nullptr) return E_OUTOFMEMORY;
    *out = allocate(text.data(), static_cast<UINT>(text.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// WM_GETOBJECT's answer: a reference to the object for the asking client.
inline LRESULT AnswerGetObject(WPARAM wParam, IAccessible* object) {
    static const auto answer = Resolve(late::LresultFromObject);
    return answer != nullptr ? answer(__uuidof(IAccessible), wParam, object) : 0;
}

class AccessibleObject : public IAccessible {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (out == nullptr) return E_POINTER;
        if (IsEqualIID(riid, __uuidof(IUnknown)) || IsEqualIID(riid, __uuidof(IDispatch)) ||
            IsEqualIID(riid, __uuidof(IAccessible))) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count != nullptr) *count = 0;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

protected:
    AccessibleObject() = default;
    virtual ~AccessibleObject() = default;

private:
    LONG refs_ = 1;
};

} // namespace zelvaro

// A standard control named for screen readers: the name it answers with, a
// second name replacing the first, and the control left a Unicode window.
#include "support/accessible_name_win32.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>

namespace zelvaro {
namespace {

class AccessibleNameTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        edit = CreateWindowExW(0, L"EDIT", L"750", WS_OVERLAPPED, 0, 0, 100, 20, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(edit, nullptr);
    }
    void TearDown() override {
        if (edit != nullptr) DestroyWindow(edit);
        CoUninitialize();
    }

    std::wstring NameAskedFor() const {
        IAccessible* acc = nullptr;
        if (AccessibleObjectFromWindow(edit, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                       reinterpret_cast<void**>(&acc)) != S_OK)
            return L"(no object)";
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR text = nullptr;
        std::wstring name = acc->get_accName(self, &text) == S_OK && text ? text : L"(no name)";
        SysFreeString(text);
        acc->Release();
        return name;
    }

    HWND edit = nullptr;
};

TEST_F(AccessibleNameTest, TheControlAnswersWithItsName) {
    ASSERT_TRUE(SetAccessibleName(edit, "After"));
    EXPECT_EQ(NameAskedFor(), L"After");
}

TEST_F(AccessibleNameTest, ASecondNameReplacesTheFirstEvenOnceAsked) {
    ASSERT_TRUE(SetAccessibleName(edit, "After"));
    EXPECT_EQ(NameAskedFor(), L"After");
    ASSERT_TRUE(SetAccessibleName(edit, "Delay"));
    EXPECT_EQ(NameAskedFor(), L"Delay");
}

// Text of any script typed into the control reaches it unconverted.
TEST_F(AccessibleNameTest, TheControlStaysAUnicodeWindow) {
    ASSERT_TRUE(IsWindowUnicode(edit));
    ASSERT_TRUE(SetAccessibleName(edit, "After"));
    EXPECT_TRUE(IsWindowUnicode(edit));
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"\u0416\u4e2d"));
    wchar_t text[8] = {};
    SendMessageW(edit, WM_GETTEXT, 8, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"\u0416\u4e2d");
}

} // namespace
} // namespace zelvaro

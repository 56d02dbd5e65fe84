// The COM owner releases each reference it holds exactly once: when it goes,
// when it takes another, and when a call is about to hand it a new one; a
// move hands the reference on without releasing it.
#include "support/com_ptr_win32.h"

#include <gtest/gtest.h>

namespace zelvaro {
namespace {

// An object that counts its references and never deletes itself, so the
// test can read the count after the owners are gone.
class Counted final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    ULONG references = 1; // the one a new object's maker hands out
};

TEST(ComPtr, ReleasesWhatItHoldsOnceWhenItGoesOrTakesAnother) {
    Counted first;
    Counted second;
    {
        ComPtr<Counted> owner(&first);
        EXPECT_EQ(first.references, 1u) << "taking a reference adds none";
        owner.reset(&second);
        EXPECT_EQ(first.references, 0u);
        EXPECT_EQ(second.references, 1u);
    }
    EXPECT_EQ(first.references, 0u);
    EXPECT_EQ(second.references, 0u);
}

TEST(ComPtr, AMoveHandsTheReferenceOnAndTheTargetLetsGoOfItsOwn) {
    Counted moved;
    Counted replaced;
    {
        ComPtr<Counted> source(&moved);
        ComPtr<Counted> target(&replaced);
        target = std::move(source);
        EXPECT_EQ(replaced.references, 0u);
        EXPECT_EQ(moved.references, 1u);
        EXPECT_FALSE(source);
        ComPtr<Counted> constructed(std::move(target));
        EXPECT_EQ(moved.references, 1u);
    }
    EXPECT_EQ(moved.references, 0u);
}

TEST(ComPtr, AnOutParameterReleasesTheOldReferenceFirst) {
    Counted old;
    Counted handedOut;
    {
        ComPtr<Counted> owner(&old);
        void** out = owner.put_void();
        EXPECT_EQ(old.references, 0u);
        *out = static_cast<Counted*>(&handedOut);
        EXPECT_EQ(owner.get(), &handedOut);
    }
    EXPECT_EQ(handedOut.references, 0u);
}

} // namespace
} // namespace zelvaro

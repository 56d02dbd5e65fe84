#include "app/single_instance.h"

#include "unit/support/case_name.h"

#include <gtest/gtest.h>

namespace zelvaro::test {
namespace {

// Answers as the system would in a scripted world and counts the asks.
class FakeInstanceMutex : public InstanceMutex {
public:
    explicit FakeInstanceMutex(MutexAnswer answer) : answer_(answer) {}
    MutexAnswer Create() override {
        ++creates;
        return answer_;
    }
    int creates = 0;

private:
    MutexAnswer answer_;
};

struct InstanceCase {
    const char* name;
    MutexAnswer answer;
    bool anotherCopy;
};

class SingleInstanceTest : public ::testing::TestWithParam<InstanceCase> {};

TEST_P(SingleInstanceTest, TheMutexAnswerTellsWhetherAnotherCopyRuns) {
    FakeInstanceMutex mutex(GetParam().answer);
    EXPECT_EQ(AnotherCopyRuns(mutex), GetParam().anotherCopy);
    EXPECT_EQ(mutex.creates, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SingleInstanceTest,
    ::testing::Values(InstanceCase{"first_copy", MutexAnswer::Created, false},
                      InstanceCase{"mutex_found", MutexAnswer::AlreadyExists, true},
                      InstanceCase{"elevated_copy_denies_access", MutexAnswer::AccessDenied, true},
                      InstanceCase{"no_mutex_at_all", MutexAnswer::Failed, false}),
    CaseName);

} // namespace
} // namespace zelvaro::test

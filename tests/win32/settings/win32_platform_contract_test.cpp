#include "contract/settings/platform_contract.h"
#include "settings/settings_platform_win32.h"

namespace zelvaro::test {
namespace {

INSTANTIATE_TEST_SUITE_P(WindowsProfileRoutines, SettingsPlatformContract,
                         ::testing::Values(PlatformMaker{
                             "Win32", [] { return std::make_unique<Win32SettingsPlatform>(); }}),
                         PlatformName);

} // namespace
} // namespace zelvaro::test

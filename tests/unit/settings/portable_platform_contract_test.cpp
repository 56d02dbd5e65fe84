#include "contract/settings/platform_contract.h"
#include "settings/portable_platform.h"

namespace zelvaro::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    PortableIniFile, SettingsPlatformContract,
    ::testing::Values(PlatformMaker{
        "Portable", [] { return std::make_unique<PortableSettingsPlatform>("zelvaro.exe"); }}),
    PlatformName);

} // namespace
} // namespace zelvaro::test

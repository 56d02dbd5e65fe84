// The Linux settings platform keeps the contract every settings platform
// keeps: its own whole-file copy and the portable INI file under it.
#include "contract/settings/platform_contract.h"
#include "settings/settings_platform_linux.h"

namespace zelvaro::test {
namespace {

INSTANTIATE_TEST_SUITE_P(LinuxFiles, SettingsPlatformContract,
                         ::testing::Values(PlatformMaker{
                             "Linux",
                             [] {
                                 // Folders of its own that the contract never
                                 // reaches: it names every path itself.
                                 return std::make_unique<LinuxSettingsPlatform>(
                                     LinuxFolders{"/nonexistent/config", "/nonexistent/run"});
                             }}),
                         PlatformName);

} // namespace
} // namespace zelvaro::test

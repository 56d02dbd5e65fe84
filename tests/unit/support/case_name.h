// Table cases of the parameterised tests carry a name made of [A-Za-z0-9_],
// under which GoogleTest and CTest list each case.
#pragma once

#include <string>

namespace zelvaro::test {

inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

} // namespace zelvaro::test

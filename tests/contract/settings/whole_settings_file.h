// What the killed-writer tests accept as a whole settings file: the section
// and the six keys in the order the writer first wrote them, each with a
// decimal value, and the values from six writes in a row, so the file is one
// state of the working copy rather than a mixture of two.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <regex>
#include <set>
#include <string>

namespace zelvaro::test {

inline constexpr std::array<const char*, 6> kSettingKeys = {"CHK0", "CHK1",  "CHK2",
                                                            "CHK3", "SPEED", "AUTOcLICKTIME"};

// The latest write the file shows, or -1 when the file is not whole.
inline long LatestWriteInFile(const std::string& bytes) {
    static const std::regex shape("\\[Settings\\]\r\nCHK0=(\\d+)\r\nCHK1=(\\d+)\r\nCHK2=(\\d+)\r\n"
                                  "CHK3=(\\d+)\r\nSPEED=(\\d+)\r\nAUTOcLICKTIME=(\\d+)\r\n");
    std::smatch match;
    if (!std::regex_match(bytes, match, shape)) return -1;
    std::array<long, 6> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = std::stol(match[i + 1].str());
        // The writer gives key i the values i, i + 6, i + 12, ...
        if (values[i] % 6 != static_cast<long>(i)) return -1;
    }
    auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *high - *low == 5 ? *high : -1;
}

// Checks that the kills landed on many different writes (kills that all hit
// the same few would prove little) and reports what the runs showed.
inline void ReportKills(int runs, const std::set<long>& latestSeen, int cutDuringACopy) {
    EXPECT_GE(latestSeen.size(), 10u);
    ::testing::Test::RecordProperty("runs", runs);
    ::testing::Test::RecordProperty("distinct_kill_points", static_cast<int>(latestSeen.size()));
    ::testing::Test::RecordProperty("cut_during_a_copy", cutDuringACopy);
    std::cout << runs << " runs killed, file whole every time; " << cutDuringACopy
              << " kills fell inside a copy; " << latestSeen.size() << " different last writes";
    if (!latestSeen.empty()) std::cout << ", up to " << *latestSeen.rbegin();
    std::cout << '\n';
}

} // namespace zelvaro::test

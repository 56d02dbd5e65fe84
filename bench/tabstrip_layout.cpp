// How long one layout of the strip takes with 4 and with 100 tabs. Setting
// TH runs exactly one LayoutTabs.
#include "tabstrip/tab.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class FixedMeasurer : public zelvaro::TextMeasurer {
public:
    zelvaro::TextSize Measure(std::string_view text, const zelvaro::FontSpec& font) override {
        return {static_cast<double>(text.size()) * (font.bold ? 105 : 90), 195};
    }
};

void LayoutTabs(benchmark::State& state) {
    FixedMeasurer measurer;
    zelvaro::Tab tab(measurer);
    tab.Resize(80000, 4000);
    for (int64_t i = 0; i < state.range(0); ++i)
        tab.AddTab("Tab caption " + std::to_string(i));
    tab.ActiveTab(2);
    for (auto _ : state) {
        tab.TH(300);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(LayoutTabs)->Arg(4)->Arg(100);

} // namespace

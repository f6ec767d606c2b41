// Frame-time percentiles from the fixed histogram agree with the exact nearest-rank
// answer to within its 1% bins, whatever the spread, and edge samples stay sane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "time_histogram.h"

namespace {

double exactPercentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(std::llround(p / 100.0 * static_cast<double>(v.size() - 1)))];
}

struct Spread {
  const char* name;
  double (*sample)(int i);
};

TEST(TimeHistogram, PercentilesWithinOnePercentOfTheExactAnswer) {
  const Spread spreads[] = {
      {"uniform 0.01-10 ms", [](int i) { return 0.01 + 10.0 * ((i * 7919) % 10007) / 10007.0; }},
      {"mostly fast, rare spikes", [](int i) { return i % 97 == 0 ? 33.0 + i % 5 : 0.12 + 0.001 * (i % 13); }},
      {"one value", [](int) { return 4.0; }},
  };
  for (const Spread& s : spreads) {
    gr::app::TimeHistogram h;
    std::vector<double> all;
    for (int i = 0; i < 20000; ++i) {
      all.push_back(s.sample(i));
      h.add(all.back());
    }
    EXPECT_EQ(h.count(), all.size()) << s.name;
    for (double p : {0.0, 50.0, 90.0, 99.0, 100.0}) {
      const double exact = exactPercentile(all, p);
      EXPECT_NEAR(h.percentile(p), exact, exact * 0.01) << s.name << " p" << p;
    }
  }
}

TEST(TimeHistogram, EmptyZeroHugeAndNotANumber) {
  gr::app::TimeHistogram h;
  EXPECT_EQ(h.percentile(50.0), 0.0);
  h.add(0.0);
  h.add(-1.0);  // a clock that stepped back
  h.add(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(h.count(), 2u);
  EXPECT_EQ(h.percentile(100.0), 0.0);
  h.add(1e9);  // beyond the last bin: counted there, read back as the largest seen
  EXPECT_EQ(h.percentile(100.0), 1e9);
}

}  // namespace

// time_histogram.cpp -- log-scale bins and the nearest-rank lookup.
#include "time_histogram.h"

#include <algorithm>
#include <cmath>

namespace gr::app {

namespace {

std::size_t binOf(double ms, std::size_t bins, double lowest, double ratio) {
  if (!(ms > lowest)) return 0;  // also NaN
  const double index = std::floor(std::log(ms / lowest) / std::log(ratio)) + 1.0;
  return static_cast<std::size_t>(std::min(index, static_cast<double>(bins - 1)));
}

}  // namespace

void TimeHistogram::add(double ms) {
  if (std::isnan(ms)) return;
  min_ = count_ == 0 ? ms : std::min(min_, ms);
  max_ = count_ == 0 ? ms : std::max(max_, ms);
  ++bins_[binOf(ms, kBins, kLowestMs, kBinRatio)];
  ++count_;
}

double TimeHistogram::percentile(double p) const {
  if (count_ == 0) return 0.0;
  const double clamped = std::clamp(p, 0.0, 100.0);
  const auto rank = static_cast<std::uint64_t>(std::llround(clamped / 100.0 * static_cast<double>(count_ - 1)));
  std::uint64_t seen = 0;
  for (std::size_t b = 0; b < kBins; ++b) {
    seen += bins_[b];
    if (seen <= rank) continue;
    if (b == 0) return std::max(0.0, min_);
    if (b == kBins - 1) return max_;  // beyond the scale: the largest seen
    // The bin holds (lowest * ratio^(b-1), lowest * ratio^b]: answer its middle.
    const double middle = kLowestMs * std::pow(kBinRatio, static_cast<double>(b) - 0.5);
    return std::clamp(middle, min_, max_);
  }
  return max_;
}

}  // namespace gr::app

#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace eng {

// a + b, stopping at the 32-bit limits instead of wrapping: a balance at its top stays there.
constexpr int32_t addSaturating(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace eng

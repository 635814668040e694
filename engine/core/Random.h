#pragma once
#include <cstdint>
#include <random>

namespace eng {

// One seedable uniform random source for the whole game (--seed N makes runs repeatable).
class Random {
 public:
  // The seed a run starts from unless --seed gives another.
  static constexpr uint64_t kDefaultSeed = 0x486f70ull;

  static void seed(uint64_t s) { engine().seed(s); }
  // Uniform in [0, 1).
  static double value() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine()); }
  // Uniform float in [lo, hi].
  static float range(float lo, float hi) {
    if (hi < lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(engine());
  }
  // Uniform integer in [lo, hi): the upper bound is exclusive, an empty range answers lo.
  static int rangeInt(int lo, int hi) {
    if (hi <= lo + 1) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(engine());
  }

 private:
  static std::mt19937_64& engine() {
    static std::mt19937_64 e{kDefaultSeed};
    return e;
  }
};

}  // namespace eng

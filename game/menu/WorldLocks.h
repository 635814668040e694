#pragma once

namespace game {

// Which worlds of the world map are bought and which open, from the saved keys "buymap2" ..
// "buymap4" and "levelunlock" (the first level of the world bought last: 21, 41 or 61).
struct WorldLocks {
  // The first level of world 2, 3 or 4 (21, 41, 61); the price of world w in gems.
  static int firstLevel(int world);
  static int price(int world);
  // "buymap"+w is 1. World 1 is always bought.
  static bool bought(int world);
  // "levelunlock", or, when the stored value is no level at all (below 0 or past the last level),
  // the first level of the highest world bought, with a log line; the stored value is kept.
  static int levelUnlock();
  // World 1 always opens; world w opens once "levelunlock" reaches 20(w - 1), and a bought world
  // opens whatever a later purchase of a lower world left in "levelunlock".
  static bool opens(int world);
  // The world a level number belongs to, 1 for a number outside the levels (with a log line).
  static int worldOfStoredLevel(int level);
};

}  // namespace game

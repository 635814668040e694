#pragma once
#include <string>

namespace eng {
class SettingsStore;
}

namespace game {

// The numbers of a finished level: the flag bonus, the stars and the gem gifts.
namespace LevelScore {

// Points for touching the goal flag at height h on its pole.
int FlagBonus(float h);
// Stars of score S against the level's reference score M: 1, 2 or 3.
int Stars(int score, int maxScore);
// Gems for finishing a level of its world (not paid on a trial play).
int WorldGemGift(int level);
// Gems for the level's place within its ten (paid on a trial play too).
int PositionGemGift(int level);
// The level-finish panel's gem total while it counts up.
std::string CountUpText(int counter);

// A stored number that may hold text (a damaged or hand-edited save): the text is kept aside under
// "<key>.unreadable" and the value reads 0, as if absent.
int ReadStoredNumber(eng::SettingsStore& prefs, const std::string& key);

}  // namespace LevelScore
}  // namespace game

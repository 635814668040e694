#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

// One level of a world's level view: its number (or a castle on castle levels) and the stars of its
// best result when playable, the locked look otherwise. Pressing a playable one starts the level.
class LevelButton : public eng::Behaviour {
 public:
  eng::Ref<eng::Entity> textObject;   // the number label
  eng::Ref<eng::Entity> castleImage;  // shown instead of the number on castle levels
  eng::Ref<eng::Entity> stars;
  std::vector<std::string> starsSprites;  // one, two and three stars
  std::string lockedSprite;
  std::string unlock;  // the playable look
  std::string castleSprite;
  bool locked = true;
  int lvl = 0;

  void InitButton(int level, eng::Vec2 position);
  // Makes the button playable whatever the saved keys say (a world's first level once bought).
  void Unlock();
  void LoadLevel();

  // The number shown, "" when hidden.
  std::string shownNumber() const;
  // Stars shown: 0 to 3.
  int shownStars() const;

 private:
  void showStoredStars();
};

}  // namespace game

#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

class StartGame;

// The level view of one world: its backdrop and twenty level buttons, five to a row, with buttons
// to the neighbouring worlds and back to the world map.
class LevelSelectWorldView : public eng::Behaviour {
 public:
  std::string buttonPrefab = "LevelButton";
  std::vector<std::string> backgroundSprites;  // one backdrop per world
  eng::Ref<eng::Entity> BackgroundObject;
  eng::Ref<eng::Entity> prevButton, nextButton;
  eng::Ref<eng::Entity> transform;  // the grid that holds the buttons
  eng::Ref<eng::Entity> title;      // "World" and the world's number
  eng::Ref<StartGame> menu;

  static constexpr int kColumns = 5, kRows = 4;
  static constexpr float kSlideDistance = 800;
  static constexpr double kSlideSeconds = 0.4;

  void Init(int index);
  void NextWorld();
  void PrevWorld();
  void Closemap();
  void ApplySlide(float position);
  void enableCanSlideWorlds();

  int index() const { return index_; }
  // Where the grid puts the button of a row and column (its local position under `transform`).
  static eng::Vec2 cellPosition(int row, int column);

 private:
  int index_ = 0;
  int slideTarget_ = 0;  // the world that comes in when the slide ends
  void InitButtons();
  void slide(int direction);
};

}  // namespace game

#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Entity;
class Scene;
}  // namespace eng

namespace game {

class EnemyControllerBase;
class EnemyKindFields;

// Climbs its thread up to near the top of the view and back down, over and over, until it loses a
// life: then the thread goes, and the spider drops and walks on as a plain walker.
class EnemySpider : public eng::Behaviour {
 public:
  float delay = 3;
  eng::Ref<eng::Entity> spiderWeb;
  float time = 2;
  bool started = false;
  EnemyControllerBase* baseScript = nullptr;
  float initY = 0;
  float moveTo = 0;
  float delayInit = 0;
  bool disabledWeb = false;

  // Enough thread for a spider hanging low in the view to reach past its top.
  static constexpr int kWebPieces = 16;
  // How wide a shot finds the thread.
  static constexpr float kThreadWidth = 0.3f;

  // The values a template file may set.
  void readFields(EnemyKindFields& f);
  // The thread: a column of web pieces from the spider up past the top of the view.
  void buildParts(eng::Scene& scene);
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void moveUp();
  void moveDown();

 private:
  void drop();
};

}  // namespace game

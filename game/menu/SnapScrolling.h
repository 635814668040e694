#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class UiScrollView;
}

namespace game {

// Snap-to-page scrolling for a scroll view: creates `panCount` pages side by side in its content,
// and whenever the content is let go and slow it glides to the nearest page, which grows while the
// others shrink.
class SnapScrolling : public eng::Behaviour {
 public:
  int panCount = 1;
  int panOffset = 0;  // gap between pages
  float snapSpeed = 0, scaleOffset = 0, scaleSpeed = 0;
  std::string panPrefab;  // page template
  eng::Ref<eng::UiScrollView> scrollRect;
  std::vector<eng::Ref<eng::Entity>> instPans;
  std::vector<eng::Vec2> pansPos;  // content offset at which each page is centred
  std::vector<eng::Vec2> pansScale;
  eng::Ref<eng::Entity> contentRect;
  eng::Vec2 contentVector;
  int selectedPanID = 0;
  bool isScrolling = false;

  void Start() override;
  void FixedUpdate() override;
  void Scrolling(bool scroll);
};

}  // namespace game

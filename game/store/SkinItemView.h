#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

struct SkinObject;

// One item of the simple skin list: the skin's picture, and either its buy control or the text
// saying it is chosen. Tapping a bought skin chooses it.
class SkinItemView : public eng::Behaviour {
 public:
  SkinObject* skin = nullptr;  // the data asset, owned by whoever built the list
  eng::Ref<eng::Entity> avatar;
  eng::Ref<eng::Entity> Buy;
  eng::Ref<eng::Entity> txtSelected;
  std::string selected, unselected;  // sprites

  void OnEnable() override;
  void Onlick();
};

}  // namespace game

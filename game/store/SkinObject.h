#pragma once
#include <string>

namespace game {

// A skin of the simple skin list: a data asset that the list's item views show and choose.
struct SkinObject {
  // Saved key holding the `id` of the skin last chosen in the list.
  static inline const std::string TARVO_USED = "Tarvo_use";

  std::string id;
  bool isbuy = false;
  bool unlock = false;
  std::string avatar;  // sprite name
  bool isuse = false;

  // Chooses the skin when it is unlocked: remembered under "Tarvo_use".
  void Use();
  void Unlock();
};

}  // namespace game

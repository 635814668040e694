#pragma once
#include <string>

namespace game {

// A skin of the simple skin list. Only the key it saves under lives here so far;
// the skin shop adds the asset's fields and operations.
struct SkinObject {
  // Saved key holding the `id` of the skin last chosen in the list.
  static inline const std::string TARVO_USED = "Tarvo_use";
};

}  // namespace game

#pragma once
#include <functional>

namespace game {

using MediaCallback = std::function<void()>;

// What every advert slot offers its callers.
class IMedia {
 public:
  virtual ~IMedia() = default;
  virtual void Initialize() = 0;
  virtual void Show(MediaCallback complete, MediaCallback fail) = 0;
  virtual void Destroy() = 0;
};

}  // namespace game

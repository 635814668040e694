#pragma once
#include <memory>

namespace eng {

// Base of everything a Ref can point at. The shared flag outlives the object and reads false once it
// is gone, so a stale Ref tests empty instead of dangling.
class Object {
 public:
  Object() : alive_(std::make_shared<bool>(true)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { *alive_ = false; }

  const std::shared_ptr<bool>& aliveFlag() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

}  // namespace eng

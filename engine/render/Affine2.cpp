/*
 * Probes transformPoint at three points; subtracting the mapped origin strips the translation from
 * both axes.
 */
#include "engine/render/Affine2.h"

#include "engine/core/Entity.h"

namespace eng {

Affine2 Affine2::of(const Entity& e) {
  Affine2 a;
  a.origin = e.transformPoint({0, 0});
  a.ax = e.transformPoint({1, 0}) - a.origin;
  a.ay = e.transformPoint({0, 1}) - a.origin;
  return a;
}

}  // namespace eng

/*
 * Forwards timed calls, routines and tweens to the managers of the scene. Timed calls and routines
 * are registered with `this` as owner, which is also what the cancel-all calls pass. scene() goes
 * through the entity, so the behaviour must be attached before using these.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Scene.h"

namespace eng {

void Behaviour::scheduleCall(std::string key, double delay, double every, std::function<void()> fn) {
  scene().scheduler().add(this, std::move(key), delay, every, std::move(fn));
}

void Behaviour::cancelCall(const std::string& key) { scene().scheduler().cancel(this, key); }

bool Behaviour::hasCall(const std::string& key) const { return scene().scheduler().has(this, key); }

void Behaviour::cancelInvoke() { scene().scheduler().cancel(this); }

bool Behaviour::isInvoking() const { return scene().scheduler().has(this); }

int Behaviour::startRoutine(Routine routine) { return scene().routines().start(this, std::move(routine)); }

// Picks the routine by id alone; no owner is passed.
void Behaviour::stopRoutine(int id) { scene().routines().stop(id); }

void Behaviour::stopAllRoutines() { scene().routines().stopAll(this); }

TweenManager& Behaviour::tweens() const { return scene().tweens(); }

}  // namespace eng

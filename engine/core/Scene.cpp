/*
 * Takes entities from creation through waking, starting and the per-frame passes to deletion at
 * the end of the frame. One list owns the entities; the behaviour list holds plain pointers, and
 * each behaviour remembers its index there. Awake comes first and Start follows in startPending,
 * so no behaviour gets an update call before its Start. An immediate destroy only marks and
 * queues, which keeps pointers usable until endOfFrame runs the last hooks, cancels pending work
 * and frees the memory.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Time.h"

namespace eng {

Scene::Scene(std::string name, Engine* engine, TemplateRegistry* templates)
    : name_(std::move(name)), engine_(engine), templates_(templates) {}

Scene::~Scene() {
  // Tear down like a frame end that destroys everything: OnDisable/OnDestroy run while every
  // entity still exists, then the memory goes.
  tearingDown_ = true;
  std::vector<Entity*> all;
  // Starting from the roots reaches each child through its parent, so no entity is listed twice.
  for (auto& e : entities_)
    if (!e->parent()) collectSubtree(e.get(), all);
  for (Entity* e : all) {
    e->destroyRequested_ = true;
    for (auto& c : e->components_) c->syncLive();
  }
  for (Entity* e : all)
    for (auto& c : e->components_)
      if (c->awake_) c->OnDestroy();
  for (Entity* e : all)
    for (auto& s : systems_) s->onEntityDestroyed(*e);
  // Routines and timed calls go while the entities still exist, because destroying them can run
  // destructors of whatever they hold.
  routines_ = RoutineRunner{};
  scheduler_ = Scheduler{};
  behaviours_.clear();
  entities_.clear();
  systems_.clear();
}

Entity* Scene::createEntity(const std::string& name, Entity* parent) {
  entities_.push_back(std::make_unique<Entity>(*this, name, nextId_++));
  ++structureVersion_;
  Entity* e = entities_.back().get();
  // The local transform is kept. Nothing wakes here, as the entity is not yet marked spawned.
  if (parent) e->setParent(parent, false);
  unspawned_.push_back(e);
  return e;
}

Entity* Scene::instantiate(const std::string& templateName, Vec3 position, Entity* parent) {
  const TemplateRegistry::Factory* f = templates_ ? templates_->find(templateName) : nullptr;
  if (!f) {
    logLine("instantiate: no template named " + templateName);
    return nullptr;
  }
  Entity* e = (*f)(*this);
  if (!e) return nullptr;
  if (parent) e->setParent(parent, false);
  // The position is in world space, so the parent must be set first for it to be converted. Waking
  // comes last, so Awake sees the final place.
  e->setPosition(position);
  awaken(e);
  return e;
}

void Scene::awaken(Entity* e) {
  if (!e) return;
  // Set even when the entity is inactive, so that a later activation knows it still has to be
  // woken.
  e->spawned_ = true;
  if (e->activeInHierarchy()) {
    e->awake_ = true;
    // Index loop: Awake may add components to this entity.
    for (size_t i = 0; i < e->components_.size(); ++i) {
      Component* c = e->components_[i].get();
      if (!c->awake_) {
        // Marked before the call, so waking the entity again from inside Awake does not repeat it.
        // Components added by Awake are woken by attach and skipped here.
        c->awake_ = true;
        c->Awake();
      }
    }
    // A second loop, so the components present at the start have all had Awake before any of them
    // is synced here.
    for (size_t i = 0; i < e->components_.size(); ++i) e->components_[i]->syncLive();
  }
  for (size_t i = 0; i < e->children_.size(); ++i) awaken(e->children_[i]);
}

void Scene::destroy(Entity* e, double delay) {
  if (!e || e->destroyRequested_) return;
  if (delay > 0) {
    // A delayed entity is not marked yet, so finds still return it. With delay 2 at time 10 it is
    // queued by the first endOfFrame at time 12 or later.
    delayedDestroys_.emplace_back(e, Time::time() + delay);
    return;
  }
  e->destroyRequested_ = true;
  destroyQueue_.push_back(e);
}

Entity* Scene::find(const std::string& name) const {
  // Entities stay in creation order, so the oldest active match wins.
  for (auto& e : entities_)
    if (e->name == name && !e->destroyRequested_ && e->activeInHierarchy()) return e.get();
  return nullptr;
}

Entity* Scene::findWithTag(const std::string& tag) const {
  for (auto& e : entities_)
    if (e->tag == tag && !e->destroyRequested_ && e->activeInHierarchy()) return e.get();
  return nullptr;
}

std::vector<Entity*> Scene::findAllWithTag(const std::string& tag) const {
  std::vector<Entity*> out;
  for (auto& e : entities_)
    if (e->tag == tag && !e->destroyRequested_ && e->activeInHierarchy()) out.push_back(e.get());
  return out;
}

void Scene::registerComponent(Component* c) {
  ++structureVersion_;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    // The index lets destroyNow clear this slot without a search.
    b->slot_ = behaviours_.size();
    behaviours_.push_back(b);
  }
}

void Scene::startPending() {
  if (!unspawned_.empty()) {
    // Entities built by code and never woken explicitly wake here, before anything runs on them.
    auto pending = std::move(unspawned_);
    unspawned_.clear();
    for (Entity* e : pending)
      if (!e->spawned_ && !e->parent()) awaken(e);
  }
  // The size is read anew each round, so behaviours added by a Start can start in this same pass.
  // One that is disabled now is tried again on later calls.
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour* b = behaviours_[i];
    if (b && !b->started_ && b->awake_ && b->isActiveAndEnabled() && !b->entity().destroyRequested_) {
      b->started_ = true;
      b->Start();
    }
  }
}

void Scene::fixedUpdate(double dt) {
  startPending();
  // The count is fixed and slots are read by index, so FixedUpdate may add behaviours, and even
  // make the vector reallocate, without them joining this pass.
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) b->FixedUpdate();
  }
  for (auto& s : systems_) s->fixedStep(dt);
}

void Scene::update(double scaledDt, double unscaledDt) {
  startPending();
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) b->Update();
  }
  // Timed calls, routines and tweens follow the behaviours, so they act on what Update left
  // behind, and systems see the result of all of them.
  scheduler_.tick();
  routines_.tick();
  tweens_.tick(scaledDt, unscaledDt);
  for (auto& s : systems_) s->update();
}

void Scene::lateUpdate() {
  // There is no startPending here, so a behaviour added during update gets no LateUpdate until a
  // later pass has started it.
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
  }
  for (auto& s : systems_) s->lateUpdate();
}

void Scene::collectSubtree(Entity* e, std::vector<Entity*>& out) {
  // Children first, so a parent is deleted after everything below it.
  for (Entity* ch : e->children_) collectSubtree(ch, out);
  out.push_back(e);
}

void Scene::endOfFrame() {
  const double now = Time::time();
  for (size_t i = 0; i < delayedDestroys_.size();) {
    if (delayedDestroys_[i].second <= now) {
      Entity* e = delayedDestroys_[i].first;
      // The next entry moves into slot i, so the index does not advance.
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      destroy(e);
    } else {
      ++i;
    }
  }
  // OnDestroy may destroy more; keep going until the queue is empty.
  while (!destroyQueue_.empty()) {
    // Requests made by OnDestroy go into the emptied queue and are handled in the next round.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    std::vector<Entity*> doomed;
    for (Entity* e : queue) collectSubtree(e, doomed);
    // Queuing a parent and then its child collects child, parent, child. Sorting by address brings
    // duplicates together for unique, and the binary searches below need that order.
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    // Hooks run for the whole batch before any memory goes, so an OnDestroy can still reach the
    // other entities in it.
    for (Entity* e : doomed) destroyNow(e);
    std::vector<Entity*> gone(doomed);
    // Delete: detach from surviving parents, drop pending work, free.
    for (Entity* e : gone) {
      if (e->parent_ && !e->parent_->destroyRequested_) {
        auto& sib = e->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), e), sib.end());
      }
    }
    // These lists hold plain pointers, so entries for the batch must leave before the entities are
    // freed.
    delayedDestroys_.erase(
        std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                       [&](auto& d) { return std::binary_search(gone.begin(), gone.end(), d.first); }),
        delayedDestroys_.end());
    unspawned_.erase(
        std::remove_if(unspawned_.begin(), unspawned_.end(),
                       [&](Entity* e) { return std::binary_search(gone.begin(), gone.end(), e); }),
        unspawned_.end());
    ++structureVersion_;
    entities_.erase(std::remove_if(entities_.begin(), entities_.end(),
                                   [&](const std::unique_ptr<Entity>& e) {
                                     return std::binary_search(gone.begin(), gone.end(), e.get());
                                   }),
                    entities_.end());
  }
  if (std::find(behaviours_.begin(), behaviours_.end(), nullptr) != behaviours_.end()) {
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    // Removing empty slots shifts the rest: in {A, null, C}, C moves from 2 to 1 and its stored
    // index must follow. It waits until here because the passes walk by index.
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
  }
}

void Scene::destroyNow(Entity* e) {
  // Children reach this point unmarked, since destroy marks just the entity it was given.
  e->destroyRequested_ = true;
  for (auto& c : e->components_) c->syncLive();
  for (auto& c : e->components_)
    if (c->awake_) c->OnDestroy();
  for (auto& c : e->components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      // Cancelled after the OnDestroy calls, so timed calls and routines they started for this
      // behaviour are dropped too.
      scheduler_.cancel(b);
      routines_.stopAll(b);
      // Emptied rather than erased, which keeps the indices of the other behaviours valid.
      if (b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) behaviours_[b->slot_] = nullptr;
    }
  }
  tweens_.stopAll(e);
  for (auto& s : systems_) s->onEntityDestroyed(*e);
}

void Scene::render(double alpha) {
  // Systems draw in the order they were added.
  for (auto& s : systems_) s->render(alpha);
}

}  // namespace eng

/*
 * Lets a search drive the game by commands and read back what came of them. A command sets the
 * wanted keys, runs App frames one at a time, and ends with describe filling an Outcome from the
 * hub, the player and the scene. Keys reach the input through the liveInput hook of PlayTools, so
 * they arrive at the same point of the frame as a script's events. Call facts before play, because
 * it decides whether beating the bosses ends the level.
 */
#include "app/bot/BotGame.h"

#include <SDL.h>

#include <cmath>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/SettingsStore.h"
#include "game/entities/enemies/EnemyControllerBase.h"
#include "game/level/GameManager.h"
#include "game/menu/StaticStrings.h"
#include "game/player/PlayerController.h"
#include "game/ui/GameMenusController.h"

namespace bot {

namespace {

constexpr SDL_Scancode kScancodes[kKeyCount] = {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN,
                                                SDL_SCANCODE_SPACE, SDL_SCANCODE_Z};

// How far to each side of the player moving things count as part of the state.
constexpr float kNearby = 24;
// The longest pipe ride or bonus-area passage the bot waits out, in frames.
constexpr int kLongestScriptedMove = 600;

// The result depends on the order of the calls, so sceneHash matches only when entities are
// visited in the same order.
uint64_t mix(uint64_t h, int64_t v) {
  h ^= static_cast<uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

}  // namespace

// The hook keeps a pointer to this object, so it must stay at its address and outlive the last
// frame the App plays.
BotGame::BotGame(App& app, int level) : app_(app), level_(level) {
  app_.playTools().liveInput = [this](long) { applyKeys(); };
}

// Sends only the changes. With held_ 00011 and want_ 00110, bit 0 is released, bit 2 is pressed,
// and bit 1 stays down without a new press.
void BotGame::applyKeys() {
  eng::Input& input = eng::Input::instance();
  // Releases first, then presses, each in key order: the script writer lists them the same way.
  for (int k = 0; k < kKeyCount; ++k)
    if ((held_ & ~want_) & (1u << k)) input.releaseKey(kScancodes[k]);
  for (int k = 0; k < kKeyCount; ++k)
    if ((want_ & ~held_) & (1u << k)) input.pressKey(kScancodes[k]);
  held_ = want_;
}

// Without a player, `started` stays false and the start position zero, which lets a caller poll
// this until the level is ready.
BotGame::Facts BotGame::facts() const {
  Facts f;
  const game::GameManager& g = game::GameManager::Instance();
  f.mapWidth = g.mapWidth;
  if (const game::PlayerController* p = g.playerController.get()) {
    const eng::Vec3 pos = p->entity().position();
    f.started = g.gameStarted;
    f.startX = pos.x;
    f.startY = pos.y;
  }
  const eng::Scene* scene = app_.engine().scene();
  if (!scene) return f;
  if (const eng::Entity* flag = scene->findWithTag("FinishFlag")) {
    f.hasGoal = true;
    f.goalX = flag->position().x;
    f.goalY = flag->position().y;
  }
  const eng::Entity* exit = scene->findWithTag("BonusExit");
  if (exit && scene->findWithTag("BonusEnter")) {
    f.hasBonusArea = true;
    f.bonusAreaX = g.bonusMapPosition;
    f.bonusExitX = exit->position().x;
    f.bonusReturnX = g.bonusSpawnPosition.x;
  }
  Outcome o;
  readBosses(o);
  f.hasBoss = o.bossLives > 0;
  // With a goal flag present, beating the boss does not end the run.
  bossLevel_ = f.hasBoss && !f.hasGoal;
  return f;
}

bool BotGame::resultShows() const {
  const game::GameMenusController* menus = game::GameManager::Instance().gameMenusController.get();
  return menus && menus->LevelFinishGUI && menus->LevelFinishGUI->activeInHierarchy();
}

// Fingerprints what moves near the player so that similar states compare equal. The player is left
// out because describe reports its values separately.
uint64_t BotGame::sceneHash(float px) const {
  uint64_t h = 1469598103934665603ull;
  const eng::Scene* scene = app_.engine().scene();
  if (!scene) return h;
  scene->forEachEntity([&](const eng::Entity& e) {
    if (e.destroyRequested()) return;
    const eng::Rigidbody* body = e.getComponent<eng::Rigidbody>();
    const bool moving = body && !(body->bodyType() == eng::Rigidbody::BodyType::Static);
    // Enemies count even with a static body or none at all.
    if (!moving && e.tag != "Enemy") return;
    if (e.tag == "Player") return;
    const eng::Vec3 p = e.position();
    if (std::fabs(p.x - px) > kNearby) return;
    h = mix(h, static_cast<int64_t>(e.id()));
    h = mix(h, e.activeInHierarchy() ? 1 : 0);
    // Positions are rounded to half units: 2.9 and 3.2 both give 6, while 3.3 gives 7.
    h = mix(h, std::lround(p.x * 2));
    h = mix(h, std::lround(p.y * 2));
  });
  return h;
}

// Adds to bossLives instead of setting it, so `out` must come in with zero there. With several
// bosses alive, bossX is that of the one nearest the player.
void BotGame::readBosses(Outcome& out) const {
  const eng::Scene* scene = app_.engine().scene();
  const game::PlayerController* p = game::GameManager::Instance().playerController.get();
  const float px = p ? p->entity().position().x : 0;
  float nearest = -1;
  if (scene)
    scene->forEachEntity([&](const eng::Entity& e) {
      const game::EnemyControllerBase* enemy = e.getComponent<game::EnemyControllerBase>();
      if (!enemy || !enemy->isBoss || enemy->isDead() || e.destroyRequested()) return;
      out.bossLives += enemy->lifes;
      const float d = std::fabs(e.position().x - px);
      if (nearest < 0 || d < nearest) {
        nearest = d;
        out.bossX = e.position().x;
      }
    });
}

// A sum of zero also fits a level that never had a boss, hence the test of bossLevel_ first.
bool BotGame::bossBeaten() const {
  if (!bossLevel_) return false;
  Outcome o;
  readBosses(o);
  return o.bossLives == 0;
}

void BotGame::describe(Outcome& out) const {
  const game::GameManager& g = game::GameManager::Instance();
  const game::PlayerController* p = g.playerController.get();
  out.levelFrame = app_.playTools().frame();
  out.score = g.score;
  out.result = resultShows();
  out.finishFrame = finishFrame_;
  out.stars = eng::SettingsStore::instance().getInt(game::StaticStrings::PrefsStars + std::to_string(level_));
  // With the player gone, the result panel decides between finished and dead; the remaining fields
  // keep what the caller put in them.
  if (!p) {
    out.dead = !out.result;
    out.finished = out.result;
    return;
  }
  const eng::Vec3 pos = p->entity().position();
  out.x = pos.x;
  out.y = pos.y;
  out.vx = p->GetXVelocity();
  out.vy = p->GetYVelocity();
  out.dead = p->isDead;
  // Once finishFrame_ is set the run stays finished, whatever the player's own flag says later.
  out.finished = p->levelFinished || out.result || finishFrame_ >= 0;
  out.grounded = p->feetContact > 0;
  out.swimming = p->isSwimming;
  out.entering = p->isEnteringBonus;
  out.canShot = p->canShot;
  out.lifes = p->lifes;
  out.scene = sceneHash(pos.x);
  int enemies = 0;
  if (const eng::Scene* scene = app_.engine().scene())
    scene->forEachEntity([&](const eng::Entity& e) {
      if (e.tag == "Enemy" && !e.destroyRequested() && e.activeInHierarchy()) ++enemies;
    });
  out.enemies = enemies;
  readBosses(out);
}

// Runs one of three kinds of command. ToResult presses nothing and counts in hundreds, so 3 allows
// up to 300 frames, ending early when the result panel shows. Replay takes its keys from `path`,
// which must hold pathFrames entries; otherwise they come from the command itself. The latter two
// stop at death or at the finish.
void BotGame::play(const Command& command, const uint8_t* path, Outcome& out) {
  const bool toResult = command.kind == Command::Kind::ToResult;
  const bool replay = command.kind == Command::Kind::Replay;
  const long frames = toResult ? command.frames * 100L : replay ? long(command.pathFrames) : command.frames;
  int played = 0;
  for (; played < frames; ++played) {
    want_ = toResult ? 0 : replay ? path[played] : command.keys[played];
    if (!app_.frame()) break;
    // Fetched again after each frame, since the frame may have removed the player.
    const game::PlayerController* p = game::GameManager::Instance().playerController.get();
    if (finishFrame_ < 0 && ((p && p->levelFinished) || resultShows() || bossBeaten()))
      finishFrame_ = app_.playTools().frame();
    if (toResult ? resultShows() : (!p || p->isDead || finishFrame_ >= 0)) {
      // The break skips the loop's own increment, yet this frame was played and has to count.
      ++played;
      break;
    }
  }
  // A scripted move (a pipe, the way into or out of a bonus area) is waited out in one go, keys
  // let go: no key changes anything meanwhile, and the search need not take it step by step.
  for (int waited = 0; !toResult && waited < kLongestScriptedMove; ++waited) {
    const game::PlayerController* p = game::GameManager::Instance().playerController.get();
    if (!p || !p->isEnteringBonus || p->isDead || p->levelFinished || finishFrame_ >= 0) break;
    want_ = 0;
    if (!app_.frame()) break;
    ++played;
  }
  // Includes the waited frames, so it can exceed the number asked for.
  out.framesPlayed = played;
  describe(out);
}

}  // namespace bot

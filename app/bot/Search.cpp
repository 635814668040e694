#include "app/bot/Search.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <unordered_map>
#include <utility>

#include "app/bot/Macros.h"

namespace bot {

namespace {

// Top running speed in units per level frame (18 units/s at 60 frames/s).
constexpr double kTopSpeed = 18.0 / 60.0;
// What a lost power level costs, in frames: worth a detour, not worth giving up.
constexpr double kHitCost = 400;
// What each earlier visit to a stretch of the level adds, in frames.
constexpr double kVisitCost = 12;
// What each life a boss has left weighs, in units of distance.
constexpr double kUnitsPerBossLife = 30;
// How much later each further macro of a node is tried than the one before, in frames.
constexpr double kSiblingStep = 3;
// Entries played side by side in one round of the search.
constexpr int kRound = 4;
// The generation of copies from which a node is made again from the start (see rebase).
constexpr int kRebaseAt = 10;

uint64_t mix(uint64_t h, int64_t v) {
  h ^= static_cast<uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

}  // namespace

Search::Search(NodePool& pool, const BotGame::Facts& facts, const SearchOptions& options)
    : pool_(pool), facts_(facts), opt_(options) {}

double Search::heuristic(const Outcome& o) const {
  if (!facts_.hasGoal && facts_.hasBoss)
    return (std::fabs(o.bossX - o.x) + kUnitsPerBossLife * o.bossLives) / kTopSpeed;
  const double target = facts_.hasGoal ? facts_.goalX : facts_.mapWidth;
  // In the bonus area the way on is its way out, then on from where that leads back.
  if (facts_.hasBonusArea && o.x >= facts_.bonusAreaX)
    return (std::fabs(facts_.bonusExitX - o.x) + std::max(0.0, target - facts_.bonusReturnX)) / kTopSpeed;
  return std::max(0.0, target - o.x) / kTopSpeed;
}

uint64_t Search::stateKey(const Node& n) const {
  const Outcome& o = n.o;
  uint64_t h = 7;
  h = mix(h, std::lround(std::floor(o.x * 2)));
  h = mix(h, std::lround(std::floor(o.y * 2)));
  h = mix(h, std::lround(o.vx / 2));
  h = mix(h, std::lround(o.vy / 4));
  h = mix(h, (o.grounded ? 1 : 0) | (o.swimming ? 2 : 0) | (o.entering ? 4 : 0));
  h = mix(h, n.held & (kSpace | kZ));  // the walk direction shows in the speed
  h = mix(h, o.lifes);
  h = mix(h, o.enemies);
  h = mix(h, o.bossLives);
  h = mix(h, static_cast<int64_t>(o.scene));
  return h;
}

int64_t Search::cellOf(const Outcome& o) const {
  return std::lround(std::floor(o.x)) * 4096 + std::lround(std::floor(o.y / 2));
}

std::vector<uint8_t> Search::keysTo(int index) const {
  std::vector<int> path;
  for (int i = index; i > 0; i = nodes_[i].parent) path.push_back(i);
  std::reverse(path.begin(), path.end());
  std::vector<uint8_t> keys;
  for (int i : path) {
    const Node& n = nodes_[i];
    // Frames past the macro's own waited out a scripted move with no key held.
    for (int k = 0; k < n.o.framesPlayed; ++k) keys.push_back(k < n.command.frames ? n.command.keys[k] : 0);
  }
  return keys;
}

// A copy forked from a copy of a copy gets slower to fork with every generation (the kernel
// chains the books of each mapping through all of them), so a deep node is made again by replaying
// its keys in a fresh copy of the first node. The game is deterministic: it lands in the same state.
void Search::rebase(int index, long& searched) {
  Node& n = nodes_[index];
  const std::vector<uint8_t> keys = keysTo(index);
  if (keys.empty() || keys.size() > static_cast<size_t>(kPathFrames)) return;
  std::copy(keys.begin(), keys.end(), pool_.path());
  Command replay;
  replay.kind = Command::Kind::Replay;
  replay.pathFrames = static_cast<uint32_t>(keys.size());
  const std::vector<int> made = pool_.expand(pool_.root(), {replay});
  if (made.empty()) return;
  const Outcome& o = pool_.outcome(made[0]);
  searched += o.framesPlayed;
  if (o.x != n.o.x || o.y != n.o.y || o.levelFrame != n.o.levelFrame || o.dead) {
    pool_.release(made[0]);  // not the same state after all: keep the old copy
    return;
  }
  pool_.release(n.slot);
  n.slot = made[0];
  n.generation = 1;
}

SearchResult Search::resultFor(int index, const Outcome& final, long extraFrames) const {
  SearchResult r;
  r.finished = final.result || final.finished;
  r.last = final;
  r.keys.assign(static_cast<size_t>(opt_.preludeFrames), uint8_t(0));
  const std::vector<uint8_t> path = keysTo(index);
  r.keys.insert(r.keys.end(), path.begin(), path.end());
  r.keys.insert(r.keys.end(), static_cast<size_t>(extraFrames), uint8_t(0));
  return r;
}

std::vector<Macro> Search::macrosOf(const Node& n, bool isRoot) const {
  MacroChoice choice{n.o.grounded, n.o.swimming, n.o.entering, n.o.canShot, n.held};
  if (isRoot) choice.grounded = false;  // nothing stands on the very first frame
  return macrosFrom(choice);
}

SearchResult Search::finish(int index, long& searched, float furthest, long expansions) {
  const Node& n = nodes_[index];
  // Play on with no key held until the level's result is saved and shows.
  Command rest;
  rest.kind = Command::Kind::ToResult;
  rest.frames = 15;
  const std::vector<int> end = pool_.expand(n.slot, {rest});
  Outcome final = n.o;
  long extra = 0;
  if (!end.empty()) {
    final = pool_.outcome(end[0]);
    extra = final.framesPlayed;
    searched += extra;
    pool_.release(end[0]);
  }
  SearchResult res = resultFor(index, final, extra);
  res.searchedFrames = searched;
  res.expansions = expansions;
  res.furthestX = std::max(furthest, final.x);
  return res;
}

SearchResult Search::run() {
  nodes_.clear();
  Node root;
  root.slot = pool_.root();
  root.g = opt_.preludeFrames;
  root.o.x = facts_.startX;
  root.o.y = facts_.startY;
  root.count = static_cast<int>(macrosOf(root, true).size());
  nodes_.push_back(root);
  int lifesAtStart = -1;  // read from the first children

  // Each entry stands for the next untried macro of a node: (rank, node); first is the best.
  std::set<std::pair<double, int>> open;
  std::unordered_map<uint64_t, long> seen;
  std::unordered_map<int64_t, int> visits;
  open.insert({0.0, 0});
  long searched = 0;
  long expansions = 0;
  float furthest = facts_.startX;
  SearchResult done;
  bool found = false;

  const auto retire = [&](int index) {
    Node& n = nodes_[index];
    if (index != 0) pool_.release(n.slot);
    n.slot = -1;
  };

  while (!open.empty() && searched < opt_.budgetFrames && !found) {
    // A round: the best few entries, played side by side, their results taken in the order picked.
    std::vector<std::pair<int, int>> picks;  // (node, macro)
    while (!open.empty() && static_cast<int>(picks.size()) < kRound) {
      const int index = open.begin()->second;
      open.erase(open.begin());
      Node& n = nodes_[index];
      picks.push_back({index, n.next++});
      if (n.next < n.count) open.insert({n.f + kSiblingStep * n.next, index});
    }
    std::vector<int> parents;
    for (const auto& [index, k] : picks)
      if (std::find(parents.begin(), parents.end(), index) == parents.end()) parents.push_back(index);
    for (int index : parents) {
      if (nodes_[index].generation >= kRebaseAt) rebase(index, searched);
      const Node parent = nodes_[index];
      const std::vector<Macro> macros = macrosOf(parent, index == 0);
      std::vector<Command> commands;
      for (const auto& [i, k] : picks)
        if (i == index)
          commands.push_back(
              commandFor(macros[k], parent.held, parent.o.grounded || parent.o.swimming, opt_.macroFrames));
      ++expansions;
      if (index != 0) ++visits[cellOf(parent.o)];
      const std::vector<int> slots = pool_.expand(parent.slot, commands);
      if (parent.next >= parent.count) retire(index);
      for (size_t i = 0; i < slots.size(); ++i) {
        const Outcome& o = pool_.outcome(slots[i]);
        if (o.failed) continue;
        searched += o.framesPlayed;
        Node child;
        child.parent = index;
        child.slot = slots[i];
        child.command = commands[i];
        child.o = o;
        child.g = parent.g + o.framesPlayed;
        child.generation = parent.generation + 1;
        child.held = o.framesPlayed > commands[i].frames ? 0
                     : o.framesPlayed > 0                ? commands[i].keys[o.framesPlayed - 1]
                                                         : parent.held;
        if (o.dead || found) {
          pool_.release(child.slot);
          continue;
        }
        furthest = std::max(furthest, o.x);
        if (lifesAtStart < 0) lifesAtStart = o.lifes;
        nodes_.push_back(child);
        const int at = static_cast<int>(nodes_.size()) - 1;
        if (o.finished) {
          done = finish(at, searched, furthest, expansions);
          found = true;
          retire(at);
          continue;
        }
        const uint64_t key = stateKey(child);
        const auto it = seen.find(key);
        if (it != seen.end() && it->second <= child.g) {
          retire(at);
          continue;
        }
        seen[key] = child.g;
        nodes_[at].key = key;
        const auto v = visits.find(cellOf(o));
        const double hits = std::max(0, lifesAtStart - o.lifes);
        Node& c = nodes_[at];
        c.f = static_cast<double>(c.g) + opt_.weight * heuristic(o) + kHitCost * hits +
              kVisitCost * (v == visits.end() ? 0 : v->second);
        c.count = static_cast<int>(macrosOf(c, false).size());
        open.insert({c.f, at});
      }
    }
    // Keep the copies within bounds: the worst-ranked go first.
    while (pool_.live() > opt_.snapshots && open.size() > 1) {
      const auto worst = std::prev(open.end());
      // A state given up for room may be reached again later.
      const auto it = seen.find(nodes_[worst->second].key);
      if (it != seen.end() && it->second == nodes_[worst->second].g) seen.erase(it);
      retire(worst->second);
      open.erase(worst);
    }
  }
  for (const auto& [r, n] : open) retire(n);
  if (found) return done;
  SearchResult res;
  res.searchedFrames = searched;
  res.expansions = expansions;
  res.furthestX = furthest;
  return res;
}

}  // namespace bot

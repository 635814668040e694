#pragma once
#include <cstdint>
#include <vector>

#include "app/bot/BotGame.h"
#include "app/bot/BotTypes.h"
#include "app/bot/NodePool.h"

namespace bot {

struct Macro;

struct SearchOptions {
  long budgetFrames = 6'000'000;  // simulated frames, all copies together
  int snapshots = 400;            // game copies kept waiting at most
  int macroFrames = 8;
  int preludeFrames = 0;  // level frames played without keys before the search starts
  double weight = 2.0;    // how greedily distance to the goal counts against frames spent
};

struct SearchResult {
  bool finished = false;
  std::vector<uint8_t> keys;  // the keys of every level frame of the run, from frame 0
  Outcome last;               // the game at the end of the run
  long searchedFrames = 0;
  long expansions = 0;
  float furthestX = 0;
};

// Best-first search over input macros from the level's start: a node is a waiting game copy, its
// children the copies that played one macro more. Nodes are ranked by frames spent plus the
// weighted frames still needed to run to the goal at full speed, plus a little for every visit to
// the same stretch of the level, so that a search stuck at a wall spreads out. States that agree
// (place, speed, keys held, power, moving things nearby) are kept once, at their earliest.
// Every decision depends on the simulated games alone, so one map and seed give one run.
class Search {
 public:
  Search(NodePool& pool, const BotGame::Facts& facts, const SearchOptions& options);
  SearchResult run();

 private:
  struct Node {
    int parent = -1;
    int slot = -1;
    long g = 0;  // level frames after this node
    uint8_t held = 0;
    Command command;
    Outcome o;
    double f = 0;
    int next = 0;   // the first of its macros not tried yet
    int count = 0;  // how many macros it has
    int generation = 0;
    uint64_t key = 0;  // copies of copies between the first node and this one
  };

  NodePool& pool_;
  BotGame::Facts facts_;
  SearchOptions opt_;
  std::vector<Node> nodes_;

  double heuristic(const Outcome& o) const;
  uint64_t stateKey(const Node& n) const;
  int64_t cellOf(const Outcome& o) const;
  std::vector<Macro> macrosOf(const Node& n, bool isRoot) const;
  std::vector<uint8_t> keysTo(int nodeIndex) const;
  void rebase(int nodeIndex, long& searched);
  SearchResult finish(int nodeIndex, long& searched, float furthest, long expansions);
  SearchResult resultFor(int nodeIndex, const Outcome& final, long extraFrames) const;
};

}  // namespace bot

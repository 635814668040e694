#pragma once
#include <semaphore.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/bot/BotTypes.h"

namespace bot {

// Snapshots of the whole game as frozen processes. The searching process keeps none of the game's
// state moving: a node is a copy of the game (made with fork()) that waits on a semaphore in
// shared memory; told to, it forks one child per command, and each child plays its command, writes
// what it saw into its slot and waits in turn. A node that is let go of exits. fork() copies pages
// only as they are written, so a node costs the memory its own frames touched.
//
// The game must run on one thread when a node forks (see eng::Worker::keepToOneThread).
class NodePool {
 public:
  static constexpr int kMaxSlots = 8192;
  static constexpr int kMaxChildren = 32;

  // What a child does once forked; it fills `out` from the game it now owns.
  // A Replay command reads its keys from `path`.
  using Player = std::function<void(const Command& command, const uint8_t* path, Outcome& out)>;

  NodePool() = default;
  ~NodePool();  // stop()
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;

  // Forks the first node from the calling process, which then only searches. False with `error`
  // when shared memory or the fork is refused, or when the game still runs more than one thread.
  bool start(Player player, std::string& error);
  int root() const { return root_; }

  // Has node `from` fork one child per command, waits until every child has played, and returns the
  // children's slots in the order of the commands. A child whose fork failed has `failed` set.
  std::vector<int> expand(int from, const std::vector<Command>& commands);
  const Outcome& outcome(int slot) const;
  // The keys a Replay command plays; write them before expand().
  uint8_t* path();
  // The node exits; its slot is free again.
  void release(int slot);
  int live() const { return live_; }
  // Every node exits.
  void stop();

 private:
  struct Slot;
  struct Shared;
  Shared* shared_ = nullptr;
  Player player_;
  std::vector<int> free_;
  std::vector<bool> used_;
  int root_ = -1;
  int live_ = 0;
  pid_t rootPid_ = -1;
  pid_t searcher_ = -1;

  int take();
  [[noreturn]] void serve(int slot);
};

}  // namespace bot

#include "app/bot/NodePool.h"

#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>

namespace bot {

struct NodePool::Slot {
  sem_t wake;
  // 1 from the slot being taken until its process has left; a slot is not given out again before,
  // so that a leaving process never reads the next one's orders.
  std::atomic<int> busy;
  enum class Op : int { Idle, Fork, Exit } op;
  int count;
  int child[kMaxChildren];
  Command command[kMaxChildren];
  Outcome outcome;
};

struct NodePool::Shared {
  sem_t done;  // one post per child that has played (or could not be forked)
  uint8_t path[kPathFrames];
  Slot slots[kMaxSlots];
};

namespace {

int threadsOfThisProcess() {
  std::error_code ec;
  int n = 0;
  for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    ++n;
  return ec ? 1 : n;
}

// Waits for a post; a node whose searcher has gone (killed, crashed) exits instead of waiting for
// ever. The second's timeout only paces that check; it decides nothing in the search.
void waitOrLeave(sem_t& sem, pid_t searcher) {
  for (;;) {
    timespec until{};
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += 1;
    if (sem_timedwait(&sem, &until) == 0) return;
    if (errno == EINTR) continue;
    if (kill(searcher, 0) != 0 && errno == ESRCH) _exit(0);
  }
}

}  // namespace

NodePool::~NodePool() { stop(); }

bool NodePool::start(Player player, std::string& error) {
  if (threadsOfThisProcess() != 1) {
    error = "the game runs more than one thread; its copies could not be made safely";
    return false;
  }
  void* mem = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (mem == MAP_FAILED) {
    error = "no shared memory for the search";
    return false;
  }
  shared_ = static_cast<Shared*>(mem);
  sem_init(&shared_->done, 1, 0);
  for (Slot& s : shared_->slots) {
    sem_init(&s.wake, 1, 0);
    s.busy.store(0);
  }
  player_ = std::move(player);
  used_.assign(kMaxSlots, false);
  free_.clear();
  for (int i = kMaxSlots - 1; i >= 0; --i) free_.push_back(i);
  searcher_ = getpid();
  // Copies that end are reaped by the system: nobody waits for them.
  signal(SIGCHLD, SIG_IGN);
  root_ = take();
  const pid_t pid = fork();
  if (pid < 0) {
    error = "cannot fork the game for the search";
    return false;
  }
  if (pid == 0) serve(root_);
  rootPid_ = pid;
  return true;
}

int NodePool::take() {
  if (free_.empty()) return -1;
  const int s = free_.back();
  free_.pop_back();
  while (shared_->slots[s].busy.load() != 0) sched_yield();
  shared_->slots[s].busy.store(1);
  shared_->slots[s].op = Slot::Op::Idle;
  used_[s] = true;
  ++live_;
  return s;
}

std::vector<int> NodePool::expand(int from, const std::vector<Command>& commands) {
  std::vector<int> out;
  Slot& node = shared_->slots[from];
  for (size_t i = 0; i < commands.size() && i < size_t(kMaxChildren); ++i) {
    const int s = take();
    if (s < 0) break;
    shared_->slots[s].outcome = Outcome{};
    node.child[out.size()] = s;
    node.command[out.size()] = commands[i];
    out.push_back(s);
  }
  if (out.empty()) return out;
  node.count = static_cast<int>(out.size());
  node.op = Slot::Op::Fork;
  sem_post(&node.wake);
  for (size_t i = 0; i < out.size(); ++i)
    while (sem_wait(&shared_->done) != 0 && errno == EINTR) {
    }
  for (int s : out)
    if (shared_->slots[s].outcome.failed) release(s);
  return out;
}

const Outcome& NodePool::outcome(int slot) const { return shared_->slots[slot].outcome; }

uint8_t* NodePool::path() { return shared_->path; }

void NodePool::release(int slot) {
  if (slot < 0 || slot >= kMaxSlots || !used_[slot]) return;
  used_[slot] = false;
  free_.push_back(slot);
  --live_;
  Slot& s = shared_->slots[slot];
  if (s.outcome.failed) {  // no process behind it
    s.busy.store(0);
    return;
  }
  s.op = Slot::Op::Exit;
  sem_post(&s.wake);
}

void NodePool::stop() {
  if (!shared_) return;
  for (int i = 0; i < kMaxSlots; ++i)
    if (used_[i]) release(i);
  // The first node is our own child: wait for it so that nothing is left behind.
  if (rootPid_ > 0) {
    signal(SIGCHLD, SIG_DFL);
    waitpid(rootPid_, nullptr, 0);
    rootPid_ = -1;
  }
  signal(SIGCHLD, SIG_DFL);
  munmap(shared_, sizeof(Shared));
  shared_ = nullptr;
}

void NodePool::serve(int me) {
  for (;;) {
    Slot& node = shared_->slots[me];
    waitOrLeave(node.wake, searcher_);
    if (node.op == Slot::Op::Exit) {
      node.busy.store(0);
      _exit(0);
    }
    if (node.op != Slot::Op::Fork) continue;
    node.op = Slot::Op::Idle;
    const int count = node.count;
    for (int i = 0; i < count; ++i) {
      const int childSlot = node.child[i];
      const Command command = node.command[i];
      const pid_t pid = fork();
      if (pid == 0) {
        Outcome& out = shared_->slots[childSlot].outcome;
        player_(command, shared_->path, out);
        sem_post(&shared_->done);
        me = childSlot;
        break;
      }
      if (pid < 0) {
        shared_->slots[childSlot].outcome.failed = true;
        sem_post(&shared_->done);
      }
    }
  }
}

}  // namespace bot

#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Behaviour;

// Timed calls of behaviours, on scaled time. A call belongs to the behaviour that scheduled it:
// cancelling or destroying that behaviour removes its calls and no other's.
class Scheduler {
 public:
  // How early a call may run: well below any frame, well above rounding in summed frame times.
  static constexpr double kTimeTolerance = 1e-6;

  void add(Behaviour* owner, std::string key, double delay, double every, std::function<void()> fn);
  void cancel(const Behaviour* owner);
  void cancel(const Behaviour* owner, const std::string& key);
  bool has(const Behaviour* owner) const;
  bool has(const Behaviour* owner, const std::string& key) const;
  // Runs every call that is due at the current scaled time, earliest first.
  void tick();
  size_t size() const { return calls_.size(); }

 private:
  struct Call {
    Behaviour* owner;
    std::string key;
    double due;
    double every;  // < 0: once
    long long order;
    std::function<void()> fn;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  long long nextOrder_ = 0;
  bool ticking_ = false;
  void compact();
};

}  // namespace eng

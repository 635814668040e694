#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/net/HttpGet.h"
#include "game/store/NetworkTime.h"

namespace game {

// The network clock: fetches the date and time from the time endpoint and hands them out as text.
// One instance for the whole run (it outlives every scene); the request runs on a worker and the
// frame loop polls it, so a dead, slow or lying server never holds up a frame.
class TimeManager {
 public:
  // Our own time endpoint; replace before release. The game sets it as it starts; headless runs
  // use none unless asked (--time-url) so that they replay the same way every time.
  static inline const std::string kDefaultUrl = "https://time.hoplands.example.org/now";

  static TimeManager& sharedInstance();

  // Empty until the game starts: a test's menu never asks an outside server.
  std::string _url;
  std::string _timeData;                    // the last good reply's body
  std::optional<std::string> _currentDate;  // absent until a good reply came
  std::optional<std::string> _currentTime;
  // Bounds of one request: the reply is a line of text, and a menu must not wait long for it.
  eng::HttpGet::Options requestOptions{3.0, 5.0, 4096};

  // Starts a request unless one is running, and ends when it has. Waitable from a routine.
  eng::Routine getTime();
  // Starts a request unless one is running.
  void startRequest();
  // The run's first request, when the menu first comes up; later calls do nothing.
  void StartOnce();
  // Whether a request is still under way; takes in its reply when it has ended.
  bool fetching();

  // The last good reply's time of day, "" when none came.
  std::string getCurrentTimeNow() const { return _currentTime.value_or(""); }
  // The last good reply's date as YYYYMMDD, 0 when none came.
  int getCurrentDateNow() const { return current_ ? current_->dateNumber : 0; }
  const std::optional<NetworkTime>& current() const { return current_; }

  // Requests started and how the last one ended ("" for a good reply), for the menu and tests.
  int requestCount() const { return requests_; }
  const std::string& lastError() const { return lastError_; }
  // Forgets every reply and drops a running request (a new run, or a test).
  void reset();

 private:
  std::unique_ptr<eng::HttpGet> request_;
  std::optional<NetworkTime> current_;
  int requests_ = 0;
  bool started_ = false;
  std::string lastError_;

  void takeReply(const eng::HttpResult& result);
};

}  // namespace game

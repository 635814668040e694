/*
 * Keeps at most one time request and takes in its reply only when somebody polls fetching(). The
 * routine getTime() does that polling itself, but after startRequest() or StartOnce() the caller
 * must do it. Until then a finished reply stays unread and blocks the next request.
 */
#include "game/store/TimeManager.h"

#include "engine/core/Log.h"

namespace game {

TimeManager& TimeManager::sharedInstance() {
  static TimeManager instance;
  return instance;
}

void TimeManager::startRequest() {
  if (request_) return;
  ++requests_;
  request_ = std::make_unique<eng::HttpGet>(_url, requestOptions);
}

void TimeManager::StartOnce() {
  if (started_) return;
  started_ = true;
  startRequest();
}

bool TimeManager::fetching() {
  if (!request_) return false;
  if (!request_->done()) return true;
  takeReply(request_->result());
  // Dropping the finished request is what lets startRequest() begin another.
  request_.reset();
  return false;
}

eng::Routine TimeManager::getTime() {
  startRequest();
  co_await eng::waitUntil([this] { return !fetching(); });
}

void TimeManager::takeReply(const eng::HttpResult& result) {
  // A failed request carries no body worth reading: an error page is not the time.
  if (!result.ok) {
    // Only the error changes here: the date and time of an earlier good reply stay available.
    lastError_ = result.error;
    eng::logLine("time request failed: " + result.error);
    return;
  }
  auto parsed = NetworkTime::parse(result.body);
  if (!parsed) {
    lastError_ = "the reply is not a date and a time";
    eng::logLine("time reply not understood (" + std::to_string(result.body.size()) + " bytes)");
    return;
  }
  lastError_.clear();
  _timeData = result.body;
  _currentDate = parsed->date;
  _currentTime = parsed->time;
  // Moved last, after the date and time have been copied out.
  current_ = std::move(parsed);
}

void TimeManager::reset() {
  request_.reset();
  current_.reset();
  _currentDate.reset();
  _currentTime.reset();
  _timeData.clear();
  lastError_.clear();
  requests_ = 0;
  started_ = false;
}

}  // namespace game

/*
 * Turns game events into JSON lines and appends them to one file that both services share. Each
 * named event is counted, formatted without the lock and then appended under it; with no file
 * open, only the count changes. Open and Close swap the file inside one process-wide sink, so
 * events may arrive from other threads while that happens.
 */
#include "game/services/Analytics.h"

#include <atomic>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AppendLog.h"

namespace game {

namespace {

// The mutex guards `log`; `count` is atomic, so it is raised and read without the lock.
struct Sink {
  std::mutex mutex;
  std::unique_ptr<eng::AppendLog> log;
  std::atomic<size_t> count{0};
};

Sink& sink() {
  static Sink s;
  return s;
}

std::string utcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// Cuts at a character's first byte so a cut never makes a broken sequence of its own.
std::string capped(const std::string& text) {
  if (text.size() <= Analytics::kMaxField) return text;
  // With a limit of 512, a three-byte character at bytes 511 to 513 leaves a continuation byte at
  // 512, so the cut steps back to 511 and drops the whole character.
  size_t end = Analytics::kMaxField;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

void AnalyticsService::LogEvent(const std::string& event, const Params& params) {
  if (event.empty()) {
    eng::logLine("analytics (" + name_ + "): an event without a name is refused");
    return;
  }
  Sink& s = sink();
  s.count.fetch_add(1);
  const std::string line = Analytics::formatLine(name_, event, params);
  std::lock_guard<std::mutex> lock(s.mutex);
  // The notice goes out only while the dropped count is exactly 1, so a long backlog does not
  // flood the log.
  if (s.log && !s.log->append(line) && s.log->dropped() == 1)
    eng::logLine("analytics: the disk is behind; events are being dropped");
}

std::string Analytics::formatLine(const std::string& service, const std::string& event,
                                  const AnalyticsService::Params& params) {
  nlohmann::ordered_json j;
  j["time"] = utcNow();
  j["service"] = service;
  j["event"] = capped(event);
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  // Keys that repeat, or that are cut to the same text, share one entry and the last value wins.
  for (const auto& [key, value] : params) p[capped(key)] = capped(value);
  j["params"] = std::move(p);
  // An indent of -1 keeps the record on one line, and `replace` stops broken UTF-8 from throwing,
  // as the default handler would.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

AnalyticsService& Analytics::Main() {
  static AnalyticsService service("main");
  return service;
}

AnalyticsService& Analytics::EngineSide() {
  static AnalyticsService service("engine");
  return service;
}

void Analytics::LogEvent(const std::string& name) {
  Main().LogEvent(name);
  EngineSide().LogEvent(name);
}

void Analytics::LogEventString(const std::string& name, const std::string& parameterName,
                               const std::string& data) {
  const AnalyticsService::Params params{{parameterName, data}};
  Main().LogEvent(name, params);
  EngineSide().LogEvent(name, params);
}

void Analytics::Open(const std::string& dataFolder, size_t maxBytes) {
  Close();
  Sink& s = sink();
  s.count = 0;
  if (dataFolder.empty()) return;
  eng::AppendLog::Options o;
  o.maxBytes = maxBytes;
  const std::string path = (std::filesystem::path(dataFolder) / kFileName).string();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.log = std::make_unique<eng::AppendLog>(path, o);
}

void Analytics::Close() {
  Sink& s = sink();
  std::unique_ptr<eng::AppendLog> log;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    log = std::move(s.log);
  }
  log.reset();  // writes what waits, outside the lock so late events from other threads go on
}

void Analytics::Flush() {
  Sink& s = sink();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.log) s.log->flush();
}

// One Analytics::LogEvent call with a name adds 2 here, one for each service.
size_t Analytics::eventCount() { return sink().count.load(); }

std::string Analytics::filePath() {
  Sink& s = sink();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.log ? s.log->path() : std::string();
}

}  // namespace game

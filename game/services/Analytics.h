#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class AppendLog;
}

namespace game {

// One analytics service: it writes each event as one JSON line to the analytics file of the data
// folder, with the service's name, the UTC time, the event's name and its parameters. Field values
// are escaped as JSON (quotes, backslashes, control characters; broken UTF-8 becomes U+FFFD), so
// no text a player or a server can put in an event breaks a line or the file.
class AnalyticsService {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;

  explicit AnalyticsService(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  // An empty event name is refused with a log line; the game never builds one.
  void LogEvent(const std::string& event, const Params& params = {});

 private:
  std::string name_;
};

// The game's events go to two services: the main one and the engine-side one. Both write to the
// same file, one line each, told apart by their "service" field.
class Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  // Longest event name, parameter name or value kept; longer texts are cut (at a character's start).
  static constexpr size_t kMaxField = 512;

  // Sends one event to both services.
  static void LogEvent(const std::string& name);
  static void LogEventString(const std::string& name, const std::string& parameterName,
                             const std::string& data);

  static AnalyticsService& Main();
  static AnalyticsService& EngineSide();

  // Starts writing to dataFolder/analytics.jsonl (rotated past maxBytes, keeping two older copies).
  // An empty folder (a store in memory) keeps no file: events are then only counted.
  static void Open(const std::string& dataFolder, size_t maxBytes = 1024 * 1024);
  // Writes what waits and lets go of the file.
  static void Close();
  // Waits until every event so far is on its way to the disk (exit, tests).
  static void Flush();
  // Events accepted since Open, file or none.
  static size_t eventCount();
  // The file written to, "" when none.
  static std::string filePath();

  // One JSON line for an event; public so tests and tools read the same form the file holds.
  static std::string formatLine(const std::string& service, const std::string& event,
                                const AnalyticsService::Params& params);
};

}  // namespace game

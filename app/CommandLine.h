#pragma once
#include <optional>
#include <string>
#include <vector>

// What the command line asked for. Options that take a value keep it as text until used.
struct CommandLine {
  bool headless = false;
  bool help = false;
  bool version = false;
  int frames = -1;  // -1: run until quit
  std::optional<unsigned long long> seed;
  std::string dataDir;
  std::string screenshot;  // PNG written after the last of --frames (or the first frame)
  bool fullscreen = false;
  int windowWidth = 1161;
  int windowHeight = 672;
  bool windowGiven = false;  // --window: headless runs take the size too, screenshots the window
  bool vsync = true;
  std::optional<int> fps;      // frame rate of the window loop; 0: the display's (none without vsync)
  std::string playSound;       // clip to audition as an effect, then exit
  std::string playMusic;       // clip to audition as music, then exit
  std::string script;          // timed inputs for the level scene
  std::string trace;           // CSV, one row per physics step of the level scene
  std::string dumpState;       // JSON of the hub, the player, the saved keys and the entities, on exit
  std::optional<int> level;    // level to play; absent: the hub's choice
  std::string mapFile;         // --map: a map file played in place of the level's
  std::string checkMap;        // --check-map: lint this map and exit
  std::string contentDir;      // --content: the content root in place of the one beside the binary
  std::string enemyTemplates;  // --enemy-templates: a folder read in place of the shipped enemy files
  std::string ads;             // --ads: how the house adverts fill this run (empty: the saved choice)
  std::string timeUrl;         // --time-url: the network clock's endpoint (empty: built in; none headless)
  std::string frameLog;        // --frame-log: a line per presented frame, monotonic seconds and scene
  bool bot = false;            // --bot: find a run through the level, print its result, exit
  std::string botOut;          // --bot-out: the run found, as a script
  long botBudget = 6'000'000;  // --bot-budget: simulated frames the search may spend
  int botSnapshots = 400;      // --bot-snapshots: game copies the search keeps at most
  bool memoryStore = false;    // keep the saved state in memory only (the bot's runs save nothing)

  // Set when parsing fails; the message is for the user.
  std::string error;

  static CommandLine parse(const std::vector<std::string>& args);
  static std::string usage();
};

#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

// The game binary run as a child process, the way a player or a level designer starts it.
struct GameRun {
  int code = -1;    // exit code, -1 when it did not exit normally
  std::string out;  // what the command line wrote to its standard output
};

// Runs `hoplands <args>`; `redirect` says where the streams go (e.g. "2>&1", "2>/dev/null").
inline GameRun runGame(const std::string& args, const std::string& redirect = "2>&1") {
  const std::string cmd = std::string(HOPLANDS_BINARY) + " " + args + " " + redirect;
  GameRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (fgets(buf, sizeof buf, p)) r.out += buf;
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

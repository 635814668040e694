#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// The local time endpoint of tools/timeserver, started on 127.0.0.1 with a free port for one test
// and stopped with it. Modes: ok, refuse, stall, huge, garbage, junk, noslash, future, past, status.
class TimeServer {
 public:
  explicit TimeServer(const std::string& mode, const std::string& answer = "", double stallSeconds = 10) {
    int out[2];
    if (pipe(out) != 0) return;
    std::vector<std::string> args = {"python3", script(), "--port",  "0",
                                     "--mode",  mode,     "--stall", std::to_string(stallSeconds)};
    if (!answer.empty()) args.insert(args.end(), {"--answer", answer});
    // Everything the child needs is made before the fork: between fork and exec a copy of a
    // threaded test may only make async-signal-safe calls (another thread may hold the heap's lock).
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      // The test's own signal handlers (SDL turns SIGTERM into a quit event) must not survive into
      // the child, or a child stopped before its exec would shrug off the stop.
      signal(SIGTERM, SIG_DFL);
      signal(SIGINT, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives a test that dies
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execvp("python3", argv.data());
      _exit(127);
    }
    close(out[1]);
    readPort(out[0]);
    close(out[0]);
  }
  ~TimeServer() { stop(); }
  TimeServer(const TimeServer&) = delete;
  TimeServer& operator=(const TimeServer&) = delete;

  bool ready() const { return port_ > 0; }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/time"; }
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // A server that does not go within two seconds is killed: a test must never wait on it.
    for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(10000);
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
    pid_ = -1;
  }

  static std::string script() {
    // The maps folder is <source>/assets/maps; the tool lives in <source>/tools.
    return std::string(HOPLANDS_SOURCE_MAPS) + "/../../tools/timeserver/timeserver.py";
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;

  void readPort(int fd) {
    std::string line;
    pollfd p{fd, POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
      char buf[64];
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) break;
      line.append(buf, static_cast<size_t>(n));
    }
    if (line.rfind("port ", 0) == 0) port_ = std::stoi(line.substr(5));
  }
};

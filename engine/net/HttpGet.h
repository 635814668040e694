#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "engine/net/HttpResult.h"
#include "engine/platform/Worker.h"

namespace eng {

// A GET request of an http or https address, run on a worker while the frame loop polls done().
// Bounded in every way: connect and total timeouts, a cap on the body size, redirects only to
// http or https. Other addresses are refused at once (done() right away, with an error).
class HttpGet {
 public:
  struct Options {
    double connectTimeout = 5;    // seconds
    double totalTimeout = 10;     // seconds, the whole exchange
    size_t maxBytes = 64 * 1024;  // a longer body is an error, not a truncated success
  };

  explicit HttpGet(std::string url);
  HttpGet(std::string url, Options options);
  // Stops the transfer early if it is still running, then lets the worker finish.
  ~HttpGet();
  HttpGet(const HttpGet&) = delete;
  HttpGet& operator=(const HttpGet&) = delete;

  const std::string& url() const { return url_; }
  bool done() const;
  // The outcome once done(); before that, a failure that says it is still running.
  const HttpResult& result() const;
  void cancel();

 private:
  struct Shared {
    std::atomic<bool> cancel{false};
    std::atomic<bool> finished{false};  // the web build's fetch sets it; the desktop asks the worker
    HttpResult result;
  };
  std::string url_;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<Worker> worker_;

  static void perform(const std::string& url, const Options& options, Shared& shared);
};

}  // namespace eng

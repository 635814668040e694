// The desktop transfer: libcurl on a worker (HttpGetWeb.cpp has the browser's fetch).
#ifndef __EMSCRIPTEN__
#include "engine/net/HttpGet.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/platform/Application.h"

namespace eng {

namespace {

// Lives on the stack of perform(), so it needs no lock of its own; only `cancel` points outside,
// into the Shared that the worker's lambda keeps alive.
struct Transfer {
  std::string body;
  size_t maxBytes = 0;
  bool overflow = false;
  const std::atomic<bool>* cancel = nullptr;
};

// A chunk that would pass the cap is refused whole: with a cap of 65536 and 65000 bytes held, a
// chunk of 1000 ends the transfer, while one of 536 still fits.
size_t onData(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t.body.size() + n > t.maxBytes) {
    t.overflow = true;
    return 0;  // makes curl stop with a write error
  }
  t.body.append(data, n);
  return n;
}

// A nonzero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, which perform() reports as
// "cancelled".
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

// Called before the worker is created, so curl's global setup is complete when perform() asks for
// a handle.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Zero or less becomes 0, which curl takes as its own default for connecting and as no limit for
// the whole transfer.
long millis(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000) : 0; }

void configure(CURL* curl, const std::string& url, const HttpGet::Options& o, Transfer& t, char* errbuf) {
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals cannot be used from a worker thread
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, millis(o.connectTimeout));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, millis(o.totalTimeout));
  // Ends the transfer early when the server announces its length; a body of unannounced length is
  // caught by onData().
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // The progress callback is off by default; without this line cancel() would go unnoticed during
  // a transfer.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "hoplands/" HOPLANDS_VERSION);
}

}  // namespace

HttpGet::HttpGet(std::string url) : HttpGet(std::move(url), Options{}) {}

HttpGet::HttpGet(std::string url, Options options)
    : url_(std::move(url)), shared_(std::make_shared<Shared>()) {
  if (!Application::isWebAddress(url_)) {
    shared_->result.error = "refused: only http and https addresses are fetched";
    return;
  }
  initCurlOnce();
  worker_ =
      std::make_unique<Worker>([url = url_, options, shared = shared_] { perform(url, options, *shared); });
}

HttpGet::~HttpGet() {
  cancel();
  worker_.reset();
}

// No worker means the address was refused in the constructor, so the error is already in place.
bool HttpGet::done() const { return !worker_ || worker_->done(); }

const HttpResult& HttpGet::result() const {
  // The worker fills the shared result without a lock, so callers get this constant until the
  // worker is done.
  static const HttpResult pending{false, 0, "", "still running"};
  return done() ? shared_->result : pending;
}

void HttpGet::cancel() { shared_->cancel.store(true); }

void HttpGet::perform(const std::string& url, const Options& options, Shared& shared) {
  HttpResult& r = shared.result;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "cannot start a transfer";
    return;
  }
  Transfer t;
  t.maxBytes = options.maxBytes;
  t.cancel = &shared.cancel;
  char errbuf[CURL_ERROR_SIZE] = {};
  configure(curl, url, options, t, errbuf);
  const CURLcode code = curl_easy_perform(curl);
  // Must come before the cleanup, which frees the handle that holds the status.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  curl_easy_cleanup(curl);

  // Tested first because a stop by onData() comes back as a plain write error, which would hide
  // the real reason.
  if (t.overflow || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "response larger than " + std::to_string(options.maxBytes) + " bytes";
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    r.error = "cancelled";
  } else if (code != CURLE_OK) {
    // curl's buffer has the more specific text but may be left empty; the generic text for the
    // code then stands in.
    r.error = errbuf[0] ? errbuf : curl_easy_strerror(code);
  } else if (r.status < 200 || r.status > 299) {
    r.error = "HTTP status " + std::to_string(r.status);
  } else {
    r.ok = true;
    r.body = std::move(t.body);
  }
}

}  // namespace eng
#endif

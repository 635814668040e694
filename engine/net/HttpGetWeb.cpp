// The browser's fetch in place of libcurl on the web: same bounds (timeout, body size, http(s)
// only), the result handed back by the fetch callbacks on the main loop.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/net/HttpGet.h"
#include "engine/platform/Application.h"

namespace eng {

namespace {

// One per fetch, on the heap because the fetch outlasts the constructor; the raw pointers lead
// into the state that `keep` holds. onDone() deletes it.
struct Pending {
  std::shared_ptr<void> keep;  // the HttpGet's shared state, alive until the callback
  HttpResult* result = nullptr;
  std::atomic<bool>* cancel = nullptr;
  std::atomic<bool>* finished = nullptr;
  size_t maxBytes = 0;
};

// Serves success and failure alike. Cancelling is tested first, so a good answer that arrives
// after cancel() is still dropped.
void onDone(emscripten_fetch_t* f) {
  auto* p = static_cast<Pending*>(f->userData);
  HttpResult& r = *p->result;
  r.status = f->status;
  if (p->cancel->load()) {
    r.error = "cancelled";
  } else if (f->numBytes > p->maxBytes) {
    r.error = "response larger than " + std::to_string(p->maxBytes) + " bytes";
  } else if (f->status < 200 || f->status > 299) {
    r.error = f->status == 0 ? std::string("no answer from the server")
                             : "HTTP status " + std::to_string(f->status);
  } else {
    r.ok = true;
    r.body.assign(f->data, static_cast<size_t>(f->numBytes));
  }
  // Raised only once the result is filled, since result() hands it out from then on. Deleting `p`
  // comes last: it may release the last hold on that result.
  p->finished->store(true);
  emscripten_fetch_close(f);
  delete p;
}

}  // namespace

HttpGet::HttpGet(std::string url) : HttpGet(std::move(url), Options{}) {}

HttpGet::HttpGet(std::string url, Options options)
    : url_(std::move(url)), shared_(std::make_shared<Shared>()) {
  if (!Application::isWebAddress(url_)) {
    shared_->result.error = "refused: only http and https addresses are fetched";
    // There is no worker to ask here, so without the flag done() would stay false for a refused
    // address.
    shared_->finished.store(true);
    return;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned>(options.totalTimeout * 1000);
  // Passing shared_ gives the fetch its own share of the state, so the HttpGet may be destroyed
  // before the callback runs.
  auto* p = new Pending{shared_, &shared_->result, &shared_->cancel, &shared_->finished, options.maxBytes};
  attr.userData = p;
  attr.onsuccess = onDone;
  attr.onerror = onDone;
  if (emscripten_fetch(&attr, url_.c_str()) == nullptr) {
    shared_->result.error = "cannot start a transfer";
    shared_->finished.store(true);
    delete p;
  }
}

// Raises the flag without waiting. The fetch runs on, and onDone() later writes "cancelled" into
// the state it still holds.
HttpGet::~HttpGet() { cancel(); }

bool HttpGet::done() const { return shared_->finished.load(); }

const HttpResult& HttpGet::result() const {
  static const HttpResult pending{false, 0, "", "still running"};
  return done() ? shared_->result : pending;
}

void HttpGet::cancel() { shared_->cancel.store(true); }

void HttpGet::perform(const std::string&, const Options&, Shared&) {}

}  // namespace eng
#endif

/*
 * Passes SDL's app and window events on to subscribed listeners, and fronts the screen saver, the
 * URL opener and the touch query. handleEvent translates app events one to one, while minimize and
 * restore go through moveToBackground and moveToForeground, which send the Will and Did pair
 * themselves. Both routes share inBackground_, changed just before the Did notification, so a Will
 * listener still reads the old state and a Did listener the new one. Addresses must pass a check
 * before they reach opener_.
 */
#include "engine/platform/Application.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {

bool startsWithNoCase(const std::string& s, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

Application& Application::instance() {
  static Application app;
  return app;
}

Application::Application() : opener_([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }) {}

void Application::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
      notify(LifecycleEvent::WillEnterBackground);
      break;
    case SDL_APP_DIDENTERBACKGROUND:
      inBackground_ = true;
      notify(LifecycleEvent::DidEnterBackground);
      break;
    case SDL_APP_WILLENTERFOREGROUND:
      notify(LifecycleEvent::WillEnterForeground);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      inBackground_ = false;
      notify(LifecycleEvent::DidEnterForeground);
      break;
    case SDL_APP_LOWMEMORY:
      notify(LifecycleEvent::LowMemory);
      break;
    case SDL_APP_TERMINATING:
      notify(LifecycleEvent::Terminating);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) moveToBackground();
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) moveToForeground();
      break;
    default:
      break;
  }
}

void Application::moveToBackground() {
  // A minimize that comes after DidEnterBackground, or a second minimize, finds the flag set and
  // sends nothing twice.
  if (inBackground_) return;
  notify(LifecycleEvent::WillEnterBackground);
  inBackground_ = true;
  notify(LifecycleEvent::DidEnterBackground);
}

void Application::moveToForeground() {
  // A restore from maximized is not a return from the background.
  if (!inBackground_) return;
  notify(LifecycleEvent::WillEnterForeground);
  inBackground_ = false;
  notify(LifecycleEvent::DidEnterForeground);
}

void Application::notify(LifecycleEvent event) {
  // Ids are copied first because a listener may change the map while it runs. One removed
  // meanwhile is skipped by the lookup; one added meanwhile waits for the next event.
  std::vector<int> ids;
  for (auto& [id, fn] : listeners_) ids.push_back(id);
  for (int id : ids) {
    auto it = listeners_.find(id);
    if (it == listeners_.end()) continue;
    auto fn = it->second;  // the listener may unsubscribe itself while it runs
    fn(event);
  }
}

Subscription Application::subscribe(std::function<void(LifecycleEvent)> listener) {
  // Ids count up and are not handed back, so cancelling one subscription cannot remove a later
  // listener.
  const int id = nextListener_++;
  listeners_.emplace(id, std::move(listener));
  return Subscription([this, id] { listeners_.erase(id); });
}

void Application::keepScreenAwake(bool on) {
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

bool Application::screenKeptAwake() const { return !SDL_IsScreenSaverEnabled(); }

bool Application::isWebAddress(const std::string& url) {
  size_t rest = 0;
  if (startsWithNoCase(url, "https://"))
    rest = 8;
  else if (startsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    // The cast keeps bytes from 0x80 up positive, so UTF-8 text is not mistaken for control
    // characters.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
}

bool Application::openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    logLine("openUrl: refused \"" + url + "\" (only http and https addresses are opened)");
    return false;
  }
  if (opener_(url)) return true;
  logLine("openUrl: the platform could not open " + url + " (" + SDL_GetError() + ")");
  return false;
}

bool Application::isStoreAddress(const std::string& url) {
  static const std::string prefix = "market://details?id=";
  // The 20-character prefix is matched in exact case, and the identifier must be 1 to 255
  // characters long, so an address has at most 275.
  if (url.rfind(prefix, 0) != 0 || url.size() == prefix.size() || url.size() > prefix.size() + 255)
    return false;
  for (size_t i = prefix.size(); i < url.size(); ++i) {
    const char c = url[i];
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool Application::openStoreUrl(const std::string& url) {
  if (!isStoreAddress(url)) {
    logLine("openStoreUrl: refused \"" + url + "\" (not an app store page)");
    return false;
  }
  if (opener_(url)) return true;
  logLine("openStoreUrl: the platform could not open " + url + " (" + SDL_GetError() + ")");
  return false;
}

void Application::setUrlOpener(std::function<bool(const std::string&)> opener) {
  opener_ = std::move(opener);
}

bool Application::hasTouchScreen() {
#ifdef __EMSCRIPTEN__
  if (EM_ASM_INT(return navigator.maxTouchPoints > 0 || 'ontouchstart' in window ? 1 : 0) != 0) return true;
#endif
  return SDL_GetNumTouchDevices() > 0;
}

}  // namespace eng

#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <string>

#include "engine/platform/LifecycleEvent.h"
#include "engine/platform/Subscription.h"

namespace eng {

// The running application as the platform sees it: going to the background and coming back,
// the screen saver, web addresses, its identifier and the frame rate it asks for.
// Main thread only; the platform driver feeds it every SDL event of a frame.
class Application {
 public:
  static Application& instance();

  // Turns platform events into lifecycle notifications. On desktops, minimizing the window counts
  // as going to the background and restoring it as coming back.
  void handleEvent(const SDL_Event& event);
  // Tells every listener, in the order they subscribed. A listener may unsubscribe meanwhile.
  void notify(LifecycleEvent event);
  Subscription subscribe(std::function<void(LifecycleEvent)> listener);
  bool inBackground() const { return inBackground_; }

  // Keeps the display from dimming or locking while on.
  void keepScreenAwake(bool on);
  bool screenKeptAwake() const;

  // True for an http or https address with a host and no blanks or control characters.
  static bool isWebAddress(const std::string& url);

  // Whether the screen takes touches before any finger has come: SDL knows only after the first
  // touch in a browser, so there the page's own answer counts too.
  static bool hasTouchScreen();
  // Opens a web address in the platform's browser. Anything else (files, other schemes) is refused
  // with a log line. Returns whether the platform took the address.
  bool openUrl(const std::string& url);
  // The app store's page of an application: "market://details?id=" and a reverse-domain
  // identifier (letters, digits, "." and "_"). Anything else is refused with a log line. The
  // platform's opener takes it like a web address.
  static bool isStoreAddress(const std::string& url);
  bool openStoreUrl(const std::string& url);
  // Replaces the platform's browser, for tests.
  void setUrlOpener(std::function<bool(const std::string&)> opener);

  // Reverse-domain identifier of the application, used to address its page in an app store.
  const std::string& identifier() const { return identifier_; }
  void setIdentifier(const std::string& id) { identifier_ = id; }

  // The frame rate the game asks for; the platform driver paces its loop by it. 0 or less: as fast
  // as the display allows.
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }
  // Seconds per frame at the target rate, 0 when there is none.
  double targetFrameTime() const { return targetFrameRate_ > 0 ? 1.0 / targetFrameRate_ : 0.0; }

 private:
  Application();
  void moveToBackground();
  void moveToForeground();

  std::map<int, std::function<void(LifecycleEvent)>> listeners_;
  int nextListener_ = 1;
  bool inBackground_ = false;
  std::string identifier_ = "org.hoplands.game";
  int targetFrameRate_ = 60;
  std::function<bool(const std::string&)> opener_;
};

}  // namespace eng

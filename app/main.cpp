#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "App.h"
#include "Audition.h"
#include "CommandLine.h"
#include "MapOption.h"
#include "StateDump.h"
#include "engine/core/Engine.h"
#ifndef __EMSCRIPTEN__
#include "app/bot/BotMain.h"
#endif
#include "engine/platform/ContentRoot.h"
#include "engine/platform/FramePacer.h"
#include "engine/storage/SettingsStore.h"
#include "game/level/MapCheck.h"
#include "game/menu/DataFolder.h"
#include "game/templates/EnemyTemplateData.h"

namespace {

// The desktop platform driver: a plain loop. Before each present it sleeps to the frame's time
// whenever frames come round early (the display's vsync flag is not trusted; see FramePacer).
int runDesktop(App& app) {
  using Clock = std::chrono::steady_clock;
  const auto origin = Clock::now();
  const auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - origin).count(); };
  eng::FramePacer pacer;
  app.beforePresent = [&] {
    const App::Pacing p = app.pacing();  // the game may change its frame rate while running
    pacer.configure(p.interval, p.vsyncClaimed);
    const double now = seconds();
    const double due = pacer.frameReady(now);
    if (due > now)
      std::this_thread::sleep_until(
          origin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(due)));
  };
  while (app.frame()) {
  }
  return app.exitCode();
}

#ifdef __EMSCRIPTEN__
// The web platform driver: the browser calls one frame per animation frame; nothing may block. The
// app lives on past main(), which the browser leaves at once; the saves are synced by the page.
void webFrame(void* app) {
  if (!static_cast<App*>(app)->frame()) {
    emscripten_cancel_main_loop();
    EM_ASM(if (Module.onGameExit) Module.onGameExit(););
  }
}

App* g_webApp = nullptr;

void runWeb(App* app) {
  g_webApp = app;
  emscripten_set_main_loop_arg(webFrame, app, 0, 1);
}
#endif

// Pictures and sounds are decoded into large blocks that live for moments (a decoded atlas page
// until its texture holds it); glibc would keep such blocks in its heaps, one per worker thread,
// for reuse that never comes. Blocks from 256 KiB up come straight from the system and go back.
void returnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The page (and its browser tests) read the game's state as the --dump-state JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* hoplands_state_json() {
  static std::string text;
  text = StateDump::json(g_webApp ? g_webApp->engine().scene() : nullptr);
  return text.c_str();
}
#endif

int main(int argc, char** argv) {
  returnLargeBlocksToTheSystem();
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cl = CommandLine::parse(args);
  if (!cl.error.empty()) {
    std::fprintf(stderr, "hoplands: %s\n\n%s", cl.error.c_str(), CommandLine::usage().c_str());
    return 2;
  }
  if (cl.help) {
    std::printf("%s", CommandLine::usage().c_str());
    return 0;
  }
  std::string contentError;
  if (!cl.contentDir.empty() && !eng::ContentRoot::use(cl.contentDir, &contentError)) {
    std::fprintf(stderr, "hoplands: %s\n", contentError.c_str());
    return 2;
  }
  if (cl.version) {
    const std::string& root = eng::ContentRoot::path();
    std::printf("hoplands %s\ncontent: %s\n", HOPLANDS_VERSION, root.empty() ? "(not found)" : root.c_str());
    return 0;
  }
  if (!cl.playSound.empty() || !cl.playMusic.empty()) return auditionClip(cl);
  if (!cl.enemyTemplates.empty()) game::EnemyTemplateData::useFolder(cl.enemyTemplates);
  if (!cl.checkMap.empty()) {
    // The linter builds the map headless and answers on stdout only; logs go to stderr.
    eng::SettingsStore::open(cl.dataDir.empty() ? game::defaultDataFolder() : cl.dataDir);
    const game::MapCheckResult r =
        game::checkMap(cl.checkMap, cl.level.value_or(MapOption::levelOfFileName(cl.checkMap).value_or(1)));
    eng::SettingsStore::instance().close();
    std::printf("%s\n", r.json.c_str());
    return r.ok ? 0 : 1;
  }
  if (cl.bot) {
#ifdef __EMSCRIPTEN__
    std::fprintf(stderr, "hoplands: the autoplay bot runs on the desktop only\n");
    return 2;
#else
    const int botCode = runBot(cl);
    SDL_Quit();
    return botCode;
#endif
  }
#ifdef __EMSCRIPTEN__
  App* web = new App(cl);  // never deleted: the page ends it
  if (!web->start()) return 1;
  runWeb(web);
  return 0;
#endif
  int code = 1;
  {
    App app(cl);
    if (app.start()) code = runDesktop(app);
  }
  // SDL keeps some of its tables (the gamepad mappings) until SDL_Quit.
  SDL_Quit();
  return code;
}

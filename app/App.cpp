#include "App.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

#include "MapOption.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/ContentRoot.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/storage/SettingsStore.h"
#include "game/menu/DataFolder.h"
#include "game/scenes/GameLaunch.h"
#include "game/services/Analytics.h"
#include "game/templates/EnemyTemplateData.h"

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
// Shipped in the content root's fonts folder.
constexpr const char* kUiFont = "DejaVuSans-Bold.ttf";

}  // namespace

App::App(CommandLine commandLine) : cl_(std::move(commandLine)) {
  onFrameStart = [] { eng::Input::instance().beginFrame(); };
  onEvent = [](const SDL_Event& e) {
    eng::Application::instance().handleEvent(e);
    eng::Input::instance().handleEvent(e);
  };
}

App::~App() {
  std::string error;
  if (engine_ && !play_.finish(error)) std::fprintf(stderr, "hoplands: %s\n", error.c_str());
  // The scene's components hold textures of the renderer: the engine goes first.
  engine_.reset();
  game::endGame();
  // What waits is written and the log merged, so settings.db alone holds the whole save.
  lifecycle_.reset();
  eng::SettingsStore::instance().close();
  game::Analytics::Close();
  eng::AudioDevice::instance().useSilent();  // let go of the sound card while SDL is still up
  eng::Input::instance().closeControllers();
  renderer_.reset();
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (audioHeld_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool App::start() {
  std::string mapError;
  if (!cl_.mapFile.empty() && !MapOption::readable(cl_.mapFile, mapError)) {
    std::fprintf(stderr, "hoplands: %s\n", mapError.c_str());
    return false;
  }
  // The bot's copies of the game save nothing and write no analytics (in memory, no file, no thread).
  const std::string dataFolder = cl_.memoryStore       ? std::string()
                                 : cl_.dataDir.empty() ? game::defaultDataFolder()
                                                       : cl_.dataDir;
  eng::SettingsStore::open(dataFolder);
  game::Analytics::Open(dataFolder);
  // A phone may end an app in the background without another word: save everything on the way out.
  lifecycle_ = eng::Application::instance().subscribe([](eng::LifecycleEvent e) {
    if (e == eng::LifecycleEvent::DidEnterBackground || e == eng::LifecycleEvent::Terminating)
      eng::SettingsStore::instance().checkpoint();
  });
  eng::Random::seed(cl_.seed.value_or(cl_.headless ? 1 : static_cast<unsigned long long>(time(nullptr))));
  // The atlas pictures decode on workers while the sound card and the window open; the renderer
  // turns them into textures when it starts.
  eng::SpriteAtlas::instance().load(eng::ContentRoot::art());
  // The bot's copies of the game draw nothing: no pictures, no renderer, less memory to copy.
  if (!cl_.bot) eng::SpriteAtlas::instance().prefetchPictures();
  eng::AudioDevice& audio = eng::AudioDevice::instance();
  audio.setClipFolder(eng::ContentRoot::audio());
  if (!cl_.headless) {
    // Held for the whole run: when the mixer finds no card, SDL shutting audio down again would
    // wait out its device-watching thread (a tenth of a second) before the first frame.
    audioHeld_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    audio.useMixer();
  }
  if (cl_.fps) eng::Application::instance().setTargetFrameRate(*cl_.fps);
  // Headless runs open no browser: the menu's links are only logged.
  if (cl_.headless)
    eng::Application::instance().setUrlOpener([](const std::string& url) {
      eng::logLine("openUrl (headless): " + url);
      return true;
    });
  // Gamepads only matter with a window; Input opens them as they are plugged in.
  if (!cl_.headless) controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

  eng::Renderer::Config rc;
  rc.title = "Hoplands";
  rc.headless = cl_.headless;
  rc.fullscreen = cl_.fullscreen;
  // Headless without a size asked for: the window is the canvas, one pixel for one.
  const bool canvasSized = cl_.headless && !cl_.windowGiven;
  rc.windowWidth = canvasSized ? eng::Renderer::kLogicalWidth : cl_.windowWidth;
  rc.windowHeight = canvasSized ? eng::Renderer::kLogicalHeight : cl_.windowHeight;
  rc.vsync = cl_.vsync;
  std::string error;
  if (!cl_.bot) renderer_ = eng::Renderer::create(rc, &error);
  // A headless run that saves no picture can do without a renderer.
  if (!renderer_ && (!cl_.headless || !cl_.screenshot.empty())) {
    std::fprintf(stderr, "hoplands: %s\n", error.c_str());
    return false;
  }
  if (!renderer_) eng::logLine("hoplands: running headless without a renderer: " + error);
  eng::Font::setDefaultFile(eng::ContentRoot::fonts() + "/" + kUiFont);

  engine_ = std::make_unique<eng::Engine>();
  engine_->beginFrameHook = [this] {
    pollEvents();
    play_.frameStart();
  };
  if (!cl_.frameLog.empty() && !frameLog_.open(cl_.frameLog, error)) {
    std::fprintf(stderr, "hoplands: %s\n", error.c_str());
    return false;
  }
  if (!play_.start(cl_, *engine_, error)) {
    std::fprintf(stderr, "hoplands: %s\n", error.c_str());
    return false;
  }
  // Headless runs replay the same way every time: no advert turns up unless asked for.
  const std::string ads = cl_.ads.empty() && cl_.headless ? "none" : cl_.ads;
  game::LaunchOptions launch{cl_.level, cl_.mapFile, ads, cl_.fps.has_value(), std::nullopt};
  // Headless runs ask no server the time unless told which, so that they replay alike.
  if (!cl_.timeUrl.empty() || cl_.headless) launch.timeUrl = cl_.timeUrl;
  game::launchGame(*engine_, launch);
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

App::Pacing App::pacing() const {
  // Headless frames run as fast as they can; the window never runs faster than the target rate
  // (--fps), nor, with vsync asked for, faster than the display.
  if (cl_.headless || !renderer_) return {};
  Pacing p;
  p.interval = eng::Application::instance().targetFrameTime();
  if (cl_.vsync) {
    p.vsyncClaimed = renderer_->vsync();
    p.interval = std::max(p.interval, 1.0 / renderer_->displayRefreshRate());
  }
  return p;
}

double App::frameSeconds() {
  if (cl_.headless) return kHeadlessFrame;
  const Uint64 now = SDL_GetPerformanceCounter();
  const double dt =
      static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return dt;
}

void App::pollEvents() {
  if (onFrameStart) onFrameStart();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) engine_->quit();
    const bool altEnter =
        e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
    const bool f11 = e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11;
    if ((altEnter || f11) && !e.key.repeat && renderer_) {
      renderer_->toggleFullscreen();
      continue;
    }
    if (onEvent) onEvent(e);
  }
}

bool App::frame() {
  if (done_) return false;
  const int number = frameCount_ + 1;
  const bool shotDue = !cl_.screenshot.empty() && number == screenshotFrame();
  // Headless frames only draw when their picture is wanted.
  if (renderer_) renderer_->setDrawingEnabled(!cl_.headless || shotDue);
  engine_->frame(frameSeconds());
  eng::SettingsStore::instance().pump();  // retries writes that could not go through earlier
  frameCount_ = number;
  if (renderer_ && !cl_.headless) {
    if (beforePresent) beforePresent();
    renderer_->present();
    if (frameLog_.isOpen()) frameLog_.presented(engine_->scene() ? engine_->scene()->name() : "");
  }
  const auto saveShot = [this] {
    return cl_.windowGiven ? renderer_->saveWindowScreenshot(cl_.screenshot)
                           : renderer_->saveScreenshot(cl_.screenshot);
  };
  if (shotDue && !saveShot()) {
    std::fprintf(stderr, "hoplands: cannot write the screenshot %s\n", cl_.screenshot.c_str());
    exitCode_ = 1;
    done_ = true;
  }
  if (engine_->quitRequested() || (cl_.frames >= 0 && frameCount_ >= cl_.frames)) done_ = true;
  // Broken enemy templates stop every level, so a headless run says so whatever it plays.
  if (cl_.headless && (!cl_.mapFile.empty() || !game::EnemyTemplateData::shippedError().empty()))
    checkMapBuilt();
  std::string error;
  if (done_ && !play_.finish(error)) {
    std::fprintf(stderr, "hoplands: %s\n", error.c_str());
    exitCode_ = 1;
  }
  return !done_;
}

void App::checkMapBuilt() {
  if (mapErrorReported_) return;
  const std::string error = MapOption::buildError(*engine_);
  if (error.empty()) return;
  mapErrorReported_ = true;
  if (cl_.mapFile.empty())
    std::fprintf(stderr, "hoplands: the level cannot be played: %s\n", error.c_str());
  else
    std::fprintf(stderr, "hoplands: the map %s cannot be played: %s\n", cl_.mapFile.c_str(), error.c_str());
  exitCode_ = 1;
  // A screenshot still to come shows the notice in the view; otherwise there is nothing to play.
  if (cl_.screenshot.empty() || frameCount_ >= screenshotFrame()) done_ = true;
}

#include "engine/render/Renderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/SpriteAtlas.h"

namespace eng {

namespace {

Uint8 channel(float v) {
  if (v <= 0) return 0;
  if (v >= 1) return 255;
  return static_cast<Uint8>(v * 255.0f + 0.5f);
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create(const Config& config, std::string* error) {
  if (instance_) {
    if (error) *error = "a renderer exists already";
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  std::string why;
  if (!r->open(config, why)) {
    logLine("Renderer: " + why);
    if (error) *error = why;
    return nullptr;
  }
  instance_ = r.get();
  SpriteAtlas::instance().bindTextures();  // an atlas read before there was a renderer
  return r;
}

bool Renderer::open(const Config& config, std::string& error) {
  headless_ = config.headless;
  // Headless runs never touch a display: SDL's offscreen driver and the software renderer.
  if (headless_) {
    // Override: an SDL_VIDEODRIVER of the environment must not send a headless run to a display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Otherwise SDL presents the window surface through a GL renderer of its own, which drags in
    // EGL and a software GL for pictures nobody sees.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
  }
  // In a window too: when the software renderer draws, handing its window surface to a GL
  // renderer costs a tenth of a second at start (loading GL) and a copy every frame, where the
  // window system takes the pixels directly.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start video: ") + SDL_GetError();
    return false;
  }
  ownsVideo_ = true;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    error = std::string("cannot start PNG support: ") + IMG_GetError();
    return false;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("cannot start font support: ") + TTF_GetError();
    return false;
  }
  Uint32 windowFlags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (headless_) {
    windowFlags |= SDL_WINDOW_HIDDEN;
  } else {
    windowFlags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.windowWidth, config.windowHeight, windowFlags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  Uint32 rendererFlags = SDL_RENDERER_TARGETTEXTURE;
  if (headless_) {
    rendererFlags |= SDL_RENDERER_SOFTWARE;
  } else {
    rendererFlags |= SDL_RENDERER_ACCELERATED;
    if (config.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
  if (!renderer_ && !headless_) {
    logLine(std::string("Renderer: no accelerated renderer (") + SDL_GetError() + "), using software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kLogicalWidth,
                              kLogicalHeight);
  if (!canvas_) {
    error = std::string("cannot create the canvas: ") + SDL_GetError();
    return false;
  }
  // Pixel art: nearest-neighbour scaling of the canvas and of every sprite.
  SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  targetCanvas();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  return true;
}

Renderer::~Renderer() {
  if (instance_ == this) instance_ = nullptr;
  ++generation_;
  // Textures made through this renderer die with it; the atlas keeps its sprite entries.
  SpriteAtlas::instance().releaseTextures();
  for (auto& [path, tex] : textures_) SDL_DestroyTexture(tex);
  textures_.clear();
  if (canvas_) SDL_DestroyTexture(canvas_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Renderer::targetCanvas() { SDL_SetRenderTarget(renderer_, canvas_); }

void Renderer::beginFrame(Color clear) {
  SpriteAtlas::instance().finishPictures();  // atlas pictures still being copied in at start-up
  targetCanvas();
  SDL_SetRenderDrawColor(renderer_, channel(clear.r), channel(clear.g), channel(clear.b), 255);
  SDL_RenderClear(renderer_);
}

void Renderer::outputSize(int& w, int& h) const {
  // Not SDL_GetRendererOutputSize: the software renderer answers with the size of the target
  // texture while one is set, which is the canvas for all of a frame but present().
  w = h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  if (w <= 0 || h <= 0) {
    w = kLogicalWidth;
    h = kLogicalHeight;
  }
}

Letterbox Renderer::letterbox() const {
  int ow = 0, oh = 0;
  outputSize(ow, oh);
  return Letterbox::fit(ow, oh, kLogicalWidth, kLogicalHeight);
}

Vec2 Renderer::windowToLogical(Vec2 windowPoint) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  outputSize(ow, oh);
  // On HiDPI screens the output has more pixels than the window has points.
  const float px = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
  const float py = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1.0f;
  return Letterbox::fit(ow, oh, kLogicalWidth, kLogicalHeight)
      .toLogical({windowPoint.x * px, windowPoint.y * py});
}

void Renderer::present() {
  composeWindow();
  SDL_RenderPresent(renderer_);
  targetCanvas();
}

void Renderer::composeWindow() {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const Letterbox box = letterbox();
  const SDL_Rect dst{box.x, box.y, box.w, box.h};
  SDL_RenderCopy(renderer_, canvas_, nullptr, &dst);
}

bool Renderer::saveScreenshot(const std::string& path) { return saveShot(path, false); }

bool Renderer::saveWindowScreenshot(const std::string& path) { return saveShot(path, true); }

bool Renderer::saveShot(const std::string& path, bool wholeWindow) {
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  int w = kLogicalWidth, h = kLogicalHeight;
  if (wholeWindow) {
    composeWindow();
    outputSize(w, h);
  } else {
    targetCanvas();
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  bool ok = shot &&
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (!ok) logLine("Screenshot: cannot read the picture: " + std::string(SDL_GetError()));
  std::string why;
  if (ok && !savePngFile(shot, path, why)) {
    logLine("Screenshot: cannot write " + path + ": " + why);
    ok = false;
  }
  if (shot) SDL_FreeSurface(shot);
  SDL_SetRenderTarget(renderer_, previous);
  return ok;
}

void Renderer::setFullscreen(bool on) {
  if (headless_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    logLine(std::string("Renderer: fullscreen switch failed: ") + SDL_GetError());
}

bool Renderer::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Renderer::setVsync(bool on) {
  if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0) return false;
  vsync_ = on;
  return true;
}

int Renderer::displayRefreshRate() const {
  SDL_DisplayMode mode;
  if (!window_ || SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return mode.refresh_rate;
}

SDL_Texture* Renderer::loadTexture(const std::string& path) {
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second;
  SDL_Texture* tex = IMG_LoadTexture(renderer_, path.c_str());
  if (!tex) {
    logLine("Renderer: cannot load " + path + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  textures_[path] = tex;
  return tex;
}

void Renderer::drawTexture(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, Color color,
                           double angleDegrees, const SDL_FPoint* center, SDL_RendererFlip flip) {
  if (!texture || color.a <= 0) return;
  SDL_SetTextureColorMod(texture, channel(color.r), channel(color.g), channel(color.b));
  SDL_SetTextureAlphaMod(texture, channel(color.a));
  if (angleDegrees == 0 && flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
  else
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, angleDegrees, center, flip);
}

void Renderer::fillRect(const SDL_FRect& rect, Color color) {
  if (color.a <= 0) return;
  SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
  SDL_RenderFillRectF(renderer_, &rect);
}

}  // namespace eng

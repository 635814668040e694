#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Letterbox.h"

namespace eng {

// The window and its SDL renderer. Everything is drawn into a logical canvas of 774 x 448 pixels
// (the 19:11 view), which present() scales into the window with black bars as needed. Headless, the
// window (of the size asked for) lives on SDL's offscreen driver and the software renderer draws the
// same canvas.
class Renderer {
 public:
  static constexpr int kLogicalWidth = 774;
  static constexpr int kLogicalHeight = 448;

  struct Config {
    std::string title = "game";
    bool headless = false;
    // Headless too: the offscreen window letterboxes the canvas the same way.
    int windowWidth = 1161;  // 1.5 x the logical size
    int windowHeight = 672;
    bool fullscreen = false;
    bool vsync = true;
  };

  // Null (and `error` filled) when SDL cannot give us a window or a renderer.
  static std::unique_ptr<Renderer> create(const Config& config, std::string* error = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The live renderer, or null in logic-only runs.
  static Renderer* instance() { return instance_; }
  // Changes whenever a renderer goes away, so textures made by an older one are never touched.
  static unsigned generation() { return generation_; }

  SDL_Renderer* sdl() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  bool headless() const { return headless_; }
  int logicalWidth() const { return kLogicalWidth; }
  int logicalHeight() const { return kLogicalHeight; }

  // Starts drawing a frame into the canvas, cleared to `clear`.
  void beginFrame(Color clear);
  // Makes the canvas the drawing target again (after something else changed it).
  void targetCanvas();
  // Shows the canvas in the window, letterboxed.
  void present();
  // Writes the canvas (774 x 448) as PNG. False, with a log line, when that fails.
  bool saveScreenshot(const std::string& path);
  // Writes the whole window as present() shows it: the canvas letterboxed, bars included.
  bool saveWindowScreenshot(const std::string& path);

  // Headless frames skip drawing unless something (a screenshot) needs the picture.
  void setDrawingEnabled(bool on) { drawingEnabled_ = on; }
  bool drawingEnabled() const { return drawingEnabled_; }

  void setFullscreen(bool on);
  bool fullscreen() const;
  void toggleFullscreen() { setFullscreen(!fullscreen()); }
  // Asks for presentation in step with the display; false when the driver cannot change it.
  bool setVsync(bool on);
  bool vsync() const { return vsync_; }
  // Frames per second of the display the window is on; 60 when the display does not say.
  int displayRefreshRate() const;

  // Where the canvas lies in the window's output, in output pixels.
  Letterbox letterbox() const;
  // A point in window coordinates (as SDL's mouse and finger events give them, HiDPI included)
  // mapped to canvas pixels.
  Vec2 windowToLogical(Vec2 windowPoint) const;

  // Loads a picture file as a texture (cached by path, owned by the renderer); null on failure.
  SDL_Texture* loadTexture(const std::string& path);

  // Copies a texture region, tinted by `color` (alpha included), into the current target.
  void drawTexture(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, Color color,
                   double angleDegrees = 0, const SDL_FPoint* center = nullptr,
                   SDL_RendererFlip flip = SDL_FLIP_NONE);
  void fillRect(const SDL_FRect& rect, Color color);

 private:
  Renderer() = default;
  static inline Renderer* instance_ = nullptr;
  static inline unsigned generation_ = 1;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* canvas_ = nullptr;
  bool headless_ = false;
  bool vsync_ = false;
  bool drawingEnabled_ = true;
  bool ownsVideo_ = false;
  std::unordered_map<std::string, SDL_Texture*> textures_;

  bool open(const Config& config, std::string& error);
  // The window's drawable size in pixels (HiDPI included).
  void outputSize(int& w, int& h) const;
  // The window's picture in the backbuffer: black bars and the letterboxed canvas.
  void composeWindow();
  bool saveShot(const std::string& path, bool wholeWindow);
};

}  // namespace eng

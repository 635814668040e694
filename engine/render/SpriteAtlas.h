#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/PictureDecoder.h"
#include "engine/render/Sprite.h"

namespace eng {

// The sprites made by the art compiler: atlas.json plus its atlas pictures, the pages. Sprite
// pointers stay valid for the life of the program (a reload updates the entries in place).
// The pages the index lists under "preload" (all of them when it lists none) decode while the
// game starts; every other page is loaded when one of its sprites is first drawn, so a level
// holds only the pages it shows.
class SpriteAtlas {
 public:
  static SpriteAtlas& instance();

  // Reads `dir`/atlas.json and, when a renderer exists, the pictures of its preloaded pages.
  // False with error() on failure (an unreadable index or preloaded picture), which leaves the
  // atlas as it was.
  bool load(const std::string& dir);
  const std::string& error() const { return error_; }

  // The sprite of that name; null and one log line per missing name.
  const Sprite* find(const std::string& name) const;
  bool has(const std::string& name) const { return sprites_.count(name) != 0; }
  // Every name find() was asked for and did not hold, sorted.
  std::vector<std::string> missingNames() const;
  // The frames of a multi-frame sprite (`name_0`, `name_1`, ...), or the single sprite `name`.
  std::vector<const Sprite*> frames(const std::string& name) const;
  size_t size() const { return sprites_.size(); }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  // The texture of a page, loaded on first use (its sprites then carry it). Null without a
  // renderer, or when the page's picture cannot be loaded (logged once).
  SDL_Texture* pageTexture(int page);
  size_t pageCount() const { return pages_.size(); }
  // Pages whose texture exists now.
  size_t loadedPages() const;

  // Drops the textures (the renderer is going away); entries stay, drawing nothing.
  void releaseTextures();
  // Makes the textures of the preloaded pages of an index read while there was no renderer (the
  // renderer calls this when it starts). False when a picture cannot be loaded.
  bool bindTextures();
  // Starts decoding the preloaded pages on workers, for a renderer about to start. The
  // renderer's bindTextures then makes their textures and leaves the copying into them to the
  // workers; the first frame waits for them (finishPictures), so no frame shows a half-loaded page.
  void prefetchPictures();
  // Waits for pictures still being copied into their textures. Cheap when there are none.
  void finishPictures();
  // Forgets everything (tests).
  void clear();

 private:
  struct Page {
    std::string file;
    bool preload = false;
    SDL_Texture* texture = nullptr;
    std::unique_ptr<PictureDecoder> picture;  // decoding, or copying into the locked texture
    bool copying = false;
    bool failed = false;  // its picture could not be loaded; not tried again
  };

  std::unordered_map<std::string, Sprite> sprites_;
  std::vector<Page> pages_;
  mutable std::unordered_set<std::string> reported_;
  std::string error_;
  float pixelsPerUnit_ = 32;
  bool fail(const std::string& why);
  void decode(Page& page);
  // Makes the page's texture, locked, and starts a worker copying the picture into it; unlocked by
  // finishCopy(). False, with `error`, when the picture or the texture cannot be made.
  bool startTexture(Page& page, std::string& error);
  void finishCopy(Page& page);
  void giveSpritesTheirTexture(int page);
};

}  // namespace eng

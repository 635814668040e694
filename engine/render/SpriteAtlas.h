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

// The sprites made by the art compiler: atlas.json plus its atlas PNGs. Sprite pointers stay valid
// for the life of the program (a reload updates the entries in place).
class SpriteAtlas {
 public:
  static SpriteAtlas& instance();

  // Reads `dir`/atlas.json and, when a renderer exists, its PNGs. False with error() on failure,
  // which leaves the atlas as it was.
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

  // Drops the textures (the renderer is going away); entries stay, drawing nothing.
  void releaseTextures();
  // Loads the pictures of an index read while there was no renderer (the renderer calls this when
  // it starts). False when a picture cannot be loaded.
  bool bindTextures();
  // Starts decoding the pictures of the loaded index on workers, for a renderer about to start.
  // The renderer's bindTextures then makes the textures and leaves the copying into them to the
  // workers; the first frame waits for them (finishPictures), so no frame shows a half-loaded atlas.
  void prefetchPictures();
  // Waits for pictures still being copied into their textures. Cheap when there are none.
  void finishPictures();
  // Forgets everything (tests).
  void clear();

 private:
  std::unordered_map<std::string, Sprite> sprites_;
  std::vector<SDL_Texture*> textures_;  // empty while there is no renderer
  std::vector<std::string> files_;      // atlas pictures of the loaded index
  std::unordered_map<std::string, size_t> atlasOf_;
  mutable std::unordered_set<std::string> reported_;
  std::string error_;
  float pixelsPerUnit_ = 32;
  std::unique_ptr<PictureDecoder> prefetched_;  // pictures of files_ being decoded
  std::unique_ptr<PictureDecoder> copying_;     // pictures being copied into locked textures_
  bool fail(const std::string& why);
  // Makes a locked texture for each picture and starts copying into it; finish() and unlock.
  static std::vector<SDL_Texture*> startTextures(PictureDecoder& pictures);
};

}  // namespace eng

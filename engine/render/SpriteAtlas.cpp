/*
 * Reads a JSON index into sprite entries and pages, and turns page pictures into SDL textures at
 * load, at renderer start or on first draw. A page passes through decode, startTexture and
 * finishCopy: the picture is decoded, copied into a locked streaming texture, and the texture is
 * unlocked. Between the last two steps the texture exists but is still being written, so
 * finishCopy has to run before it is drawn or destroyed. Sprites carry a copy of their page's
 * texture pointer, which has to be updated whenever the page's own pointer changes.
 */
#include "engine/render/SpriteAtlas.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

using nlohmann::json;

// Throws instead of returning an error, so that the single catch in load() can add the index path
// and report it. A value that is not an object has no fields to find and ends up here as well.
int intField(const json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer())
    throw std::runtime_error(std::string("missing or bad \"") + key + "\"");
  return it->get<int>();
}

// Only an absent key gives the fallback; a key of the wrong type is an error.
float floatField(const json& j, const char* key, float fallback) {
  const auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number()) throw std::runtime_error(std::string("bad \"") + key + "\"");
  return it->get<float>();
}

}  // namespace

SpriteAtlas& SpriteAtlas::instance() {
  static SpriteAtlas atlas;
  return atlas;
}

// Returns false in every case, so a caller can report and give its result in one statement.
bool SpriteAtlas::fail(const std::string& why) {
  error_ = why;
  logLine("SpriteAtlas: " + why);
  return false;
}

bool SpriteAtlas::load(const std::string& dir) {
  error_.clear();
  const std::string indexPath = dir + "/atlas.json";
  std::ifstream in(indexPath);
  if (!in) return fail("cannot open " + indexPath);
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // line tests.
  json index = json::parse(in, nullptr, false);
  if (index.is_discarded() || !index.is_object()) return fail(indexPath + ": not a JSON object");
  std::vector<Page> pages;
  std::vector<std::pair<Sprite, size_t>> parsed;  // with the index of its page
  float ppu = 32;
  try {
    ppu = floatField(index, "pixelsPerUnit", 32);
    if (ppu <= 0) throw std::runtime_error("pixelsPerUnit must be positive");
    // at() throws when the key is absent, and the catch below turns that into a failed load.
    const json& files = index.at("atlases");
    const json& sprites = index.at("sprites");
    if (!files.is_array() || !sprites.is_object())
      throw std::runtime_error("\"atlases\" or \"sprites\" has the wrong type");
    for (const json& f : files) {
      if (!f.is_string()) throw std::runtime_error("atlas file names must be strings");
      Page page;
      page.file = dir + "/" + f.get<std::string>();
      pages.push_back(std::move(page));
    }
    const auto preload = index.find("preload");
    // Only a missing key preloads every page; an empty list preloads none.
    if (preload == index.end()) {
      for (Page& page : pages) page.preload = true;
    } else {
      if (!preload->is_array()) throw std::runtime_error("\"preload\" must be a list of atlas numbers");
      for (const json& i : *preload) {
        if (!i.is_number_integer() || i.get<int>() < 0 || i.get<int>() >= static_cast<int>(pages.size()))
          throw std::runtime_error("\"preload\" names no atlas: " + i.dump());
        pages[i.get<size_t>()].preload = true;
      }
    }
    for (auto it = sprites.begin(); it != sprites.end(); ++it) {
      const json& s = it.value();
      Sprite sp;
      sp.name = it.key();
      // Indexes the "atlases" list: with two files, 0 and 1 are valid and 2 is refused.
      const int atlas = intField(s, "atlas");
      if (atlas < 0 || atlas >= static_cast<int>(files.size()))
        throw std::runtime_error("sprite " + it.key() + " names atlas " + std::to_string(atlas));
      sp.rect = {intField(s, "x"), intField(s, "y"), intField(s, "w"), intField(s, "h")};
      if (sp.rect.w <= 0 || sp.rect.h <= 0) throw std::runtime_error("sprite " + it.key() + " is empty");
      sp.pivot = {floatField(s, "pivotX", 0.5f), floatField(s, "pivotY", 0.5f)};
      sp.pixelsPerUnit = ppu;
      sp.page = atlas;
      parsed.emplace_back(std::move(sp), static_cast<size_t>(atlas));
    }
    // A picture already decoding for the same file is kept.
    for (Page& page : pages)
      for (Page& old : pages_)
        if (old.file == page.file && old.picture && !old.texture) page.picture = std::move(old.picture);
    // All copies are started before the first one is waited for, so they can overlap.
    if (Renderer::instance()) {
      std::string why;
      for (Page& page : pages) {
        if (!page.preload) continue;
        if (!startTexture(page, why)) {
          // These pages are still local and hold raw texture pointers, so nothing else would free
          // them. A running copy is finished first because it writes into the texture's memory.
          for (Page& made : pages) {
            if (made.copying) finishCopy(made);
            if (made.texture) SDL_DestroyTexture(made.texture);
          }
          throw std::runtime_error(why);
        }
      }
      for (Page& page : pages)
        if (page.copying) finishCopy(page);
    }
  } catch (const std::exception& e) {
    return fail(indexPath + ": " + e.what());
  }
  // Must come before pages_ is replaced, or the pointers to the old textures would be lost.
  releaseTextures();
  pages_ = std::move(pages);
  pixelsPerUnit_ = ppu;
  for (auto& [sp, atlas] : parsed) {
    sp.texture = pages_[atlas].texture;
    // Assigning to an existing entry keeps its address, and the map does not move its elements
    // when it grows. Sprite pointers held elsewhere therefore see the new data.
    sprites_[sp.name] = std::move(sp);
  }
  return true;
}

void SpriteAtlas::decode(Page& page) {
  // A picture from a prefetch is reused, so startTexture can call this without checking.
  if (!page.picture) page.picture = std::make_unique<PictureDecoder>(std::vector<std::string>{page.file});
}

bool SpriteAtlas::startTexture(Page& page, std::string& error) {
  SDL_Renderer* sdl = Renderer::instance() ? Renderer::instance()->sdl() : nullptr;
  if (!sdl) {
    error = "no renderer";
    return false;
  }
  decode(page);
  int w = 0, h = 0;
  if (!page.picture->size(0, w, h, error)) {
    page.picture.reset();
    return false;
  }
  // Streaming: its memory can be written while locked (by the copying worker), and the software
  // renderer hands out the texture's own pixels.
  SDL_Texture* tex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  void* pixels = nullptr;
  int pitch = 0;
  // The lock is kept after a successful return, because the pixel pointer is valid only until the
  // texture is unlocked.
  if (tex && SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) {
    SDL_DestroyTexture(tex);
    tex = nullptr;
  }
  if (!tex) {
    error = "cannot make a texture of " + page.file + ": " + SDL_GetError();
    page.picture.reset();
    return false;
  }
  if (!page.picture->copyInto(0, pixels, pitch, error)) {
    SDL_UnlockTexture(tex);
    SDL_DestroyTexture(tex);
    page.picture.reset();
    return false;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  page.texture = tex;
  // Set only once both texture and picture are in place; finishCopy uses the two without checking
  // them.
  page.copying = true;
  return true;
}

void SpriteAtlas::finishCopy(Page& page) {
  if (!page.copying) return;
  // The wait has to come before the unlock, which ends the right to write to the pixels.
  page.picture->finish();
  page.picture.reset();  // the decoded picture goes as soon as the texture holds it
  SDL_UnlockTexture(page.texture);
  page.copying = false;
}

void SpriteAtlas::giveSpritesTheirTexture(int page) {
  SDL_Texture* tex = pages_[static_cast<size_t>(page)].texture;
  for (auto& [name, sp] : sprites_)
    if (sp.page == page) sp.texture = tex;
}

SDL_Texture* SpriteAtlas::pageTexture(int index) {
  if (index < 0 || static_cast<size_t>(index) >= pages_.size()) return nullptr;
  Page& page = pages_[static_cast<size_t>(index)];
  // The texture may still be locked from bindTextures, so its copy is completed before anyone
  // draws with it.
  if (page.texture) {
    finishCopy(page);
    return page.texture;
  }
  if (page.failed || !Renderer::instance()) return nullptr;
  std::string why;
  if (!startTexture(page, why)) {
    // Without this mark every draw of the page's sprites would try the file and log again.
    // releaseTextures clears it.
    page.failed = true;
    logLine("SpriteAtlas: " + why + "; its sprites are not drawn");
    return nullptr;
  }
  finishCopy(page);
  // From now on Sprite::picture() finds the pointer in the sprite and no longer comes here.
  giveSpritesTheirTexture(index);
  return page.texture;
}

size_t SpriteAtlas::loadedPages() const {
  return static_cast<size_t>(
      std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture != nullptr; }));
}

// Needs no renderer, since only the decoding starts here; textures are left to bindTextures.
void SpriteAtlas::prefetchPictures() {
  for (Page& page : pages_)
    if (page.preload && !page.texture) decode(page);
}

void SpriteAtlas::finishPictures() {
  for (Page& page : pages_) finishCopy(page);
}

bool SpriteAtlas::bindTextures() {
  if (!Renderer::instance()) return false;
  bool ok = true;
  for (size_t i = 0; i < pages_.size(); ++i) {
    Page& page = pages_[i];
    if (!page.preload || page.texture) continue;
    // Without a prefetch nobody waits for the copy later: finish it here.
    const bool prefetched = page.picture != nullptr;
    std::string why;
    // This call creates a decoder itself when there is none, so whether the page was prefetched
    // had to be noted before it.
    if (!startTexture(page, why)) {
      page.failed = true;
      ok = fail(why);
      // One bad picture does not stop the other pages, and ok stays false whatever follows.
      // error() then holds the last failure.
      continue;
    }
    if (!prefetched) finishCopy(page);
    giveSpritesTheirTexture(static_cast<int>(i));
  }
  return ok;
}

SDL_Texture* Sprite::picture() const {
  // A picture of its own has page -1 and gives back its texture even when that is null.
  if (texture || page < 0) return texture;
  return SpriteAtlas::instance().pageTexture(page);
}

const Sprite* SpriteAtlas::find(const std::string& name) const {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return &it->second;
  // The set also feeds missingNames(). A name stays in it until clear(), even if a later load
  // supplies the sprite.
  if (reported_.insert(name).second) logLine("SpriteAtlas: no sprite named " + name);
  return nullptr;
}

std::vector<std::string> SpriteAtlas::missingNames() const {
  std::vector<std::string> out(reported_.begin(), reported_.end());
  std::sort(out.begin(), out.end());
  return out;
}

// Counting stops at the first gap: with walk_0, walk_1 and walk_3 the result has two frames. The
// map is searched directly because find() would report the number after the last frame as missing.
std::vector<const Sprite*> SpriteAtlas::frames(const std::string& name) const {
  std::vector<const Sprite*> out;
  for (int i = 0;; ++i) {
    auto it = sprites_.find(name + "_" + std::to_string(i));
    if (it == sprites_.end()) break;
    out.push_back(&it->second);
  }
  if (out.empty())
    if (const Sprite* single = find(name)) out.push_back(single);
  return out;
}

void SpriteAtlas::releaseTextures() {
  // Running copies write into the textures destroyed below, so they have to end first.
  finishPictures();
  for (auto& [name, sp] : sprites_) sp.texture = nullptr;
  for (Page& page : pages_) {
    if (page.texture) SDL_DestroyTexture(page.texture);
    page.texture = nullptr;
    // Gives the page another try under the next renderer.
    page.failed = false;
  }
}

// Destroys the sprite entries, so pointers handed out earlier, such as the frames kept in an
// animator's clips, must not be used afterwards. Textures are released first, while pages_ still
// holds them.
void SpriteAtlas::clear() {
  releaseTextures();
  pages_.clear();
  sprites_.clear();
  reported_.clear();
  error_.clear();
}

}  // namespace eng

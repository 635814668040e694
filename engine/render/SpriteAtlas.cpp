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

int intField(const json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer())
    throw std::runtime_error(std::string("missing or bad \"") + key + "\"");
  return it->get<int>();
}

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
  json index = json::parse(in, nullptr, false);
  if (index.is_discarded() || !index.is_object()) return fail(indexPath + ": not a JSON object");
  std::vector<SDL_Texture*> textures;
  std::vector<std::string> paths;
  std::vector<std::pair<Sprite, size_t>> parsed;  // with the index of its atlas
  float ppu = 32;
  try {
    ppu = floatField(index, "pixelsPerUnit", 32);
    if (ppu <= 0) throw std::runtime_error("pixelsPerUnit must be positive");
    const json& files = index.at("atlases");
    const json& sprites = index.at("sprites");
    if (!files.is_array() || !sprites.is_object())
      throw std::runtime_error("\"atlases\" or \"sprites\" has the wrong type");
    for (const json& f : files)
      if (!f.is_string()) throw std::runtime_error("atlas file names must be strings");
    for (auto it = sprites.begin(); it != sprites.end(); ++it) {
      const json& s = it.value();
      Sprite sp;
      sp.name = it.key();
      const int atlas = intField(s, "atlas");
      if (atlas < 0 || atlas >= static_cast<int>(files.size()))
        throw std::runtime_error("sprite " + it.key() + " names atlas " + std::to_string(atlas));
      sp.rect = {intField(s, "x"), intField(s, "y"), intField(s, "w"), intField(s, "h")};
      if (sp.rect.w <= 0 || sp.rect.h <= 0) throw std::runtime_error("sprite " + it.key() + " is empty");
      sp.pivot = {floatField(s, "pivotX", 0.5f), floatField(s, "pivotY", 0.5f)};
      sp.pixelsPerUnit = ppu;
      parsed.emplace_back(std::move(sp), static_cast<size_t>(atlas));
    }
    for (const json& f : files) paths.push_back(dir + "/" + f.get<std::string>());
    if (Renderer::instance()) {
      PictureDecoder pictures(paths);
      textures = startTextures(pictures);
      pictures.finish();
      for (SDL_Texture* t : textures) SDL_UnlockTexture(t);
    }
  } catch (const std::exception& e) {
    for (SDL_Texture* t : textures)
      if (t) SDL_DestroyTexture(t);
    return fail(indexPath + ": " + e.what());
  }
  releaseTextures();
  textures_ = std::move(textures);
  if (paths != files_) prefetched_.reset();
  files_ = std::move(paths);
  pixelsPerUnit_ = ppu;
  atlasOf_.clear();
  for (auto& [sp, atlas] : parsed) {
    sp.texture = textures_.empty() ? nullptr : textures_[atlas];
    atlasOf_[sp.name] = atlas;
    sprites_[sp.name] = std::move(sp);
  }
  return true;
}

std::vector<SDL_Texture*> SpriteAtlas::startTextures(PictureDecoder& pictures) {
  std::vector<SDL_Texture*> out;
  SDL_Renderer* sdl = Renderer::instance() ? Renderer::instance()->sdl() : nullptr;
  if (!sdl) return out;
  const auto giveUp = [&](const std::string& why) {
    pictures.finish();  // no worker may still write into a texture about to go
    for (SDL_Texture* t : out) SDL_DestroyTexture(t);
    throw std::runtime_error(why);
  };
  for (size_t i = 0; i < pictures.paths().size(); ++i) {
    std::string why;
    int w = 0, h = 0;
    if (!pictures.size(i, w, h, why)) giveUp(why);
    // Streaming: its memory can be written while locked (by the copying worker), and the
    // software renderer hands out the texture's own pixels.
    SDL_Texture* tex = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (tex && SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) {
      SDL_DestroyTexture(tex);
      tex = nullptr;
    }
    if (!tex) giveUp("cannot make a texture of " + pictures.paths()[i] + ": " + SDL_GetError());
    out.push_back(tex);
    if (!pictures.copyInto(i, pixels, pitch, why)) giveUp(why);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  }
  return out;
}

void SpriteAtlas::prefetchPictures() {
  if (!textures_.empty() || files_.empty()) return;
  if (!prefetched_ || prefetched_->paths() != files_) prefetched_ = std::make_unique<PictureDecoder>(files_);
}

void SpriteAtlas::finishPictures() {
  if (!copying_) return;
  copying_->finish();
  copying_.reset();
  for (SDL_Texture* t : textures_) SDL_UnlockTexture(t);
}

bool SpriteAtlas::bindTextures() {
  if (!textures_.empty() || files_.empty() || !Renderer::instance()) return !textures_.empty();
  // Without a prefetch nobody waits for the copies later: finish them here.
  const bool leaveRunning = prefetched_ != nullptr;
  prefetchPictures();
  std::unique_ptr<PictureDecoder> pictures = std::move(prefetched_);
  try {
    textures_ = startTextures(*pictures);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  copying_ = std::move(pictures);
  if (!leaveRunning) finishPictures();
  for (auto& [name, sp] : sprites_) {
    auto it = atlasOf_.find(name);
    sp.texture = it == atlasOf_.end() ? nullptr : textures_[it->second];
  }
  return true;
}

const Sprite* SpriteAtlas::find(const std::string& name) const {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return &it->second;
  if (reported_.insert(name).second) logLine("SpriteAtlas: no sprite named " + name);
  return nullptr;
}

std::vector<std::string> SpriteAtlas::missingNames() const {
  std::vector<std::string> out(reported_.begin(), reported_.end());
  std::sort(out.begin(), out.end());
  return out;
}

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
  finishPictures();
  for (auto& [name, sp] : sprites_) sp.texture = nullptr;
  for (SDL_Texture* t : textures_)
    if (t) SDL_DestroyTexture(t);
  textures_.clear();
}

void SpriteAtlas::clear() {
  releaseTextures();
  prefetched_.reset();
  sprites_.clear();
  files_.clear();
  atlasOf_.clear();
  reported_.clear();
  error_.clear();
}

}  // namespace eng

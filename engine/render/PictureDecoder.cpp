#include "engine/render/PictureDecoder.h"

#include <SDL_image.h>

#include "engine/platform/Worker.h"

namespace eng {

namespace {

// SDL keeps its error text per thread and frees it only for threads of its own: a worker that
// met an error hands it back before it ends. (Without threads the job ran on the caller's thread.)
void releaseThreadState() {
  if (Worker::threadsAvailable()) SDL_TLSCleanup();
}

}  // namespace

struct PictureDecoder::Picture {
  SDL_Surface* surface = nullptr;  // written by the decoding worker only, until it is done
  std::string error;
  std::unique_ptr<Worker> decoding;
  std::unique_ptr<Worker> copying;
  bool copied = false;

  ~Picture() {
    copying.reset();
    decoding.reset();
    if (surface) SDL_FreeSurface(surface);
  }
};

PictureDecoder::PictureDecoder(std::vector<std::string> paths) : paths_(std::move(paths)) {
  // PNG support is switched on here, on the caller's thread, not by racing workers.
  IMG_Init(IMG_INIT_PNG);
  for (const std::string& path : paths_) {
    auto p = std::make_unique<Picture>();
    Picture* pic = p.get();
    pic->decoding = std::make_unique<Worker>([pic, path] {
      SDL_Surface* s = IMG_Load(path.c_str());
      if (!s) {
        pic->error = "cannot load " + path + ": " + IMG_GetError();
        releaseThreadState();
        return;
      }
      // Palettes and colour keys need the full conversion (a keyed colour becomes transparent).
      if (SDL_ISPIXELFORMAT_INDEXED(s->format->format) || SDL_HasColorKey(s)) {
        SDL_Surface* plain = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = plain;
        if (!s) pic->error = "cannot convert " + path + ": " + SDL_GetError();
      }
      pic->surface = s;
      releaseThreadState();
    });
    pictures_.push_back(std::move(p));
  }
}

PictureDecoder::~PictureDecoder() = default;

bool PictureDecoder::size(size_t i, int& w, int& h, std::string& error) {
  if (i >= pictures_.size()) {
    error = "no picture " + std::to_string(i);
    return false;
  }
  Picture& p = *pictures_[i];
  p.decoding->wait();
  if (!p.surface || p.copied) {
    error = p.surface ? paths_[i] + " was copied before" : p.error;
    return false;
  }
  w = p.surface->w;
  h = p.surface->h;
  return true;
}

bool PictureDecoder::copyInto(size_t i, void* pixels, int pitch, std::string& error) {
  int w = 0, h = 0;
  if (!size(i, w, h, error)) return false;
  Picture& p = *pictures_[i];
  p.copied = true;
  const std::string& path = paths_[i];
  Picture* pic = &p;
  p.copying = std::make_unique<Worker>([pic, pixels, pitch, path] {
    SDL_Surface* s = pic->surface;
    if (SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888,
                          pixels, pitch) != 0)
      pic->error = "cannot convert " + path + ": " + SDL_GetError();
    SDL_FreeSurface(s);
    pic->surface = nullptr;
    releaseThreadState();
  });
  return true;
}

void PictureDecoder::finish() {
  for (auto& p : pictures_)
    if (p->copying) p->copying->wait();
}

}  // namespace eng

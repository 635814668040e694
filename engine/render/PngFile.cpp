#include "engine/render/PngFile.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace eng {

namespace {

// An SDL stream that grows a byte buffer, for encoders that want a stream to write to.
struct MemoryStream {
  std::vector<unsigned char> bytes;
  size_t at = 0;
};

MemoryStream& streamOf(SDL_RWops* rw) { return *static_cast<MemoryStream*>(rw->hidden.unknown.data1); }

Sint64 streamSize(SDL_RWops* rw) { return static_cast<Sint64>(streamOf(rw).bytes.size()); }

Sint64 streamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  MemoryStream& m = streamOf(rw);
  const Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.at)
                                              : static_cast<Sint64>(m.bytes.size());
  if (base + offset < 0) return SDL_SetError("seek before the start"), -1;
  m.at = static_cast<size_t>(base + offset);
  return static_cast<Sint64>(m.at);
}

size_t streamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t streamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  MemoryStream& m = streamOf(rw);
  const size_t n = size * count;
  if (m.at + n > m.bytes.size()) m.bytes.resize(m.at + n);
  if (n > 0) std::memcpy(m.bytes.data() + m.at, data, n);
  m.at += n;
  return count;
}

int streamClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

bool encode(SDL_Surface* surface, std::vector<unsigned char>& out, std::string& error) {
  MemoryStream stream;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return error = SDL_GetError(), false;
  rw->size = streamSize;
  rw->seek = streamSeek;
  rw->read = streamRead;
  rw->write = streamWrite;
  rw->close = streamClose;
  rw->hidden.unknown.data1 = &stream;
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) return error = IMG_GetError(), false;
  out = std::move(stream.bytes);
  return true;
}

}  // namespace

bool savePngFile(SDL_Surface* surface, const std::string& path, std::string& error) {
  std::vector<unsigned char> png;
  if (!encode(surface, png, error)) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return error = std::strerror(errno), false;
  const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0;
  const int savedErrno = errno;
  const bool closed = std::fclose(f) == 0;
  if (written && closed) return true;
  error = std::strerror(written ? errno : savedErrno);
  return false;
}

}  // namespace eng

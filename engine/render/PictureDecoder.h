#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Worker;

// Decodes picture files on workers, one each, in two stages so that the main thread only makes
// and locks textures: decoding starts at once (at start-up, while the sound card and the window
// open); copying a decoded picture into locked texture memory runs on a worker as well. Without
// threads every stage runs when asked.
class PictureDecoder {
 public:
  explicit PictureDecoder(std::vector<std::string> paths);
  ~PictureDecoder();  // waits for the workers
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  const std::vector<std::string>& paths() const { return paths_; }
  // Waits for picture `i` to be decoded. False, with `error`, when it could not be read.
  bool size(size_t i, int& w, int& h, std::string& error);
  // Starts copying decoded picture `i` into `pixels` (ARGB8888, `pitch` bytes a row, as big as
  // size() said), which must stay valid until finish(). False, with `error`, as size().
  bool copyInto(size_t i, void* pixels, int pitch, std::string& error);
  // Waits for every copy started.
  void finish();

 private:
  struct Picture;
  std::vector<std::string> paths_;
  std::vector<std::unique_ptr<Picture>> pictures_;
};

}  // namespace eng

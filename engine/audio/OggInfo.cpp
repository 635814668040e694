#include "engine/audio/OggInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

constexpr std::size_t kPageHeader = 27;  // up to the segment count
// The last page of a stream is at most this far from the end (a page holds under 64 KiB).
constexpr std::size_t kTailBytes = 65307;

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

uint64_t le64(const unsigned char* p) { return le32(p) | (uint64_t(le32(p + 4)) << 32); }

const unsigned char* bytesOf(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

struct Page {
  uint64_t granule = 0;
  uint32_t serial = 0;
  std::size_t bodyAt = 0;  // offset of the body in the buffer
  std::size_t bodySize = 0;
};

// Reads the page header at `at`; false when there is no whole page there.
bool pageAt(const std::string& buf, std::size_t at, Page& page) {
  if (at + kPageHeader > buf.size() || std::memcmp(buf.data() + at, "OggS", 4) != 0) return false;
  const unsigned char* h = bytesOf(buf) + at;
  if (h[4] != 0) return false;  // stream structure version
  const std::size_t segments = h[26];
  if (at + kPageHeader + segments > buf.size()) return false;
  std::size_t body = 0;
  for (std::size_t i = 0; i < segments; ++i) body += h[kPageHeader + i];
  page.granule = le64(h + 6);
  page.serial = le32(h + 14);
  page.bodyAt = at + kPageHeader + segments;
  page.bodySize = body;
  return page.bodyAt + body <= buf.size();
}

bool readIdentification(const std::string& buf, const Page& first, OggInfo& out, std::string& error) {
  // Packet type 1, "vorbis", version (4 bytes), channels (1), rate (4), ...
  if (first.bodySize < 30 || buf[first.bodyAt] != 1 ||
      std::memcmp(buf.data() + first.bodyAt + 1, "vorbis", 6) != 0) {
    error = "not a Vorbis stream";
    return false;
  }
  const unsigned char* id = bytesOf(buf) + first.bodyAt;
  out.channels = id[11];
  out.sampleRate = static_cast<int>(le32(id + 12));
  if (le32(id + 7) != 0 || out.channels < 1 || out.channels > 8 || out.sampleRate < 1000 ||
      out.sampleRate > 384000) {
    error = "unsupported Vorbis header";
    return false;
  }
  return true;
}

// The granule position of the stream's last page: the number of samples in the stream.
bool readLength(const std::string& tail, uint32_t serial, OggInfo& out, std::string& error) {
  for (std::size_t at = tail.size(); at-- > 0;) {
    Page page;
    if (tail[at] != 'O' || !pageAt(tail, at, page) || page.serial != serial) continue;
    if (page.granule == ~uint64_t{0}) continue;  // a page on which no packet ends
    if (page.granule == 0) break;                // the headers alone
    out.samples = static_cast<long long>(page.granule);
    out.seconds = static_cast<double>(out.samples) / out.sampleRate;
    return true;
  }
  error = "no samples";
  return false;
}

// `head` starts at the file's first byte; `tail` ends at its last.
bool describe(const std::string& head, const std::string& tail, OggInfo& out, std::string& error) {
  Page first;
  if (!pageAt(head, 0, first)) {
    error = "not an Ogg file";
    return false;
  }
  return readIdentification(head, first, out, error) && readLength(tail, first.serial, out, error);
}

}  // namespace

bool OggInfo::parse(const std::string& bytes, OggInfo& out, std::string& error) {
  out = OggInfo{};
  const std::size_t from = bytes.size() > kTailBytes ? bytes.size() - kTailBytes : 0;
  return describe(bytes, bytes.substr(from), out, error);
}

bool OggInfo::read(const std::string& path, OggInfo& out, std::string& error) {
  out = OggInfo{};
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "no such file";
    return false;
  }
  const auto size = static_cast<std::size_t>(in.tellg());
  // The identification header is small and alone on the first page.
  std::string head(std::min<std::size_t>(size, 4096), '\0');
  in.seekg(0);
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  const std::size_t from = size > kTailBytes ? size - kTailBytes : 0;
  std::string tail(size - from, '\0');
  in.seekg(static_cast<std::streamoff>(from));
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  if (!in) {
    error = "cannot read the file";
    return false;
  }
  return describe(head, tail, out, error);
}

}  // namespace eng

/*
 * Converts between audio buffers and Ogg Vorbis files using libvorbis. Writing sends the three
 * header packets first, then feeds the samples in blocks, each passing through analysis into
 * packets and from packets into pages. Reading decodes until the stream ends and mixes the
 * channels down to one. The loop flag travels as comments: writing adds them for looping clips,
 * and reading looks for the length comment only to set the flag.
 */
#include "OggFile.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace synth {
namespace {

// The encoder's state, torn down in the reverse order of its set-up whatever happens between.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  // These two flags record how far set-up got, so an exception part-way clears only what was
  // initialised.
  bool analysing = false;
  bool streaming = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (streaming) ogg_stream_clear(&stream);
    if (analysing) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  // A copy would make two destructors clear the same library memory.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

void writePage(std::ofstream& out, const ogg_page& page) {
  out.write(reinterpret_cast<const char*>(page.header), page.header_len);
  out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// Hands every finished packet to the stream and writes the pages that fill up.
void drain(Encoder& e, std::ofstream& out) {
  ogg_packet packet;
  ogg_page page;
  while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
    // The null packet leaves output to the bitrate calls that follow, which hand the packets over.
    vorbis_analysis(&e.block, nullptr);
    vorbis_bitrate_addblock(&e.block);
    // Packets must be drained after each block before the next is analysed. Pages come out only
    // once they are full, so a remainder can stay in the stream until the final flush.
    while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
      ogg_stream_packetin(&e.stream, &packet);
      while (ogg_stream_pageout(&e.stream, &page) != 0) writePage(out, page);
    }
  }
}

// Comment names are case-insensitive.
bool isLoopComment(const vorbis_comment* c) {
  // Lower case because only the comment's side is folded. The equals sign is part of the match, so
  // a longer name that merely begins the same way is not accepted.
  static const std::string kName = "looplength=";
  for (int i = 0; i < c->comments; ++i) {
    const std::string text(c->user_comments[i], static_cast<std::size_t>(c->comment_lengths[i]));
    if (text.size() < kName.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < kName.size() && same; ++k)
      same = std::tolower(static_cast<unsigned char>(text[k])) == kName[k];
    if (same) return true;
  }
  return false;
}

}  // namespace

void OggFile::write(const std::filesystem::path& path, const AudioBuffer& buffer, float quality) {
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, 1, buffer.sampleRate, quality) != 0)
    throw std::runtime_error("cannot encode " + std::to_string(buffer.sampleRate) + " Hz audio as Vorbis");
  vorbis_comment_add_tag(&e.comment, "ENCODER", "hoplands_audio");
  if (buffer.looping) {
    // Must be added before the header packets are built, since the comments are stored in the
    // second of them.
    vorbis_comment_add_tag(&e.comment, "LOOPSTART", "0");
    vorbis_comment_add_tag(&e.comment, "LOOPLENGTH", std::to_string(buffer.samples.size()).c_str());
  }
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  e.analysing = true;
  ogg_stream_init(&e.stream, 1);
  e.streaming = true;

  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  ogg_packet id, comments, codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &id);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  ogg_page page;
  // The headers stand on pages of their own, so a player can start on the first audio page.
  while (ogg_stream_flush(&e.stream, &page) != 0) writePage(out, page);

  constexpr std::size_t kBlock = 4096;
  // Small blocks limit how much the encoder has to buffer at once. The last block may be shorter,
  // and an empty clip skips the loop entirely.
  for (std::size_t at = 0; at < buffer.samples.size(); at += kBlock) {
    const std::size_t n = std::min(kBlock, buffer.samples.size() - at);
    float** in = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
    std::memcpy(in[0], buffer.samples.data() + at, n * sizeof(float));
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
    drain(e, out);
  }
  // A count of zero tells the encoder that no more samples follow, which releases the audio it
  // still holds. The drain and flush after it write out the last packets and the partly filled
  // page.
  vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
  drain(e, out);
  while (ogg_stream_flush(&e.stream, &page) != 0) writePage(out, page);
  // Stream errors stick, so this one test also catches a page write that failed earlier, such as
  // on a full disk.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

AudioBuffer OggFile::read(const std::filesystem::path& path) {
  FILE* f = std::fopen(path.string().c_str(), "rb");
  if (f == nullptr) throw std::runtime_error("cannot open " + path.string());
  OggVorbis_File vf;
  if (ov_open_callbacks(f, &vf, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
    // A failed open leaves the file with the caller, so it is closed here; after success ov_clear
    // does it.
    std::fclose(f);
    throw std::runtime_error(path.string() + " is not an Ogg Vorbis file");
  }
  // Runs on every way out from here on, including the throw for damaged data.
  std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> closer(&vf, ov_clear);  // closes f too
  const vorbis_info* info = ov_info(&vf, -1);
  AudioBuffer out;
  out.sampleRate = static_cast<int>(info->rate);
  out.looping = isLoopComment(ov_comment(&vf, -1));
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  if (total > 0) out.samples.reserve(static_cast<std::size_t>(total));
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) throw std::runtime_error(path.string() + ": damaged Vorbis data");
    // Asked anew for each chunk, because chained streams may change their channel count between
    // sections.
    const int channels = ov_info(&vf, section)->channels;
    for (long i = 0; i < n; ++i) {
      float sum = 0.0f;
      for (int c = 0; c < channels; ++c) sum += pcm[c][i];
      // Dividing by the channel count keeps the range: 0.8 and 0.2 become 0.5.
      out.samples.push_back(sum / static_cast<float>(channels));
    }
  }
  return out;
}

}  // namespace synth

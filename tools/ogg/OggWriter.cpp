/*
 * Compresses interleaved 16-bit samples to Vorbis and wraps the packets in Ogg pages, all in
 * memory. EncodeOggVorbis sends the three header packets first, then feeds the samples in chunks,
 * and after each chunk moves the finished blocks through analysis, bitrate management and paging
 * into one byte vector. WriteOggVorbisFile puts such a vector on disk, and MakeTone computes
 * repeatable samples to feed to either.
 */
#include "tools/ogg/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace oggwriter {
namespace {
void Append(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

std::vector<uint8_t> EncodeOggVorbis(std::span<const int16_t> samples, int channels, long rate,
                                     float quality, uint32_t serial) {
  std::vector<uint8_t> out;
  if (channels < 1 || rate < 1) return out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Fails when the encoder has no mode for this mix of channels, rate and quality. Only vi is set
  // up by then, so only vi is cleared.
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, static_cast<int>(serial));

  ogg_packet header, comm, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  // Unlike pageout, flush also gives out part-filled pages. The headers therefore end on a page
  // boundary and the first audio packet starts a fresh page, as Vorbis in Ogg requires.
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) Append(out, page);

  // Counts whole frames: 5 samples in 2 channels make 2 frames, and the odd sample is dropped.
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  size_t done = 0;
  bool eos = false;
  // Has to follow each vorbis_analysis_wrote call. Packets that do not yet fill a page stay in os
  // for a later round.
  auto drain = [&] {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &page) != 0) {
          Append(out, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  };
  while (done < frames) {
    const size_t n = std::min<size_t>(4096, frames - done);
    float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c)
        buf[c][i] = samples[(done + i) * channels + c] / 32768.0f;
    vorbis_analysis_wrote(&vd, static_cast<int>(n));
    done += n;
    drain();
  }
  vorbis_analysis_wrote(&vd, 0);  // the end: the last page's granule trims the length
  drain();
  while (!eos && ogg_stream_flush(&os, &page) != 0) Append(out, page);

  // Undoes the setup from the inside out: the block and the analysis state refer to vi, so vi goes
  // last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// Channel c gets a sine of (c + 1) * hz, so channels can be told apart. The generator wraps modulo
// 2^32 and depends on the seed alone. Tone 0.5 plus noise 0.05 peaks near 0.55 * 30000 = 16500,
// well inside 16 bits.
std::vector<int16_t> MakeTone(uint32_t frames, int channels, long rate, double hz, uint32_t seed) {
  std::vector<int16_t> s(static_cast<size_t>(frames) * channels);
  uint32_t r = seed;
  for (uint32_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    for (int c = 0; c < channels; ++c) {
      r = r * 1664525u + 1013904223u;
      const double noise = (static_cast<int32_t>(r >> 16) - 32768) / 32768.0 * 0.05;
      const double v = 0.5 * std::sin(2.0 * M_PI * hz * (c + 1) * t) + noise;
      s[static_cast<size_t>(i) * channels + c] = static_cast<int16_t>(std::lround(v * 30000.0));
    }
  }
  return s;
}

bool WriteOggVorbisFile(const std::filesystem::path& path, std::span<const int16_t> samples,
                        int channels, long rate, float quality) {
  const std::vector<uint8_t> bytes = EncodeOggVorbis(samples, channels, rate, quality);
  // Returns before fopen, so a failed encode does not truncate an existing file.
  if (bytes.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the condition so that the file is closed even after a short write; its
  // result also reports data that could not be flushed.
  return (std::fclose(f) == 0) && ok;
}

}  // namespace oggwriter

/*
 * Encodes a short MPEG movie into memory with FFmpeg, from callbacks that supply the pictures and,
 * optionally, the sound. EncodeMpeg opens the encoders, writes the container header, feeds
 * pictures and sound blocks in time order, drains both encoders and writes the trailer. One
 * Encoding object owns the FFmpeg objects, so a failing step can simply return an empty vector.
 * PlainPicture and Tone make ready-to-use callbacks.
 */
#include "tools/movie/MovieWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <numbers>

namespace moviewriter {
namespace {

constexpr int kSoundRate = 44100;

// Everything one encoding holds, freed together.
struct Encoding {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* sound = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* soundStream = nullptr;
  AVFrame* picture = nullptr;
  AVFrame* samples = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;

  // Runs after success and after a return at any step; fields not reached yet are null, which
  // these free functions accept.
  ~Encoding() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&samples);
    av_frame_free(&picture);
    avcodec_free_context(&sound);
    avcodec_free_context(&video);
    if (format) {
      // A buffer still attached means the bytes were not collected, so it is closed and freed
      // here.
      if (format->pb) {
        uint8_t* bytes = nullptr;
        avio_close_dyn_buf(format->pb, &bytes);
        av_free(bytes);
      }
      avformat_free_context(format);
    }
  }

  // The callback fills in the settings before the codec is opened, since opening fixes them. On
  // failure the context is freed and null comes back, while a stream already made stays with the
  // format context.
  AVCodecContext* OpenEncoder(AVCodecID id, AVStream*& stream, const std::function<void(AVCodecContext*)>& set) {
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec) return nullptr;
    AVCodecContext* c = avcodec_alloc_context3(codec);
    if (!c) return nullptr;
    set(c);
    if (format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    stream = avformat_new_stream(format, nullptr);
    if (!stream || avcodec_open2(c, codec, nullptr) < 0 || avcodec_parameters_from_context(stream->codecpar, c) < 0) {
      avcodec_free_context(&c);
      return nullptr;
    }
    // Only a hint: writing the container header may choose another time base, which is why Encode
    // rescales each packet.
    stream->time_base = c->time_base;
    return c;
  }

  // Sends one frame (null: the end) and writes every packet that comes out.
  bool Encode(AVCodecContext* c, AVStream* stream, AVFrame* frame) {
    if (avcodec_send_frame(c, frame) < 0) return false;
    for (;;) {
      const int r = avcodec_receive_packet(c, packet);
      // Neither is an error: EAGAIN means the encoder wants more input, EOF that it is fully
      // drained.
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return false;
      av_packet_rescale_ts(packet, c->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // The call takes over the packet's data and leaves the packet blank, so it can be reused
      // without an unref.
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
  }
};

}  // namespace

std::vector<uint8_t> EncodeMpeg(const MovieSpec& spec) {
  if (spec.width <= 0 || spec.height <= 0 || spec.framesPerSecond <= 0 || spec.frames <= 0 || !spec.drawPicture)
    return {};
  av_log_set_level(AV_LOG_QUIET);  // an encoder error is told by the empty result
  Encoding e;
  if (avformat_alloc_output_context2(&e.format, nullptr, "mpeg", nullptr) < 0 || !e.format) return {};
  e.video = e.OpenEncoder(AV_CODEC_ID_MPEG1VIDEO, e.videoStream, [&](AVCodecContext* c) {
    c->width = spec.width;
    c->height = spec.height;
    c->time_base = AVRational{1, spec.framesPerSecond};
    c->framerate = AVRational{spec.framesPerSecond, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->gop_size = 12;
    // B-pictures refer to later ones, so the encoder holds pictures back and packets lag behind
    // the frames sent.
    c->max_b_frames = 2;
    c->bit_rate = spec.bitRate;
    c->rc_buffer_size = 2 * 1024 * 1024;
    // The peak is twice the average but at least 4,000,000: a rate of 1,000,000 gives 4,000,000,
    // and 3,000,000 gives 6,000,000.
    c->rc_max_rate = std::max(spec.bitRate * 2, 4000000);
  });
  if (!e.video) return {};
  if (spec.makeSound) {
    e.sound = e.OpenEncoder(AV_CODEC_ID_MP2, e.soundStream, [](AVCodecContext* c) {
      c->sample_fmt = AV_SAMPLE_FMT_S16;
      c->sample_rate = kSoundRate;
      // One tick per sample, so a block's time stamp is simply the index of its first sample.
      c->time_base = AVRational{1, kSoundRate};
      AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
      av_channel_layout_copy(&c->ch_layout, &stereo);
      c->bit_rate = 192000;
    });
    if (!e.sound) return {};
  }
  e.packet = av_packet_alloc();
  e.picture = av_frame_alloc();
  if (!e.packet || !e.picture) return {};
  e.picture->format = AV_PIX_FMT_YUV420P;
  e.picture->width = spec.width;
  e.picture->height = spec.height;
  if (av_frame_get_buffer(e.picture, 0) < 0) return {};
  // BGR0 matches 0x00RRGGBB words as a little-endian machine stores them; the size stays the same
  // and only the pixel format changes.
  e.scaler = sws_getContext(spec.width, spec.height, AV_PIX_FMT_BGR0, spec.width, spec.height, AV_PIX_FMT_YUV420P,
                            SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!e.scaler) return {};
  if (e.sound) {
    e.samples = av_frame_alloc();
    if (!e.samples) return {};
    e.samples->format = AV_SAMPLE_FMT_S16;
    e.samples->sample_rate = kSoundRate;
    // The opened encoder dictates the block length, so this must come after OpenEncoder; for MP2
    // it is 1152 samples per channel.
    e.samples->nb_samples = e.sound->frame_size;
    av_channel_layout_copy(&e.samples->ch_layout, &e.sound->ch_layout);
    if (av_frame_get_buffer(e.samples, 0) < 0) return {};
  }
  if (avio_open_dyn_buf(&e.format->pb) < 0) return {};
  if (avformat_write_header(e.format, nullptr) < 0) return {};

  std::vector<uint32_t> pixels(static_cast<size_t>(spec.width) * static_cast<size_t>(spec.height));
  // 50 pictures at 25 per second need 88,200 samples per channel. Only whole blocks are sent, so
  // the sound runs slightly over: 77 blocks, or 88,704.
  const int64_t soundFrames = int64_t{spec.frames} * kSoundRate / spec.framesPerSecond;
  int picture = 0;
  int64_t sound = 0;
  // Pictures and sound in the order of their times, as a player reads them.
  while (picture < spec.frames || (e.sound && sound < soundFrames)) {
    // Compares the two times by cross-multiplying, without rounding. At 25 pictures per second,
    // picture 0 goes first, then two sound blocks (0 and 28,800 are below 44,100), then picture 1,
    // as 57,600 is not.
    const bool soundNext = e.sound && sound < soundFrames &&
                           (picture >= spec.frames || sound * spec.framesPerSecond < int64_t{picture} * kSoundRate);
    if (soundNext) {
      // The encoder may still hold a reference to the last block; this gives the frame a buffer of
      // its own before it is overwritten.
      if (av_frame_make_writable(e.samples) < 0) return {};
      auto* data = reinterpret_cast<int16_t*>(e.samples->data[0]);
      std::span<int16_t> block(data, static_cast<size_t>(e.samples->nb_samples) * 2);
      // Whatever the callback leaves unwritten is silence instead of the previous block.
      std::fill(block.begin(), block.end(), int16_t{0});
      spec.makeSound(sound, block);
      e.samples->pts = sound;
      if (!e.Encode(e.sound, e.soundStream, e.samples)) return {};
      sound += e.samples->nb_samples;
      continue;
    }
    // The pixel buffer is not cleared between pictures, so a callback that draws only a part keeps
    // the rest from the one before.
    spec.drawPicture(picture, pixels);
    if (av_frame_make_writable(e.picture) < 0) return {};
    const uint8_t* src[4] = {reinterpret_cast<const uint8_t*>(pixels.data()), nullptr, nullptr, nullptr};
    const int srcStride[4] = {spec.width * 4, 0, 0, 0};
    sws_scale(e.scaler, src, srcStride, 0, spec.height, e.picture->data, e.picture->linesize);
    e.picture->pts = picture;
    if (!e.Encode(e.video, e.videoStream, e.picture)) return {};
    ++picture;
  }
  // A null frame drains the encoder; without it the pictures held back would be lost. Both must be
  // drained before the trailer.
  if (!e.Encode(e.video, e.videoStream, nullptr)) return {};
  if (e.sound && !e.Encode(e.sound, e.soundStream, nullptr)) return {};
  if (av_write_trailer(e.format) < 0) return {};

  uint8_t* bytes = nullptr;
  const int size = avio_close_dyn_buf(e.format->pb, &bytes);
  // Closing handed the buffer over, so the pointer is cleared to keep the destructor from closing
  // it twice.
  e.format->pb = nullptr;
  std::vector<uint8_t> out;
  if (size > 0 && bytes) out.assign(bytes, bytes + size);
  av_free(bytes);
  return out;
}

std::function<void(int, std::span<uint32_t>)> PlainPicture(uint32_t colour) {
  return [colour](int, std::span<uint32_t> pixels) { std::fill(pixels.begin(), pixels.end(), colour); };
}

std::function<void(int64_t, std::span<int16_t>)> Tone(double hz, int16_t amplitude) {
  return [hz, amplitude](int64_t first, std::span<int16_t> samples) {
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
      // Time counts from the movie's start, not the block's, so the wave runs on smoothly across
      // blocks. At 441 Hz a period is 100 samples, and sample 25 is the peak.
      const double t = static_cast<double>(first + static_cast<int64_t>(i / 2)) / kSoundRate;
      const auto s = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * t)));
      samples[i] = s;
      samples[i + 1] = s;
    }
  };
}

}  // namespace moviewriter

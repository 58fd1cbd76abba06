/*
 * Turns a movie file into timed pictures and blocks of 16-bit stereo sound at the mixer's rate,
 * using libavformat, libavcodec and libswresample. Open sets up the demuxer and decoders, then
 * decodes until a first picture comes out and keeps everything up to it in a queue, which Next
 * hands out before decoding further. Decode asks both decoders for output before it reads another
 * packet. Times count from the file's own start time. One packet, one frame and the running
 * counters are shared by these steps without a lock, so calls to Next must not overlap.
 */
#include "platform/movie/MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <mutex>

#include "platform/Files.h"
#include "platform/audio/AudioFormat.h"

namespace platform {
namespace {

constexpr int kIoBufferBytes = 64 * 1024;
// Packets read at open before the first picture must have come out.
constexpr int kPacketsToFirstPicture = 2000;
constexpr int kMaxAudioRate = 384000;
constexpr int kMaxAudioChannels = 8;
constexpr AVRational kMs{1, 1000};
constexpr AVRational kMixFrames{1, static_cast<int>(kMixRate)};

// The program keeps no log; a damaged movie is told by its result alone.
void QuietLibraries() {
  // The log level is global to the process, so setting it once serves every movie.
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

int ReadPacket(void* opaque, uint8_t* buffer, int size) {
  auto* file = static_cast<ReadFile*>(opaque);
  const int64_t n = file->Read(buffer, static_cast<size_t>(size));
  if (n < 0) return AVERROR(EIO);
  if (n == 0) return AVERROR_EOF;
  return static_cast<int>(n);
}

int64_t SeekFile(void* opaque, int64_t offset, int whence) {
  auto* file = static_cast<ReadFile*>(opaque);
  // A question about the size, not a move: the read position stays as it is.
  if (whence & AVSEEK_SIZE) return file->Size();
  whence &= ~AVSEEK_FORCE;
  const int origin = whence == SEEK_CUR ? 1 : whence == SEEK_END ? 2 : 0;
  const int64_t at = file->Seek(offset, origin);
  return at < 0 ? AVERROR(EIO) : at;
}

// A movie is one file: whatever it names (playlists, references, other parts) stays
// unopened, so a file from outside can make the decoder read nothing else.
int RefuseOtherFiles(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
  return AVERROR(EPERM);
}

// The caller owns the context returned. Null covers a missing decoder as well as one that fails to
// open; OpenFile gives up on that for video but not for sound.
AVCodecContext* OpenCodec(AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return nullptr;
  AVCodecContext* c = avcodec_alloc_context3(codec);
  if (!c) return nullptr;
  if (avcodec_parameters_to_context(c, stream->codecpar) < 0 || avcodec_open2(c, codec, nullptr) < 0) {
    avcodec_free_context(&c);
    return nullptr;
  }
  return c;
}

}  // namespace

void AVFrameDeleter::operator()(AVFrame* frame) const { av_frame_free(&frame); }

// Owns the library objects of one open movie. The pointers start null, so the destructor also
// clears up after an OpenFile that stopped half way.
struct MovieDecoder::Impl {
  std::unique_ptr<ReadFile> file;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  int videoIndex = -1;
  int audioIndex = -1;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwrContext* resampler = nullptr;
  int resampledFormat = -1, resampledRate = 0, resampledChannels = 0;

  // The file's start time, taken off its timestamps: with a start at 1400 ms, a picture stamped
  // 1440 ms is due at 40.
  int64_t originMs = 0;
  // Where the last picture ends, used as the time of a following one that has no timestamp.
  int64_t nextPictureMs = 0;
  // -1 until the first block is placed, then a running count of frames at kMixRate.
  int64_t nextAudioFrame = -1;
  bool readingDone = false;
  bool videoDrained = false;
  bool audioDrained = true;
  int packetsRead = 0;
  int packetLimit = INT_MAX;  // while the file is checked at open

  // What came out while the file was checked at open, handed out first.
  struct Output {
    Got got;
    MovieVideoFrame video;
    MovieAudioBlock audio;
  };
  std::deque<Output> pending;

  ~Impl() {
    swr_free(&resampler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    // Closed before io, which it reads through; with custom I/O it leaves io to be freed here. The
    // file, being a member, goes after this body.
    avformat_close_input(&format);
    if (io) {
      // Freed through io, because libavformat may have replaced the buffer allocated in OpenFile.
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  }

  bool OpenFile(const std::string& enginePath);
  Got Decode(MovieVideoFrame& video, MovieAudioBlock& audio);
  bool Receive(AVCodecContext* decoder, bool& drained);
  bool TakePicture(MovieVideoFrame& out);
  bool TakeSound(MovieAudioBlock& out);
  bool Resample(MovieAudioBlock& out);
};

bool MovieDecoder::Impl::OpenFile(const std::string& enginePath) {
  file = OpenForRead(enginePath);
  if (!file) return false;
  // Must come from av_malloc, as the library may free or replace it. Until io exists nothing else
  // owns it, hence the av_free below.
  auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
  if (!buffer) return false;
  io = avio_alloc_context(buffer, kIoBufferBytes, 0, file.get(), ReadPacket, nullptr, SeekFile);
  if (!io) {
    av_free(buffer);
    return false;
  }
  format = avformat_alloc_context();
  if (!format) return false;
  format->pb = io;
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  format->io_open = RefuseOtherFiles;
  // On failure the context is freed and the pointer cleared.
  if (avformat_open_input(&format, nullptr, nullptr, nullptr) < 0) return false;
  if (avformat_find_stream_info(format, nullptr) < 0) return false;

  videoIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (videoIndex < 0) return false;
  video = OpenCodec(format->streams[videoIndex]);
  if (!video) return false;
  audioIndex = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0);
  if (audioIndex >= 0) audio = OpenCodec(format->streams[audioIndex]);
  if (!audio) audioIndex = -1;  // a sound that does not decode leaves the movie silent
  // Without sound this is true from the start, so that the end waits for the video alone.
  audioDrained = audio == nullptr;
  // Tells the demuxer not to deliver packets nobody decodes; Decode still checks the stream of
  // each one.
  for (unsigned i = 0; i < format->nb_streams; ++i)
    if (static_cast<int>(i) != videoIndex && static_cast<int>(i) != audioIndex)
      format->streams[i]->discard = AVDISCARD_ALL;

  if (format->start_time != AV_NOPTS_VALUE) originMs = av_rescale_q(format->start_time, AV_TIME_BASE_Q, kMs);
  packet = av_packet_alloc();
  frame = av_frame_alloc();
  return packet && frame;
}

// The next frame out of a decoder into `frame`; false when none is ready, and `drained`
// once none will come again.
bool MovieDecoder::Impl::Receive(AVCodecContext* decoder, bool& drained) {
  const int r = avcodec_receive_frame(decoder, frame);
  if (r == 0) return true;
  // After the last packet any failure means nothing more comes out.
  if (r != AVERROR(EAGAIN) || readingDone) drained = true;
  return false;
}

bool MovieDecoder::Impl::TakePicture(MovieVideoFrame& out) {
  while (Receive(video, videoDrained)) {
    // A picture with no size or too large a one is dropped and the next tried; nextPictureMs does
    // not move.
    if (frame->width <= 0 || frame->height <= 0 || frame->width > kMaxSide || frame->height > kMaxSide) {
      av_frame_unref(frame);
      continue;
    }
    AVStream* stream = format->streams[videoIndex];
    const AVRational rate = av_guess_frame_rate(format, stream, frame);
    // One picture's time in ms: 25 per second give 40, 30 give 33. Without a known rate 40 is
    // assumed.
    const int64_t duration = rate.num > 0 && rate.den > 0 ? av_rescale_q(1, av_inv_q(rate), kMs) : 40;
    int64_t at = nextPictureMs;
    if (frame->best_effort_timestamp != AV_NOPTS_VALUE)
      at = av_rescale_q(frame->best_effort_timestamp, stream->time_base, kMs) - originMs;
    at = std::max<int64_t>(at, 0);
    out.frame.reset(av_frame_alloc());
    if (!out.frame) {
      av_frame_unref(frame);
      return false;
    }
    // Hands over the picture's buffers without copying and leaves frame blank for the next
    // Receive.
    av_frame_move_ref(out.frame.get(), frame);
    out.timeMs = at;
    // A rate above 2000 per second rounds to 0 ms; at least 1 keeps pictures without timestamps
    // moving forward.
    out.durationMs = std::max<int64_t>(duration, 1);
    nextPictureMs = at + out.durationMs;
    return true;
  }
  return false;
}

// Converts the sound in frame to interleaved stereo. False means this frame gave no output, and
// TakeSound goes on to the next.
bool MovieDecoder::Impl::Resample(MovieAudioBlock& out) {
  const int channels = frame->ch_layout.nb_channels;
  if (frame->sample_rate <= 0 || frame->sample_rate > kMaxAudioRate || channels <= 0 ||
      channels > kMaxAudioChannels || frame->nb_samples <= 0)
    return false;
  // The resampler can carry samples over from one frame to the next, so it is kept until the
  // format, rate or channel count changes.
  if (!resampler || frame->format != resampledFormat || frame->sample_rate != resampledRate ||
      channels != resampledChannels) {
    swr_free(&resampler);
    AVChannelLayout in{};
    // An unspecified order gives only a channel count, so the usual layout for that count is
    // assumed.
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
      av_channel_layout_default(&in, channels);
    else if (av_channel_layout_copy(&in, &frame->ch_layout) < 0)
      return false;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    const int r = swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, static_cast<int>(kMixRate), &in,
                                      static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    if (r < 0 || swr_init(resampler) < 0) {
      swr_free(&resampler);
      return false;
    }
    resampledFormat = frame->format;
    resampledRate = frame->sample_rate;
    resampledChannels = channels;
  }
  // An upper bound that includes what the resampler still holds; samples is cut below to the n
  // frames really written.
  const int room = swr_get_out_samples(resampler, frame->nb_samples);
  if (room <= 0) return false;
  out.samples.resize(static_cast<size_t>(room) * kMixChannels);
  uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(out.samples.data())};
  const int n = swr_convert(resampler, dst, room, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
  if (n <= 0) return false;
  out.samples.resize(static_cast<size_t>(n) * kMixChannels);
  // Only the first block is placed by its timestamp: one 500 ms after the origin starts at frame
  // kMixRate / 2, one before the origin at 0.
  if (nextAudioFrame < 0) {
    int64_t first = 0;
    if (frame->best_effort_timestamp != AV_NOPTS_VALUE)
      first = av_rescale_q(frame->best_effort_timestamp, format->streams[audioIndex]->time_base, kMixFrames) -
              av_rescale(originMs, kMixRate, 1000);
    nextAudioFrame = std::max<int64_t>(first, 0);
  }
  // Blocks follow each other without gaps, so the sound never clicks between them.
  out.firstFrame = nextAudioFrame;
  nextAudioFrame += n;
  return true;
}

bool MovieDecoder::Impl::TakeSound(MovieAudioBlock& out) {
  if (!audio || audioDrained) return false;
  while (Receive(audio, audioDrained)) {
    const bool got = Resample(out);
    // Resample has converted the sound into out, so frame can be released whether or not it gave
    // any.
    av_frame_unref(frame);
    if (got) return true;
  }
  return false;
}

// Returns one picture or one block per call and fills only the matching argument. Reading comes
// last because a decoder with output waiting may refuse more input. Once both decoders are
// drained, further calls return End again.
MovieDecoder::Got MovieDecoder::Impl::Decode(MovieVideoFrame& picture, MovieAudioBlock& sound) {
  for (;;) {
    if (!videoDrained && TakePicture(picture)) return Got::Video;
    if (TakeSound(sound)) return Got::Audio;
    if (readingDone) {
      if (videoDrained && audioDrained) return Got::End;
      continue;  // the decoders still give out what they hold
    }
    // Packets of either stream count. Open takes this End as a movie without a first picture.
    if (packetsRead >= packetLimit) return Got::End;
    const int r = av_read_frame(format, packet);
    if (r < 0) {
      // The end of the file, or damage the demuxer cannot read past: let the decoders
      // give out what they hold.
      readingDone = true;
      // A null packet starts draining: the decoder gives out the pictures it kept back, then
      // reports its end.
      avcodec_send_packet(video, nullptr);
      if (audio) avcodec_send_packet(audio, nullptr);
      continue;
    }
    ++packetsRead;
    // A packet the decoder refuses is skipped; the next one may decode.
    if (packet->stream_index == videoIndex)
      avcodec_send_packet(video, packet);
    else if (packet->stream_index == audioIndex)
      avcodec_send_packet(audio, packet);
    av_packet_unref(packet);
  }
}

MovieDecoder::MovieDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is complete, since unique_ptr needs that to delete it.
MovieDecoder::~MovieDecoder() = default;

std::unique_ptr<MovieDecoder> MovieDecoder::Open(const std::string& enginePath) {
  QuietLibraries();
  auto impl = std::make_unique<Impl>();
  if (!impl->OpenFile(enginePath)) return nullptr;
  // A movie whose first picture does not decode cannot be played.
  impl->packetLimit = kPacketsToFirstPicture;
  for (;;) {
    MovieVideoFrame picture;
    MovieAudioBlock sound;
    const Got got = impl->Decode(picture, sound);
    if (got == Got::End) return nullptr;
    // Sound that comes before the first picture is kept too: the file is not rewound, so a block
    // dropped here would be lost.
    impl->pending.push_back(Impl::Output{got, std::move(picture), std::move(sound)});
    if (got == Got::Video) break;
  }
  impl->packetLimit = INT_MAX;
  return std::unique_ptr<MovieDecoder>(new MovieDecoder(std::move(impl)));
}

int32_t MovieDecoder::LengthMs() const {
  // In microseconds: 90500000 gives 90500 ms. An unknown length is told as 0, and one too long for
  // the result is capped.
  const int64_t d = impl_->format->duration;
  if (d == AV_NOPTS_VALUE || d <= 0) return 0;
  return static_cast<int32_t>(std::min<int64_t>(av_rescale_q(d, AV_TIME_BASE_Q, kMs), INT32_MAX));
}

int32_t MovieDecoder::Width() const { return impl_->video->width; }
int32_t MovieDecoder::Height() const { return impl_->video->height; }
bool MovieDecoder::HasSound() const { return impl_->audio != nullptr; }

MovieDecoder::Got MovieDecoder::Next(MovieVideoFrame& video, MovieAudioBlock& audio) {
  if (!impl_->pending.empty()) {
    // A reference into the queue, so everything must be moved out of it before pop_front.
    Impl::Output& out = impl_->pending.front();
    const Got got = out.got;
    video = std::move(out.video);
    audio = std::move(out.audio);
    impl_->pending.pop_front();
    return got;
  }
  return impl_->Decode(video, audio);
}

}  // namespace platform

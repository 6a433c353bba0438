#include "platform/PulseOutput.h"

#include <pulse/pulseaudio.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <algorithm>
#include <optional>

#include "platform/AudioLog.h"
#include "platform/PulseLibrary.h"

namespace platform {
namespace {

// Only reached once StartPulseOutput found the library.
const TPulseLibrary& Pa() {
  return *PulseLibrary();
}

// A server that does not answer in this time is taken to be frozen or gone.
constexpr pa_usec_t kAnswerLimit = 2 * PA_USEC_PER_SEC;

pa_sample_format_t PulseFormat(TSampleFormat format) {
  switch (format) {
    case TSampleFormat::U8:
      return PA_SAMPLE_U8;
    case TSampleFormat::S16:
      return PA_SAMPLE_S16LE;
    case TSampleFormat::S32:
      return PA_SAMPLE_S32LE;
    case TSampleFormat::F32:
      return PA_SAMPLE_FLOAT32LE;
  }
  return PA_SAMPLE_INVALID;
}

std::uint32_t Bytes(std::chrono::milliseconds span, const pa_sample_spec& spec) {
  return static_cast<std::uint32_t>(
      Pa().pa_usec_to_bytes(static_cast<pa_usec_t>(span.count()) * PA_USEC_PER_MSEC, &spec));
}

// The threaded main loop's lock, held for a scope.
class TLocked {
 public:
  explicit TLocked(pa_threaded_mainloop* loop) : loop_(loop) {
    Pa().pa_threaded_mainloop_lock(loop_);
  }
  ~TLocked() { Pa().pa_threaded_mainloop_unlock(loop_); }
  TLocked(const TLocked&) = delete;
  TLocked& operator=(const TLocked&) = delete;

 private:
  pa_threaded_mainloop* const loop_;
};

void Signal(void* loop) {
  Pa().pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

// With the lock held. The server drops the stream and everything it
// queued, and takes back what its sink had already mixed of it.
void Release(pa_stream* stream) {
  Pa().pa_stream_set_write_callback(stream, nullptr, nullptr);
  Pa().pa_stream_set_state_callback(stream, nullptr, nullptr);
  Pa().pa_stream_disconnect(stream);
  Pa().pa_stream_unref(stream);
}

// One stream's side of the song, kept by the main loop thread: the voice
// it plays, and how much it has handed to the server and when it last did.
class TFeed {
 public:
  TFeed(pa_threaded_mainloop* loop, TVoice& voice) : loop_(loop), voice_(voice) {}

  // Main loop thread: the server asks for more of the song. The stream is
  // filled to all it may take, not just the part this request names, so
  // that it reaches the level that starts playback however the server
  // splits its requests.
  static void Write(pa_stream* stream, size_t, void* data) {
    TFeed& feed = *static_cast<TFeed*>(data);
    const auto frame = static_cast<size_t>(feed.voice_.Song().FrameBytes());
    size_t bytes = Pa().pa_stream_writable_size(stream);
    if (bytes == static_cast<size_t>(-1)) return;
    while (bytes >= frame) {
      void* buffer = nullptr;
      size_t size = bytes - bytes % frame;
      if (Pa().pa_stream_begin_write(stream, &buffer, &size) < 0 || buffer == nullptr) return;
      size -= size % frame;
      if (size == 0) return (void)Pa().pa_stream_cancel_write(stream);
      feed.voice_.Fill(static_cast<std::uint8_t*>(buffer), static_cast<int>(size));
      if (Pa().pa_stream_write(stream, buffer, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
      bytes -= size;
      feed.handedFrames_ += static_cast<std::int64_t>(size / frame);
      feed.lastWrite_ = std::chrono::steady_clock::now();
    }
  }

  // Main loop thread: a stream the server let go of (it died or was
  // restarted) took its queue with it, so the song resumes from what was
  // heard rather than from what was handed over.
  static void StateChanged(pa_stream* stream, void* data) {
    TFeed& feed = *static_cast<TFeed*>(data);
    if (!PA_STREAM_IS_GOOD(Pa().pa_stream_get_state(stream))) feed.GiveBackUnheard();
    Signal(feed.loop_);
  }

 private:
  // After each filled request the stream holds its whole latency unheard,
  // and plays it away in real time. The queue is what the stream asked
  // for, a little more than PipeWire's service grants it: a lost stream
  // resumes a moment early rather than late.
  void GiveBackUnheard() {
    const auto played = std::chrono::steady_clock::now() - lastWrite_;
    const auto unheard =
        std::chrono::duration_cast<std::chrono::milliseconds>(kPulseQueue - played);
    const std::int64_t frames = unheard.count() * voice_.Song().SampleRate / 1000;
    voice_.GiveBack(std::clamp<std::int64_t>(frames, 0, handedFrames_));
    handedFrames_ = 0;
  }

  pa_threaded_mainloop* const loop_;
  TVoice& voice_;
  std::int64_t handedFrames_ = 0;
  std::chrono::steady_clock::time_point lastWrite_;
};

class TPulseDevice final : public TAudioDevice {
 public:
  TPulseDevice(pa_threaded_mainloop* loop, pa_stream* stream, std::unique_ptr<TFeed> feed)
      : loop_(loop), stream_(stream), feed_(std::move(feed)) {}
  ~TPulseDevice() override {
    TLocked lock(loop_);
    Release(stream_);
  }
  bool Lost() const override {
    TLocked lock(loop_);
    return Pa().pa_stream_get_state(stream_) != PA_STREAM_READY;
  }
  std::chrono::milliseconds Queued() const override { return kPulseQueue; }

 private:
  pa_threaded_mainloop* const loop_;
  pa_stream* const stream_;
  const std::unique_ptr<TFeed> feed_;  // the stream's callbacks use it
};

class TPulseOutput final : public TAudioOutput {
 public:
  TPulseOutput() : loop_(Pa().pa_threaded_mainloop_new()) {
    Pa().pa_threaded_mainloop_set_name(loop_, "yukipom-pulse");
    Pa().pa_threaded_mainloop_start(loop_);
  }
  ~TPulseOutput() override {
    Pa().pa_threaded_mainloop_lock(loop_);
    DropContext();
    Pa().pa_threaded_mainloop_unlock(loop_);
    Pa().pa_threaded_mainloop_stop(loop_);
    Pa().pa_threaded_mainloop_free(loop_);
  }

  const char* Name() const override { return "pulseaudio"; }

  // Connects, or connects again after the server went away.
  bool Connect() {
    TLocked lock(loop_);
    if (context_ != nullptr && Pa().pa_context_get_state(context_) == PA_CONTEXT_READY) return true;
    DropContext();
    const QByteArray name = QCoreApplication::applicationName().toUtf8();
    pa_proplist* properties = Pa().pa_proplist_new();
    Pa().pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, "yukipom");
    context_ = Pa().pa_context_new_with_proplist(Pa().pa_threaded_mainloop_get_api(loop_),
                                                 name.isEmpty() ? "yukipom" : name.constData(),
                                                 properties);
    Pa().pa_proplist_free(properties);
    Pa().pa_context_set_state_callback(
        context_, [](pa_context*, void* loop) { Signal(loop); }, loop_);
    // A desktop's server is running or started by its socket; none is
    // spawned here.
    if (Pa().pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
      return false;
    const bool ready = Await([this] {
      const pa_context_state_t state = Pa().pa_context_get_state(context_);
      return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    });
    return ready && Pa().pa_context_get_state(context_) == PA_CONTEXT_READY;
  }

  // A server that was there at the start and is gone now may come back:
  // its outputs are then unknown, not none.
  int Outputs() override {
    if (!Connect()) return -1;
    TLocked lock(loop_);
    struct TCount {
      pa_threaded_mainloop* Loop;
      int Sinks = 0;
      bool Done = false;
    } count{loop_};
    pa_operation* listing = Pa().pa_context_get_sink_info_list(
        context_,
        [](pa_context*, const pa_sink_info* sink, int last, void* data) {
          auto& count = *static_cast<TCount*>(data);
          if (last != 0) {
            count.Done = true;
            return Signal(count.Loop);
          }
          if (sink != nullptr) ++count.Sinks;
        },
        &count);
    if (listing == nullptr) return -1;
    const bool done = Await([&] { return count.Done; });
    if (!done) Pa().pa_operation_cancel(listing);
    Pa().pa_operation_unref(listing);
    return done ? count.Sinks : -1;
  }

  std::unique_ptr<TAudioDevice> Open(TVoice& voice) override {
    if (!Connect()) return nullptr;
    const TSong& song = voice.Song();
    const pa_sample_spec spec{PulseFormat(song.Format), static_cast<std::uint32_t>(song.SampleRate),
                              song.Channels};
    if (Pa().pa_sample_spec_valid(&spec) == 0) return nullptr;
    pa_channel_map map;
    if (Pa().pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_WAVEEX) == nullptr) {
      return nullptr;
    }
    TLocked lock(loop_);
    pa_stream* stream = Pa().pa_stream_new(context_, "song", &spec, &map);
    if (stream == nullptr) return nullptr;
    auto feed = std::make_unique<TFeed>(loop_, voice);
    Pa().pa_stream_set_state_callback(stream, &TFeed::StateChanged, feed.get());
    Pa().pa_stream_set_write_callback(stream, &TFeed::Write, feed.get());
    const std::uint32_t unset = static_cast<std::uint32_t>(-1);
    const pa_buffer_attr buffering{unset, Bytes(kPulseQueue, spec), unset,
                                   Bytes(kPulseRequest, spec), unset};
    const bool connected =
        Pa().pa_stream_connect_playback(stream, nullptr, &buffering, PA_STREAM_ADJUST_LATENCY,
                                        nullptr, nullptr) == 0;
    const bool ready = connected && Await([stream] {
                         const pa_stream_state_t state = Pa().pa_stream_get_state(stream);
                         return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
                       });
    if (!ready || Pa().pa_stream_get_state(stream) != PA_STREAM_READY) {
      qCDebug(lcAudio, "stream failed: %s", Pa().pa_strerror(Pa().pa_context_errno(context_)));
      Release(stream);
      return nullptr;
    }
    const pa_buffer_attr* granted = Pa().pa_stream_get_buffer_attr(stream);
    qCDebug(lcAudio, "stream open: %u Hz %s x%u; queue %u bytes, requests of %u, starts at %u",
            spec.rate, Pa().pa_sample_format_to_string(spec.format), spec.channels,
            granted->tlength, granted->minreq, granted->prebuf);
    return std::make_unique<TPulseDevice>(loop_, stream, std::move(feed));
  }

 private:
  // With the lock held: waits for `done`, or for the server to have taken
  // too long to answer.
  template <typename Done>
  bool Await(Done done) {
    bool late = false;
    struct TAlarm {
      pa_threaded_mainloop* Loop;
      bool* Late;
    } alarm{loop_, &late};
    pa_time_event* timer = Pa().pa_context_rttime_new(
        context_, Pa().pa_rtclock_now() + kAnswerLimit,
        [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data) {
          auto& alarm = *static_cast<TAlarm*>(data);
          *alarm.Late = true;
          Signal(alarm.Loop);
        },
        &alarm);
    while (!done() && !late) Pa().pa_threaded_mainloop_wait(loop_);
    Pa().pa_threaded_mainloop_get_api(loop_)->time_free(timer);
    return !late || done();
  }

  void DropContext() {
    if (context_ == nullptr) return;
    Pa().pa_context_set_state_callback(context_, nullptr, nullptr);
    Pa().pa_context_disconnect(context_);
    Pa().pa_context_unref(context_);
    context_ = nullptr;
  }

  pa_threaded_mainloop* const loop_;
  pa_context* context_ = nullptr;  // guarded by the loop's lock
};

}  // namespace

std::unique_ptr<TAudioOutput> StartPulseOutput() {
  if (PulseLibrary() == nullptr) return nullptr;
  auto output = std::make_unique<TPulseOutput>();
  if (!output->Connect()) return nullptr;
  qCDebug(lcAudio, "PulseAudio server connected");
  return output;
}

}  // namespace platform

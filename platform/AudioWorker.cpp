#include "platform/AudioWorker.h"

#include <pthread.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/AudioLog.h"
#include "platform/AudioOutput.h"

namespace platform {

Q_LOGGING_CATEGORY(lcAudio, "yukipom.audio", QtWarningMsg)

namespace {

using TClock = std::chrono::steady_clock;

// While a device is open the worker looks at it this often: for a device
// lost to its sound server, and for a song that has ended.
constexpr auto kPoll = std::chrono::milliseconds(1000);
// An ended song keeps its device this long after what it queued has been
// heard, three ticks of the show's clock, in case the next tick restarts it.
constexpr auto kEndGrace = std::chrono::milliseconds(300);
// The outputs of a sound system that is not up.
constexpr int kUnknownOutputs = -2;

long long MillisecondsSince(TClock::time_point start) {
  return static_cast<long long>((TClock::now() - start) / std::chrono::milliseconds(1));
}

// A voice as the players left it with the worker.
struct TAttached {
  std::shared_ptr<TVoice> Voice;
  bool Detached = false;
};

// What the players had asked when the worker took a round of work.
struct TRound {
  std::vector<TAttached> Voices;
  bool LoseDevices = false;
  bool Held = false;        // someone wants the sound system kept up
  std::uint64_t Asked = 0;  // the latest question whether there is an output
  bool Unanswered = false;  // ... which the worker has not answered yet
};

// Everything the players and the worker share, behind one mutex that only
// this class takes. Players post requests and wait for answers; the worker
// takes a round of requests and reports it served.
class TMailbox {
 public:
  void Attach(std::shared_ptr<TVoice> voice) {
    Post([&](TShared& shared) {
      const TVoice* key = voice.get();
      shared.Voices[key] = {std::move(voice)};
    });
  }
  void Detach(const TVoice* voice) {
    Post([&](TShared& shared) {
      if (auto entry = shared.Voices.find(voice); entry != shared.Voices.end()) {
        entry->second.Detached = true;
      }
    });
  }
  void Wake() {
    Post([](TShared&) {});
  }
  void Hold(int change) {
    Post([&](TShared& shared) { shared.Holders += change; });
  }
  void LoseDevices() {
    Post([](TShared& shared) { shared.LoseDevices = true; });
  }

  bool AwaitDetached(const TVoice* voice, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return done_.wait_for(lock, limit, [&] { return !shared_.Voices.contains(voice); });
  }
  // Asks whether there is an output and waits up to `limit` for the answer.
  std::optional<bool> AskForOutput(std::chrono::milliseconds limit) {
    std::uint64_t ticket = 0;
    Post([&](TShared& shared) { ticket = ++shared.Asked; });
    std::unique_lock lock(mutex_);
    if (!done_.wait_for(lock, limit, [&] { return shared_.Answered >= ticket; })) {
      return std::nullopt;
    }
    return shared_.HasOutput;
  }

  // Worker: waits for a post, or until `until`, and takes what was asked.
  TRound Take(std::optional<TClock::time_point> until) {
    std::unique_lock lock(mutex_);
    const auto posted = [this] { return shared_.Posted; };
    if (until) {
      wake_.wait_until(lock, *until, posted);
    } else {
      wake_.wait(lock, posted);
    }
    shared_.Posted = false;
    TRound round;
    for (const auto& [key, attached] : shared_.Voices) round.Voices.push_back(attached);
    round.LoseDevices = std::exchange(shared_.LoseDevices, false);
    round.Held = shared_.Holders > 0;
    round.Asked = shared_.Asked;
    round.Unanswered = shared_.Asked != shared_.Answered;
    return round;
  }

  // Worker: the round is served. The voices it let go are forgotten and
  // its answer is given; true when nobody needs the sound system now.
  bool Finish(const TRound& round, bool anyOutput) {
    std::lock_guard lock(mutex_);
    for (const TAttached& attached : round.Voices) {
      if (attached.Detached) shared_.Voices.erase(attached.Voice.get());
    }
    if (round.Unanswered) {
      shared_.Answered = round.Asked;
      shared_.HasOutput = anyOutput;
    }
    done_.notify_all();
    return shared_.Voices.empty() && shared_.Holders == 0 && !shared_.Posted;
  }

 private:
  struct TShared {
    std::map<const TVoice*, TAttached> Voices;
    int Holders = 0;
    bool LoseDevices = false;
    std::uint64_t Asked = 0, Answered = 0;
    bool HasOutput = false;
    bool Posted = false;
  };

  template <typename Change>
  void Post(Change change) {
    {
      std::lock_guard lock(mutex_);
      change(shared_);
      shared_.Posted = true;
    }
    wake_.notify_one();
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  TShared shared_;  // guarded by mutex_
};

// What the worker tells every thread without a lock.
struct TPublished {
  std::atomic<int> OpenDevices{0};
  std::atomic<bool> Up{false};
  // The number of outputs as last listed, kept while the sound system is up
  // so that a song can be opened without waiting for the worker.
  std::atomic<int> Outputs{kUnknownOutputs};
};

// The worker thread's own state: the sound system and a device for each
// voice that plays. Built on that thread and reached from no other.
class TDeviceKeeper {
 public:
  TDeviceKeeper(TMailbox& mailbox, TPublished& published)
      : mailbox_(mailbox), published_(published) {}

  [[noreturn]] void Run() {
    while (true) {
      const TRound round = mailbox_.Take(nextLook_);
      nextLook_.reset();
      Serve(round);
    }
  }

 private:
  struct TSlot {
    std::shared_ptr<TVoice> Voice;
    std::unique_ptr<TAudioDevice> Device;
    std::uint32_t Rewinds = 0;  // the voice's count when the device opened
    std::optional<TClock::time_point> EndedAt;
  };

  // Calls the sound system with no lock held: players may post meanwhile,
  // and their posts are served on the next round.
  void Serve(const TRound& round) {
    if (!round.Voices.empty() || round.Unanswered || round.Held) StartOutput();
    for (const TAttached& attached : round.Voices) {
      TSlot& slot = slots_[attached.Voice.get()];
      if (attached.Detached) {
        Close(slot);
        slots_.erase(attached.Voice.get());
        continue;
      }
      slot.Voice = attached.Voice;
      Reconcile(slot, round.LoseDevices);
    }
    // Listing the outputs asks the sound server: only when someone wants to
    // know, or nobody has asked yet.
    if (output_ && (round.Unanswered || published_.Outputs == kUnknownOutputs)) {
      published_.Outputs = output_->Outputs();
    }
    if (mailbox_.Finish(round, AnyOutput())) StopOutput();
  }

  void StartOutput() {
    if (output_) return;
    output_ = StartAudioOutput();
    published_.Up = output_ != nullptr;
    if (!output_) published_.Outputs = 0;
    if (output_) qCDebug(lcAudio, "audio output: %s", output_->Name());
  }

  void StopOutput() {
    output_.reset();
    published_.Up = false;
    published_.Outputs = kUnknownOutputs;
  }

  // A sound system that lists no output has none; one that cannot list its
  // outputs (-1) may still play, so it counts as having one.
  bool AnyOutput() const { return output_ && published_.Outputs != 0; }

  void Reconcile(TSlot& slot, bool lose) {
    TVoice& voice = *slot.Voice;
    if (slot.Device && (lose || slot.Device->Lost())) {
      qCDebug(lcAudio, "device lost");
      Close(slot);
      voice.Stop();
    }
    // Read before a device opens, so that its first buffer finds the song.
    if (voice.Playing()) voice.ReadAhead();
    if (voice.Playing()) {
      slot.EndedAt.reset();
      // Sound queued from before a rewind is not to be heard after it.
      if (slot.Device && voice.Rewinds() != slot.Rewinds) Close(slot);
      if (!slot.Device && !Open(slot)) voice.Stop();
    } else if (slot.Device) {
      if (!voice.AtEnd()) return Close(slot);
      const auto now = TClock::now();
      if (!slot.EndedAt) slot.EndedAt = now;
      const auto closeAt = *slot.EndedAt + slot.Device->Queued() + kEndGrace;
      if (now >= closeAt) return Close(slot);
      LookAgainBy(closeAt);
    }
    if (slot.Device) LookAgainBy(TClock::now() + kPoll);
  }

  void LookAgainBy(TClock::time_point when) {
    if (!nextLook_ || when < *nextLook_) nextLook_ = when;
  }

  bool Open(TSlot& slot) {
    if (!output_) return false;
    const auto start = TClock::now();
    slot.Rewinds = slot.Voice->Rewinds();
    slot.Device = output_->Open(*slot.Voice);
    if (!slot.Device) return false;
    ++published_.OpenDevices;
    qCDebug(lcAudio, "device open in %lld ms", MillisecondsSince(start));
    return true;
  }

  void Close(TSlot& slot) {
    if (!slot.Device) return;
    const auto start = TClock::now();
    slot.Device.reset();  // drops whatever it held queued
    qCDebug(lcAudio, "device closed in %lld ms", MillisecondsSince(start));
    slot.EndedAt.reset();
    --published_.OpenDevices;
  }

  TMailbox& mailbox_;
  TPublished& published_;
  std::unique_ptr<TAudioOutput> output_;
  std::map<const TVoice*, TSlot> slots_;
  std::optional<TClock::time_point> nextLook_;
};

// The process's one audio worker: its mailbox, what it publishes, and its
// thread, which runs a device keeper.
class TWorker {
 public:
  static TWorker& Instance() {
    // Never destroyed: at exit the thread may still be waiting on a frozen
    // sound server, and the process must not wait for it.
    static TWorker* worker = new TWorker;
    return *worker;
  }

  TMailbox Mailbox;
  TPublished Published;

 private:
  TWorker() {
    std::thread([this] {
      pthread_setname_np(pthread_self(), "yukipom-audio");
      TDeviceKeeper(Mailbox, Published).Run();
    }).detach();
  }
};

}  // namespace

namespace audio_worker {

void Attach(std::shared_ptr<TVoice> voice) {
  TWorker::Instance().Mailbox.Attach(std::move(voice));
}

void Wake() {
  TWorker::Instance().Mailbox.Wake();
}

void Detach(const std::shared_ptr<TVoice>& voice) {
  TWorker::Instance().Mailbox.Detach(voice.get());
}

bool WaitDetached(const TVoice& voice, std::chrono::milliseconds limit) {
  return TWorker::Instance().Mailbox.AwaitDetached(&voice, limit);
}

void Hold() {
  TWorker::Instance().Mailbox.Hold(+1);
}

void Release() {
  TWorker::Instance().Mailbox.Hold(-1);
}

std::optional<bool> HasOutput(std::chrono::milliseconds limit) {
  TWorker& worker = TWorker::Instance();
  // A listed output is taken at its word; none (or no list yet) is asked
  // again, since an output may have appeared since.
  const int known = worker.Published.Outputs.load();
  if (known != kUnknownOutputs && known != 0) return true;
  return worker.Mailbox.AskForOutput(limit);
}

int OpenDevicesForTesting() {
  return TWorker::Instance().Published.OpenDevices.load();
}

bool SoundSystemUpForTesting() {
  return TWorker::Instance().Published.Up.load();
}

void LoseDevicesForTesting() {
  TWorker::Instance().Mailbox.LoseDevices();
}

}  // namespace audio_worker
}  // namespace platform

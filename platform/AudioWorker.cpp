#include "platform/AudioWorker.h"

#include <pthread.h>

#include <algorithm>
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

long long MillisecondsSince(TClock::time_point start) {
  return static_cast<long long>((TClock::now() - start) / std::chrono::milliseconds(1));
}

struct TSlot {
  std::shared_ptr<TVoice> Voice;
  std::unique_ptr<TAudioDevice> Device;
  std::uint32_t Rewinds = 0;  // the voice's count when the device opened
  std::optional<TClock::time_point> EndedAt;
  bool Detached = false;
};

class TWorker {
 public:
  static TWorker& Instance() {
    // Never destroyed: at exit the thread may still be waiting on a frozen
    // sound server, and the process must not wait for it.
    static TWorker* worker = new TWorker;
    return *worker;
  }

  template <typename Change>
  void Post(Change change) {
    {
      std::lock_guard lock(mutex_);
      change();
      posted_ = true;
    }
    wake_.notify_one();
  }

  std::map<const TVoice*, TSlot> slots_;  // guarded by mutex_ for Post
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  bool posted_ = false;
  bool loseDevices_ = false;
  std::uint64_t asked_ = 0, answered_ = 0;
  bool hasOutput_ = false;
  int holders_ = 0;
  std::atomic<int> openDevices_{0};
  // The number of outputs as last listed, kept while the sound system is up
  // so that a song can be opened without waiting for this thread.
  static constexpr int kUnknown = -2;
  std::atomic<int> outputs_{kUnknown};

 private:
  TWorker() {
    std::thread([this] {
      pthread_setname_np(pthread_self(), "yukipom-audio");
      Run();
    }).detach();
  }

  void Run() {
    std::unique_lock lock(mutex_);
    while (true) {
      const auto posted = [this] { return posted_; };
      if (nextLook_) {
        wake_.wait_until(lock, *nextLook_, posted);
      } else {
        wake_.wait(lock, posted);
      }
      posted_ = false;
      Serve(lock);
    }
  }

  // Runs with the lock released while the sound system is called; players
  // may post meanwhile, and their posts are served on the next round.
  void Serve(std::unique_lock<std::mutex>& lock) {
    const std::uint64_t asked = asked_;
    const bool lose = std::exchange(loseDevices_, false);
    const bool held = holders_ > 0;
    // Slots stay where they are while unlocked: the map only grows, and
    // only this thread erases.
    std::vector<std::pair<TSlot*, bool>> due;
    for (auto& [voice, slot] : slots_) due.emplace_back(&slot, slot.Detached);
    lock.unlock();
    if (!due.empty() || asked != answered_ || held) StartOutput();
    nextLook_.reset();
    for (auto [slot, detached] : due) Reconcile(*slot, detached, lose);
    // Listing the outputs asks the sound server: only when someone wants to
    // know, or nobody has asked yet.
    if (output_ && (asked != answered_ || outputs_ == kUnknown)) outputs_ = output_->Outputs();
    const bool anyOutput = AnyOutput();
    lock.lock();
    std::erase_if(slots_, [](const auto& entry) { return entry.second.Voice == nullptr; });
    if (asked != answered_) {
      answered_ = asked;
      hasOutput_ = anyOutput;
    }
    if (slots_.empty() && holders_ == 0 && !posted_) StopOutput();
    done_.notify_all();
  }

  void StartOutput() {
    if (output_) return;
    output_ = StartAudioOutput();
    if (!output_) outputs_ = 0;
    if (output_) qCDebug(lcAudio, "audio output: %s", output_->Name());
  }

  void StopOutput() {
    output_.reset();
    outputs_ = kUnknown;
  }

  // A sound system that lists no output has none; one that cannot list its
  // outputs (-1) may still play, so it counts as having one.
  bool AnyOutput() const { return output_ && outputs_ != 0; }

  void Reconcile(TSlot& slot, bool detached, bool lose) {
    TVoice& voice = *slot.Voice;
    if (detached) {
      Close(slot);
      slot.Voice.reset();  // erased under the lock
      return;
    }
    if (slot.Device && (lose || slot.Device->Lost())) {
      qCDebug(lcAudio, "device lost");
      Close(slot);
      voice.Stop();
    }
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
    ++openDevices_;
    qCDebug(lcAudio, "device open in %lld ms", MillisecondsSince(start));
    return true;
  }

  void Close(TSlot& slot) {
    if (!slot.Device) return;
    const auto start = TClock::now();
    slot.Device.reset();  // drops whatever it held queued
    qCDebug(lcAudio, "device closed in %lld ms", MillisecondsSince(start));
    slot.EndedAt.reset();
    --openDevices_;
  }

  // Worker thread only.
  std::unique_ptr<TAudioOutput> output_;
  std::optional<TClock::time_point> nextLook_;
};

}  // namespace

namespace audio_worker {

void Attach(std::shared_ptr<TVoice> voice) {
  TWorker& worker = TWorker::Instance();
  worker.Post([&] {
    TSlot slot;
    slot.Voice = voice;
    worker.slots_[voice.get()] = std::move(slot);
  });
}

void Wake() {
  TWorker& worker = TWorker::Instance();
  worker.Post([] {});
}

void Detach(const std::shared_ptr<TVoice>& voice) {
  TWorker& worker = TWorker::Instance();
  worker.Post([&] {
    if (auto slot = worker.slots_.find(voice.get()); slot != worker.slots_.end()) {
      slot->second.Detached = true;
    }
  });
}

bool WaitDetached(const TVoice& voice, std::chrono::milliseconds limit) {
  TWorker& worker = TWorker::Instance();
  std::unique_lock lock(worker.mutex_);
  return worker.done_.wait_for(lock, limit, [&] { return !worker.slots_.contains(&voice); });
}

void Hold() {
  TWorker& worker = TWorker::Instance();
  worker.Post([&] { ++worker.holders_; });
}

void Release() {
  TWorker& worker = TWorker::Instance();
  worker.Post([&] { --worker.holders_; });
}

std::optional<bool> HasOutput(std::chrono::milliseconds limit) {
  TWorker& worker = TWorker::Instance();
  // A listed output is taken at its word; none (or no list yet) is asked
  // again, since an output may have appeared since.
  const int known = worker.outputs_.load();
  if (known != TWorker::kUnknown && known != 0) return true;
  std::uint64_t ticket = 0;
  worker.Post([&] { ticket = ++worker.asked_; });
  std::unique_lock lock(worker.mutex_);
  if (!worker.done_.wait_for(lock, limit, [&] { return worker.answered_ >= ticket; })) {
    return std::nullopt;
  }
  return worker.hasOutput_;
}

int OpenDevicesForTesting() {
  return TWorker::Instance().openDevices_.load();
}

void LoseDevicesForTesting() {
  TWorker& worker = TWorker::Instance();
  worker.Post([&] { worker.loseDevices_ = true; });
}

}  // namespace audio_worker
}  // namespace platform

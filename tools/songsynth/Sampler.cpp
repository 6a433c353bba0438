/*
 * Turns a TPerformance into audio by driving FluidSynth. Settings fixes the synthesiser's rate,
 * threads and effects. Render then loads the soundfont and applies each channel's program, pan,
 * volume and release offset. It replays the events in time order, rendering in blocks up to each
 * event's frame before sending that event. After the last event it keeps rendering until no voice
 * is active or the tail limit is reached. A TPerformance only records channels and events, and
 * Render reads it without changing it.
 */
#include "tools/songsynth/Sampler.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace songsynth {
namespace {

// The enum order is the order for events at the same moment: note-offs, then controller changes,
// then note-ons. So a key that ends just as it starts again is released before it is struck anew.
enum TKind : int { kNoteOff, kControl, kNoteOn };  // at one moment, releases come first
// These are the MIDI controller numbers for expression (11), channel volume (7) and pan (10).
constexpr int kExpressionController = 11;
constexpr int kVolumeController = 7, kPanController = 10;
// The bank FluidSynth uses for drum kits.
constexpr int kDrumBank = 128;
// After the last event the voices ring out for at most this long.
constexpr double kLongestTail = 4.0;
// One render call: FluidSynth's own block of 64 frames, so events land on
// the frame asked for to within that block.
constexpr int kBlock = 64;

using TSettings = std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)>;
using TSynth = std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)>;

void Set(fluid_settings_t* settings, const char* name, int value) {
  // A refused setting throws instead of falling back to a default, so every run uses the same
  // configuration.
  if (fluid_settings_setint(settings, name, value) != FLUID_OK)
    throw std::runtime_error(std::string("FluidSynth refused ") + name);
}

void SetNumber(fluid_settings_t* settings, const char* name, double value) {
  if (fluid_settings_setnum(settings, name, value) != FLUID_OK)
    throw std::runtime_error(std::string("FluidSynth refused ") + name);
}

// Everything that could vary between runs is fixed: one thread, no chorus
// or reverb of its own (the songs add their own seeded room), our rate.
TSettings Settings() {
  // The deleter frees the settings on every path, including the throws below.
  TSettings settings(new_fluid_settings(), &delete_fluid_settings);
  if (!settings) throw std::runtime_error("FluidSynth has no settings");
  SetNumber(settings.get(), "synth.sample-rate", kRate);
  Set(settings.get(), "synth.cpu-cores", 1);
  Set(settings.get(), "synth.chorus.active", 0);
  Set(settings.get(), "synth.reverb.active", 0);
  Set(settings.get(), "synth.polyphony", 256);
  Set(settings.get(), "synth.lock-memory", 0);
  // Only the samples of the presets a song selects are decoded.
  Set(settings.get(), "synth.dynamic-sample-loading", 1);
  SetNumber(settings.get(), "synth.gain", 0.5);
  return settings;
}

void QuietLibraryLog() {
  // Null handlers silence warning, information and debug messages; error levels keep the library's
  // own handler.
  for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid_set_log_function(level, nullptr, nullptr);
}

int Midi(double unit) {
  // Rounds half away from zero, then clamps to 0..127, so Expression values outside that range are
  // pinned to its ends.
  return std::clamp(static_cast<int>(std::lround(unit)), 0, 127);
}

}  // namespace

std::string DefaultSoundFont() {
  // SONGSYNTH_SOUNDFONT is a macro the build must define; nothing here checks that the file
  // exists.
  return SONGSYNTH_SOUNDFONT;
}

void TPerformance::Channel(int channel, int program, bool drums, double pan, int volume) {
  // Pan becomes the MIDI pan value: 0 gives 64, and +1 gives 127.5, which rounds to 128 and is
  // clamped to 127. The release offset starts at 0.
  channels_.push_back({channel, program, drums, Midi(64 + 63.5 * pan), volume, 0.0});
}

void TPerformance::ShorterRelease(int channel, double timecents) {
  // Changes every registered entry with that number, so it must come after that channel's Channel
  // call; an entry added later keeps offset 0.
  for (TChannel& c : channels_)
    if (c.Number == channel) c.ReleaseOffset = -timecents;
}

void TPerformance::Note(int channel, double start, double length, int key, int velocity) {
  // Each note becomes an on-off pair. Render sorts the events, so notes can be added in any order.
  events_.push_back({start, kNoteOn, channel, key, velocity});
  events_.push_back({start + length, kNoteOff, channel, key, 0});
}

void TPerformance::Expression(int channel, double at, int value) {
  events_.push_back({at, kControl, channel, kExpressionController, Midi(value)});
}

TMix Render(const TPerformance& performance, const std::string& soundFont) {
  QuietLibraryLog();
  const TSettings settings = Settings();
  const TSynth synth(new_fluid_synth(settings.get()), &delete_fluid_synth);
  if (!synth) throw std::runtime_error("FluidSynth did not start");
  const int font = fluid_synth_sfload(synth.get(), soundFont.c_str(), 0);
  if (font == FLUID_FAILED) throw std::runtime_error("cannot load the soundfont " + soundFont);
  for (const auto& c : performance.channels_) {
    if (c.Drums) fluid_synth_set_channel_type(synth.get(), c.Number, CHANNEL_TYPE_DRUM);
    // Drum channels take bank 128, program 0; all other channels take bank 0 and their own
    // program.
    if (fluid_synth_program_select(synth.get(), c.Number, font, c.Drums ? kDrumBank : 0,
                                   c.Drums ? 0 : c.Program) != FLUID_OK)
      throw std::runtime_error("the soundfont lacks program " + std::to_string(c.Program));
    fluid_synth_cc(synth.get(), c.Number, kPanController, c.Pan);
    fluid_synth_cc(synth.get(), c.Number, kVolumeController, c.Volume);
    // A negative offset in timecents shortens the release: -1200 halves it.
    fluid_synth_set_gen(synth.get(), c.Number, GEN_VOLENVRELEASE,
                        static_cast<float>(c.ReleaseOffset));
  }

  std::vector<TPerformance::TEvent> events = performance.events_;
  // The stable sort keeps events with the same time and kind in the order they were added.
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
    return a.At != b.At ? a.At < b.At : a.Kind < b.Kind;
  });
  TMix mix;
  const auto renderTo = [&](std::size_t frame) {
    while (mix.Frames() < frame) {
      const std::size_t at = mix.Frames();
      // Renders at most 64 frames per call, fewer for the last stretch before `frame`. The buffers
      // are grown first, so the synthesiser writes into storage that already exists.
      const int count = static_cast<int>(std::min<std::size_t>(kBlock, frame - at));
      mix.Left.resize(at + static_cast<std::size_t>(count), 0.0f);
      mix.Right.resize(at + static_cast<std::size_t>(count), 0.0f);
      fluid_synth_write_float(synth.get(), count, mix.Left.data(), static_cast<int>(at), 1,
                              mix.Right.data(), static_cast<int>(at), 1);
    }
  };
  for (const auto& e : events) {
    // Event times are rounded to the nearest frame, and negative times go to frame 0. At 48000 Hz,
    // an event at 1.5 s is sent once 72000 frames have been rendered.
    renderTo(static_cast<std::size_t>(std::lround(std::max(0.0, e.At) * kRate)));
    if (e.Kind == kNoteOn)
      fluid_synth_noteon(synth.get(), e.Channel, e.Data1, e.Data2);
    else if (e.Kind == kNoteOff)
      fluid_synth_noteoff(synth.get(), e.Channel, e.Data1);
    else
      fluid_synth_cc(synth.get(), e.Channel, e.Data1, e.Data2);
  }
  // Counted from the last event's frame, rendering stops once every voice has ended or 4 s have
  // passed, whichever is first. It can run up to one block past either point.
  const std::size_t last = mix.Frames() + static_cast<std::size_t>(kLongestTail * kRate);
  while (mix.Frames() < last && fluid_synth_get_active_voice_count(synth.get()) > 0)
    renderTo(mix.Frames() + kBlock);
  return mix;
}

}  // namespace songsynth

/*
 * Keeps the playing voices, emitters, buses and per-asset settings, and turns them into stereo
 * samples. play adds a voice; mix then works out each sounding voice's side gains with placement
 * and adds its samples with render, while advance moves positions and fades on without producing
 * samples. Voice positions are counted in frames of the source sound, so pitch changes how fast a
 * position moves and not what it means. The state is shared between threads under mutex_: helpers
 * such as find, each, steal, placement and render take no lock and rely on their caller holding
 * it. Voices are first marked ended and then erased by remove_ended before the lock is released,
 * so no ended voice is left between calls.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"

namespace engine {

namespace {

constexpr double kRate = audio_sample_rate;
// Gains and pans are recomputed at least this often while mixing, and ramp within a block.
constexpr size_t kBlock = 256;
constexpr double kMinPitch = 1.0 / 256;
constexpr double kMaxPitch = 256;

// The result is positive for every input, which render needs because it divides by the step built
// from these pitches.
double clamp_pitch(double p) {
  if (!(p == p)) return 1;  // NaN
  return std::clamp(p, kMinPitch, kMaxPitch);
}

// NaN fails the comparison and so gives 0 too.
double non_negative(double g) { return g > 0 ? g : 0; }

}  // namespace

double audio_falloff_gain(double model, double distance, double ref, double max, double factor) {
  // The model is truncated, so 2.9 selects model 2; anything that ends up outside 1 to 8 gives
  // full gain.
  const int m = static_cast<int>(model);
  if (m <= 0 || m > 8) return 1;
  const bool clamped = m == 2 || m == 4 || m == 6 || m == 7 || m == 8;
  double d = distance;
  // Nested min and max stay defined when max is below ref, where std::clamp would not; the result
  // is then ref.
  if (clamped) d = std::max(ref, std::min(d, max));
  double g = 1;
  switch (m) {
    case 1:
    case 2:
    case 7: {
      double denom = ref + factor * (d - ref);
      // Close sounds with a large factor can push the denominator to zero or below: ref 100,
      // factor 3, d 50 gives 100 - 150 = -50, which counts as full gain.
      g = denom > 0 ? ref / denom : 1;
      break;
    }
    case 3:
    case 4:
      // Model 3 is limited at max but not at ref; below ref the line rises above 1 and the final
      // clamp cuts it. With ref 100, max 500, factor 1 and d 300 the gain is 1 - 200 / 400 = 0.5.
      if (m == 3) d = std::min(d, max);
      if (max > ref) {
        g = 1 - factor * (d - ref) / (max - ref);
      } else {
        g = d <= ref ? 1 : 1 - factor;
      }
      break;
    case 5:
    case 6:
    case 8:
      // A zero or negative ref or distance has no usable ratio here and gives full gain.
      g = (ref > 0 && d > 0) ? std::pow(d / ref, -factor) : 1;
      break;
  }
  if (m == 7 || m == 8) {
    // d is already clamped, so the base lies within 0 and 1. With ref 100, max 500 and d 300 this
    // multiplies by 0.5 ^ 0.6, about 0.66. An empty range, max not above ref, is silent.
    g *= max > ref ? std::pow((max - d) / (max - ref), d / max) : 0;
  }
  // std::clamp would let NaN through to the mix, so it becomes silence first.
  if (!(g == g)) return 0;
  return std::clamp(g, 0.0, 1.0);
}

// ---------------------------------------------------------------------------------------------
// AudioFade

void AudioFade::set(double to, double ms) {
  to = non_negative(to);
  // A timed fade leaves value alone, so a new fade started in the middle of another goes on from
  // the gain reached so far without a jump.
  if (ms > 0) {
    target = to;
    remaining = ms / 1000;
  } else {
    value = target = to;
    remaining = 0;
  }
}

double AudioFade::peek(double dt) const {
  if (remaining <= 0) return value;
  if (dt >= remaining) return target;
  // Interpolates over the time still left, not the original length. From 1 to 0 with 0.5 s left,
  // 0.1 s gives 0.8; then 0.4 s are left and another 0.1 s gives 0.6, on the same straight line.
  return value + (target - value) * dt / remaining;
}

void AudioFade::advance(double dt) {
  if (remaining <= 0) return;
  // peek reads remaining, so value has to be updated before the time is subtracted.
  value = peek(dt);
  remaining -= dt;
  if (remaining <= 0) {
    remaining = 0;
    value = target;
  }
}

// ---------------------------------------------------------------------------------------------
// AudioMixer

AudioMixer::AudioMixer() : next_handle_(static_cast<int64_t>(audio_voice_first)) { reset_locked(); }

void AudioMixer::reset() {
  std::lock_guard lock(mutex_);
  reset_locked();
}

// Expects the lock to be held, or, in the constructor, that no other thread can see the object
// yet. next_handle_ is left alone, so handles from before a reset do not come to name new voices.
void AudioMixer::reset_locked() {
  voices_.clear();
  channels_ = static_cast<size_t>(audio_default_channels);
  emitters_.clear();
  buses_.clear();
  // Bus 0 is the main bus, which bus_gain applies to every voice.
  buses_[0] = Bus{};
  assets_.clear();
  master_ = 1;
  model_ = audio_falloff_none;
  lx_ = ly_ = lz_ = 0;
  // Looking along +z with up +y: look-at x up is -x.
  right_x_ = -1;
  right_y_ = right_z_ = 0;
}

// Creates the settings on first use by growing the list. Growth can move the entries, so a
// returned reference must not be kept across a call with a higher index. The index must not be
// negative.
AudioMixer::Asset& AudioMixer::asset(int64_t index) {
  size_t i = static_cast<size_t>(index);
  if (i >= assets_.size()) assets_.resize(i + 1);
  return assets_[i];
}

// The pointer is good only until voices_ changes, so use it under the same lock and before adding
// or removing voices.
AudioMixer::Voice* AudioMixer::find(int64_t handle) {
  for (auto& v : voices_) {
    if (v.handle == handle && !v.ended) return &v;
  }
  return nullptr;
}

template <class F>
void AudioMixer::each(AudioTarget t, F&& f) {
  // f runs inside this loop and must not add or erase voices; stop therefore only marks them and
  // erases afterwards.
  for (auto& v : voices_) {
    if (v.ended) continue;
    if ((t.kind == AudioTarget::Voice && v.handle == t.id) ||
        (t.kind == AudioTarget::Asset && v.asset == t.id)) {
      f(v);
    }
  }
}

// With any set, priority is ignored and the weakest voice goes regardless. Otherwise, with voices
// of priority 5, 2 and 2, a new sound of priority 2 replaces the older 2, while one of priority 1
// gets false and nothing is stopped.
bool AudioMixer::steal(double priority, bool any) {
  Voice* victim = nullptr;
  for (auto& v : voices_) {
    if (v.ended) continue;
    if (!victim || v.priority < victim->priority ||
        (v.priority == victim->priority && v.order < victim->order)) {
      victim = &v;
    }
  }
  if (!victim || (!any && victim->priority > priority)) return false;
  victim->ended = true;
  remove_ended();
  return true;
}

void AudioMixer::remove_ended() {
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.ended; }),
      voices_.end());
}

int64_t AudioMixer::play(const AudioPlay& p) {
  std::lock_guard lock(mutex_);
  // The request is checked before any voice is stolen, so a refused sound or emitter does not cost
  // a playing voice.
  if (!p.sound || p.asset < 0) return -1;
  if (p.place == AudioPlay::Emitter && !emitters_.find(p.emitter)) return -1;
  if (channels_ == 0) return -1;
  while (voices_.size() >= channels_) {
    if (!steal(p.priority, false)) return -1;
  }
  Asset& a = asset(p.asset);
  Voice v;
  v.handle = next_handle_++;
  v.asset = p.asset;
  v.sound = p.sound;
  double start = p.offset > 0 ? p.offset : a.start;
  double frames = static_cast<double>(p.sound->frames);
  v.pos = std::max(0.0, start * kRate);
  // A looping start past the end wraps: 5 s into a 2 s sound is 240000 mod 96000 = 48000 frames,
  // or 1 s. Without loop the position stays past the end; the voice still gets a handle and ends
  // at the next unpaused mix or advance.
  if (p.loop && frames > 0) v.pos = std::fmod(v.pos, frames);
  v.loop = p.loop;
  v.priority = p.priority;
  v.order = next_order_++;
  v.gain.set(p.gain, 0);
  v.pitch = clamp_pitch(p.pitch);
  v.place = p.place;
  v.emitter = p.emitter;
  v.x = p.x;
  v.y = p.y;
  v.z = p.z;
  v.ref = p.ref;
  v.max = p.max;
  v.factor = p.factor;
  voices_.push_back(std::move(v));
  return voices_.back().handle;
}

// Each steal call removes one voice, whatever its priority, so the loop ends once the count fits.
// Paused voices count towards the limit as well.
void AudioMixer::set_channels(int64_t n) {
  std::lock_guard lock(mutex_);
  channels_ = static_cast<size_t>(std::max<int64_t>(0, n));
  while (voices_.size() > channels_) steal(0, true);
}

void AudioMixer::set_gain(AudioTarget t, double gain, double ms) {
  std::lock_guard lock(mutex_);
  if (t.kind == AudioTarget::Asset) {
    asset(t.id).gain.set(gain, ms);
  } else if (Voice* v = find(t.id)) {
    v->gain.set(gain, ms);
  }
}

double AudioMixer::get_gain(AudioTarget t) {
  std::lock_guard lock(mutex_);
  if (t.kind == AudioTarget::Asset) return asset(t.id).gain.value;
  Voice* v = find(t.id);
  return v ? v->gain.value : 0;
}

void AudioMixer::set_pitch(AudioTarget t, double pitch) {
  std::lock_guard lock(mutex_);
  if (t.kind == AudioTarget::Asset) {
    asset(t.id).pitch = clamp_pitch(pitch);
  } else if (Voice* v = find(t.id)) {
    v->pitch = clamp_pitch(pitch);
  }
}

double AudioMixer::get_pitch(AudioTarget t) {
  std::lock_guard lock(mutex_);
  if (t.kind == AudioTarget::Asset) return asset(t.id).pitch;
  Voice* v = find(t.id);
  return v ? v->pitch : 0;
}

double AudioMixer::get_position(AudioTarget t) {
  std::lock_guard lock(mutex_);
  if (t.kind == AudioTarget::Asset) return asset(t.id).start;
  Voice* v = find(t.id);
  if (!v) return 0;
  double frames = static_cast<double>(v->sound->frames);
  // A one-shot voice started past the end has a position beyond the sound, so the answer is capped
  // at the sound's length.
  return std::min(v->pos, frames) / kRate;
}

void AudioMixer::set_position(AudioTarget t, double seconds) {
  std::lock_guard lock(mutex_);
  if (!(seconds == seconds)) seconds = 0;
  seconds = std::max(0.0, seconds);
  if (t.kind == AudioTarget::Asset) {
    // Stored without regard to the sound's length, which is not known here; play wraps it for
    // looping voices.
    asset(t.id).start = seconds;
    return;
  }
  Voice* v = find(t.id);
  if (!v) return;
  double frames = static_cast<double>(v->sound->frames);
  double pos = seconds * kRate;
  if (v->loop && frames > 0) {
    pos = std::fmod(pos, frames);
  } else {
    // Seeking a one-shot voice to or past its end parks it on the end, and the next mix or advance
    // finishes it unless it is paused.
    pos = std::min(pos, frames);
  }
  v->pos = pos;
}

bool AudioMixer::is_playing(AudioTarget t) {
  std::lock_guard lock(mutex_);
  bool any = false;
  each(t, [&](Voice&) { any = true; });
  return any;
}

bool AudioMixer::is_paused(AudioTarget t) {
  std::lock_guard lock(mutex_);
  bool any = false;
  each(t, [&](Voice& v) { any = any || v.paused; });
  return any;
}

// Mixing and advancing skip a paused voice, so its position and its own fade stand still. A fade
// on its asset keeps running.
void AudioMixer::pause(AudioTarget t, bool paused) {
  std::lock_guard lock(mutex_);
  each(t, [&](Voice& v) { v.paused = paused; });
}

void AudioMixer::stop(AudioTarget t) {
  std::lock_guard lock(mutex_);
  each(t, [](Voice& v) { v.ended = true; });
  remove_ended();
}

void AudioMixer::pause_all(bool paused) {
  std::lock_guard lock(mutex_);
  for (auto& v : voices_) v.paused = paused;
}

void AudioMixer::stop_all() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

int64_t AudioMixer::voice_asset(int64_t handle) {
  std::lock_guard lock(mutex_);
  Voice* v = find(handle);
  return v ? v->asset : -1;
}

void AudioMixer::set_master(double gain) {
  std::lock_guard lock(mutex_);
  master_ = non_negative(gain);
}

double AudioMixer::master() {
  std::lock_guard lock(mutex_);
  return master_;
}

int64_t AudioMixer::emitter_create() {
  std::lock_guard lock(mutex_);
  return emitters_.create();
}

void AudioMixer::emitter_free(int64_t id) {
  std::lock_guard lock(mutex_);
  // An unknown id returns early. Otherwise the voices on the emitter end under the same lock, so
  // none goes on playing without its position and bus.
  if (!emitters_.erase(id)) return;
  for (auto& v : voices_) {
    if (v.place == AudioPlay::Emitter && v.emitter == id) v.ended = true;
  }
  remove_ended();
}

bool AudioMixer::emitter_exists(int64_t id) {
  std::lock_guard lock(mutex_);
  return emitters_.find(id) != nullptr;
}

void AudioMixer::emitter_position(int64_t id, double x, double y, double z) {
  std::lock_guard lock(mutex_);
  Emitter* e = emitters_.find(id);
  if (!e) return;
  e->x = x;
  e->y = y;
  e->z = z;
}

void AudioMixer::emitter_falloff(int64_t id, double ref, double max, double factor) {
  std::lock_guard lock(mutex_);
  Emitter* e = emitters_.find(id);
  if (!e) return;
  e->ref = ref;
  e->max = max;
  e->factor = factor;
}

void AudioMixer::emitter_gain(int64_t id, double gain) {
  std::lock_guard lock(mutex_);
  Emitter* e = emitters_.find(id);
  if (e) e->gain = non_negative(gain);
}

void AudioMixer::emitter_pitch(int64_t id, double pitch) {
  std::lock_guard lock(mutex_);
  Emitter* e = emitters_.find(id);
  if (e) e->pitch = clamp_pitch(pitch);
}

void AudioMixer::emitter_bus(int64_t id, int64_t bus) {
  std::lock_guard lock(mutex_);
  Emitter* e = emitters_.find(id);
  // The bus number is not checked; until set_bus has been called for it, bus_gain counts it as
  // gain 1.
  if (e) e->bus = bus;
}

// Fills out with x, y, z, gain and pitch in that order, and leaves it untouched when false is
// returned.
bool AudioMixer::emitter_get(int64_t id, double out[5]) {
  std::lock_guard lock(mutex_);
  Emitter* e = emitters_.find(id);
  if (!e) return false;
  out[0] = e->x;
  out[1] = e->y;
  out[2] = e->z;
  out[3] = e->gain;
  out[4] = e->pitch;
  return true;
}

void AudioMixer::set_bus(int64_t bus, double gain, bool bypass) {
  std::lock_guard lock(mutex_);
  Bus& b = buses_[bus];
  b.gain = non_negative(gain);
  b.bypass = bypass;
}

// The main bus is applied once, even to voices routed straight to it. With main at 0.8 and a bus
// at 0.5 the result is 0.4; if that bus is bypassed, it is 0.8.
double AudioMixer::bus_gain(int64_t bus) const {
  auto gain_of = [this](int64_t id) {
    auto it = buses_.find(id);
    if (it == buses_.end() || it->second.bypass) return 1.0;
    return it->second.gain;
  };
  double g = gain_of(0);
  if (bus != 0) g *= gain_of(bus);
  return g;
}

void AudioMixer::listener_position(double x, double y, double z) {
  std::lock_guard lock(mutex_);
  lx_ = x;
  ly_ = y;
  lz_ = z;
}

void AudioMixer::listener_orientation(double ax, double ay, double az, double ux, double uy,
                                      double uz) {
  std::lock_guard lock(mutex_);
  // The cross product look-at x up. For the default (0, 0, 1) and (0, 1, 0) it gives (-1, 0, 0),
  // matching reset_locked. It is scaled to length 1 so that the dot product in placement is a
  // plain cosine.
  double rx = ay * uz - az * uy;
  double ry = az * ux - ax * uz;
  double rz = ax * uy - ay * ux;
  double len = std::sqrt(rx * rx + ry * ry + rz * rz);
  if (len > 0 && len == len) {
    right_x_ = rx / len;
    right_y_ = ry / len;
    right_z_ = rz / len;
  } else {
    // Look-at and up along one line: keep +x as the right.
    right_x_ = 1;
    right_y_ = right_z_ = 0;
  }
}

void AudioMixer::set_model(double model) {
  std::lock_guard lock(mutex_);
  model_ = model;
}

// The source frames moved per output frame: 1 plays at normal speed, 2 an octave up. The factors
// are clamped one by one where they are set, and the product is not clamped again.
double AudioMixer::effective_pitch(const Voice& v) {
  double p = v.pitch * asset(v.asset).pitch;
  if (v.place == AudioPlay::Emitter) {
    Emitter* e = emitters_.find(v.emitter);
    if (e) p *= e->pitch;
  }
  return p;
}

// Gives the side gains from master, bus, emitter, distance and pan. The voice's and asset's own
// gains are left out because they may be fading, and mix multiplies them in.
void AudioMixer::placement(const Voice& v, double& left, double& right) {
  double g = master_;
  double x = v.x, y = v.y, z = v.z, ref = v.ref, max = v.max, factor = v.factor;
  int64_t bus = 0;
  if (v.place == AudioPlay::Emitter) {
    Emitter* e = emitters_.find(v.emitter);
    if (e) {
      x = e->x;
      y = e->y;
      z = e->z;
      ref = e->ref;
      max = e->max;
      factor = e->factor;
      g *= e->gain;
      bus = e->bus;
    }
  }
  g *= bus_gain(bus);
  if (v.place == AudioPlay::Plain) {
    left = right = g;
    return;
  }
  double dx = x - lx_, dy = y - ly_, dz = z - lz_;
  double d = std::sqrt(dx * dx + dy * dy + dz * dz);
  g *= audio_falloff_gain(model_, d, ref, max, factor);
  if (v.sound->channels == 2) {
    // Stereo sounds keep their own sides; only the distance applies.
    left = right = g;
    return;
  }
  // The cosine of the angle between the sound and the listener's right: 1 is fully right, -1 fully
  // left. A sound at the listener has no direction and stays central.
  double pan = d > 0 ? (dx * right_x_ + dy * right_y_ + dz * right_z_) / d : 0;
  pan = std::clamp(pan, -1.0, 1.0);
  // Equal-power panning: -1 to 1 maps to 0 to a quarter turn, so the squares of both sides add up
  // to g squared. A central sound gets about 0.707 g on each side.
  double angle = (pan + 1) * (3.14159265358979323846 / 4);
  left = g * std::cos(angle);
  right = g * std::sin(angle);
}

// Adds the voice to out, which already holds the voices before it, reading between source frames
// by linear interpolation. The gains ramp from l0, r0 to l1, r1. frames must be at least 1.
void AudioMixer::render(Voice& v, float* out, size_t frames, float l0, float r0, float l1, float r1,
                        double step) {
  const SoundData& s = *v.sound;
  const size_t len = s.frames;
  // An empty sound ends even when looping; wrapping its position would take a remainder by zero.
  if (len == 0) {
    v.ended = true;
    return;
  }
  const float* d = s.samples.data();
  const double flen = static_cast<double>(len);
  const float inv = 1.0f / static_cast<float>(frames);
  const float dl = (l1 - l0) * inv, dr = (r1 - r0) * inv;
  float gl = l0, gr = r0;
  double pos = v.pos;
  const bool stereo = s.channels == 2;
  for (size_t j = 0; j < frames;) {
    if (pos >= flen) {
      if (!v.loop) {
        v.ended = true;
        break;
      }
      pos = std::fmod(pos, flen);
    }
    // The frames ahead whose next sample lies inside the sound, with a step to spare for
    // rounding, go through the plain loop; the last frame of the sound through the careful one.
    double room = flen - 1 - pos;
    // With 100 frames, pos 97.5 and step 0.5, room is 1.5 and run is 3. The reads at 97.5, 98 and
    // 98.5 touch frame 99 at most, so the plain loop needs no bounds checks.
    size_t run = room > step ? static_cast<size_t>(room / step) : 0;
    run = std::min(run, frames - j);
    if (run > 0) {
      if (stereo) {
        for (size_t end = j + run; j < end; ++j) {
          size_t i = static_cast<size_t>(pos);
          float t = static_cast<float>(pos - static_cast<double>(i));
          const float* p = d + 2 * i;
          // The gain steps before it is used, so the block's last frame lands on l1 and the next
          // block carries on from there.
          gl += dl;
          gr += dr;
          out[2 * j] += (p[0] + (p[2] - p[0]) * t) * gl;
          out[2 * j + 1] += (p[1] + (p[3] - p[1]) * t) * gr;
          pos += step;
        }
      } else {
        for (size_t end = j + run; j < end; ++j) {
          size_t i = static_cast<size_t>(pos);
          float t = static_cast<float>(pos - static_cast<double>(i));
          float m = d[i] + (d[i + 1] - d[i]) * t;
          gl += dl;
          gr += dr;
          out[2 * j] += m * gl;
          out[2 * j + 1] += m * gr;
          pos += step;
        }
      }
      continue;
    }
    size_t i = std::min(static_cast<size_t>(pos), len - 1);
    // Past the last frame a loop blends into frame 0, which keeps the seam smooth, and a one-shot
    // sound blends into silence. At pos 3.25 of a 4-frame loop the output is 0.75 of frame 3 and
    // 0.25 of frame 0.
    size_t k = i + 1 < len ? i + 1 : 0;
    bool has_next = i + 1 < len || v.loop;
    float t = static_cast<float>(pos - static_cast<double>(i));
    gl += dl;
    gr += dr;
    if (stereo) {
      float a = d[2 * i], b = has_next ? d[2 * k] : 0.0f;
      float c = d[2 * i + 1], e = has_next ? d[2 * k + 1] : 0.0f;
      out[2 * j] += (a + (b - a) * t) * gl;
      out[2 * j + 1] += (c + (e - c) * t) * gr;
    } else {
      float a = d[i], b = has_next ? d[k] : 0.0f;
      float m = a + (b - a) * t;
      out[2 * j] += m * gl;
      out[2 * j + 1] += m * gr;
    }
    pos += step;
    ++j;
  }
  // A one-shot voice that reaches its end exactly with the block is ended now, so it does not
  // count as playing until the next one.
  if (!v.ended && pos >= flen) {
    if (v.loop) {
      pos = std::fmod(pos, flen);
    } else {
      v.ended = true;
    }
  }
  v.pos = pos;
}

void AudioMixer::mix(float* out, size_t frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  std::lock_guard lock(mutex_);
  for (size_t done = 0; done < frames;) {
    // 1000 frames are mixed as 256, 256, 256 and 232, so moving emitters and fades are followed
    // within a long request.
    size_t n = std::min(kBlock, frames - done);
    double dt = static_cast<double>(n) / kRate;
    float* block = out + 2 * done;
    for (auto& v : voices_) {
      if (v.paused || v.ended) continue;
      Asset& a = asset(v.asset);
      double left, right;
      placement(v, left, right);
      // peek looks at the end of the block without moving the fade. Several voices may share the
      // asset's fade, so it is advanced once, after all of them.
      double g_end = v.gain.peek(dt) * a.gain.peek(dt);
      float l1 = static_cast<float>(left * g_end), r1 = static_cast<float>(right * g_end);
      // A new voice has no previous block to ramp from and starts at its current gain, which keeps
      // the attack of the sound.
      if (!v.mixed) {
        double g_start = v.gain.value * a.gain.value;
        v.last_l = static_cast<float>(left * g_start);
        v.last_r = static_cast<float>(right * g_start);
        v.mixed = true;
      }
      render(v, block, n, v.last_l, v.last_r, l1, r1, effective_pitch(v));
      v.last_l = l1;
      v.last_r = r1;
      v.gain.advance(dt);
    }
    for (auto& a : assets_) a.gain.advance(dt);
    remove_ended();
    done += n;
  }
  // Clipping waits until all voices are summed; clipping voice by voice would distort sums that
  // end up within range.
  for (size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Keeps time as mix does but in one step for the whole interval. Zero, negative and NaN times do
// nothing.
void AudioMixer::advance(double seconds) {
  if (!(seconds > 0)) return;
  std::lock_guard lock(mutex_);
  for (auto& v : voices_) {
    if (v.paused || v.ended) continue;
    double len = static_cast<double>(v.sound->frames);
    // Half a second at pitch 2 moves 0.5 * 48000 * 2 = 48000 frames, one second of the source.
    v.pos += seconds * kRate * effective_pitch(v);
    if (v.pos >= len) {
      if (v.loop && len > 0) {
        v.pos = std::fmod(v.pos, len);
      } else {
        v.ended = true;
      }
    }
    v.gain.advance(seconds);
  }
  for (auto& a : assets_) a.gain.advance(seconds);
  remove_ended();
}

}  // namespace engine

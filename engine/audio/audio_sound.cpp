#include "engine/audio/audio_sound.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

constexpr int kRate = 48000;
constexpr double kTwoPi = 6.283185307179586476925286766559;

// FNV-1a over the name, then splitmix64 for a stream of draws: the same name gives the same
// sound on every machine.
uint64_t name_hash(std::string_view name) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

class Draws {
 public:
  explicit Draws(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // A real in [0, 1).
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // A real in [-1, 1).
  double signed_unit() { return unit() * 2 - 1; }

 private:
  uint64_t state_;
};

// A raised-cosine ramp from 0 at x = 0 to 1 at x = 1.
double ramp(double x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  return 0.5 - 0.5 * std::cos(x * 3.14159265358979323846);
}

void normalise(std::vector<float>& s, float peak) {
  float max = 0;
  for (float v : s) max = std::max(max, std::fabs(v));
  if (max <= 0) return;
  float k = peak / max;
  for (float& v : s) v *= k;
}

std::shared_ptr<SoundData> make_sound(std::vector<float> samples, int channels) {
  auto d = std::make_shared<SoundData>();
  d->channels = channels;
  d->frames = samples.size() / static_cast<size_t>(channels);
  d->samples = std::move(samples);
  return d;
}

// A short tone: a sine with an optional gentle frequency modulation, a few harmonics, a glide
// and a touch of low-passed noise, under a soft attack and an exponential decay that ends at 0.
SoundPtr synthesise_effect(uint64_t seed) {
  Draws r(seed);
  const double seconds = 0.1 + 0.5 * r.unit();
  const double f0 = 180 * std::pow(2.0, 3 * r.unit());  // 180 Hz to 1440 Hz
  const double glide = std::pow(2.0, (r.unit() - 0.5) * 1.2);
  const double h2 = 0.6 * r.unit();
  const double h3 = 0.35 * r.unit() * r.unit();
  static constexpr double kRatios[] = {0.5, 1, 1.5, 2, 3};
  const double fm_ratio = kRatios[r.next() % 5];
  const double fm_index = 1.2 * r.unit() * std::min(1.0, 600 / f0);
  const double noise = 0.3 * r.unit() * r.unit();
  const double attack = 0.004 + 0.03 * r.unit();
  const double tau = seconds * (0.15 + 0.45 * r.unit());
  const double release = 0.015;

  const size_t n = static_cast<size_t>(std::lround(seconds * kRate));
  std::vector<float> out(n);
  const double lp = 1 - std::exp(-kTwoPi * 2000.0 / kRate);
  double phase = 0, mod_phase = 0, filtered = 0;
  uint64_t white = seed | 1;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double f = f0 * std::pow(glide, t / seconds);
    phase += kTwoPi * f / kRate;
    mod_phase += kTwoPi * f * fm_ratio / kRate;
    if (phase > kTwoPi) phase -= kTwoPi;
    if (mod_phase > kTwoPi) mod_phase -= kTwoPi;
    double s = std::sin(phase + fm_index * std::sin(mod_phase)) + h2 * std::sin(2 * phase) +
               h3 * std::sin(3 * phase);
    white ^= white << 13;
    white ^= white >> 7;
    white ^= white << 17;
    double w = static_cast<double>(white >> 11) * 0x1.0p-52 - 1;
    filtered += lp * (w - filtered);
    s += noise * 3 * filtered;
    double env = ramp(t / attack) * std::exp(-std::max(0.0, t - attack) / tau) *
                 ramp(static_cast<double>(n - i) / (release * kRate));
    out[i] = static_cast<float>(s * env);
  }
  normalise(out, 0.35f);
  return make_sound(std::move(out), 1);
}

// A calm loop: sixteen beats of a pentatonic melody over a soft drone whose partials complete a
// whole number of cycles in the loop, so that the end joins the start without a click.
SoundPtr synthesise_music(uint64_t seed, double given_bpm, int given_beats) {
  Draws r(seed ^ 0x6d75736963ull);
  const double drawn_bpm = 84 + 36 * r.unit();
  const bool given = given_bpm > 0 && given_beats >= 4;
  const double bpm = given ? given_bpm : drawn_bpm;
  const double beat = 60 / bpm;
  const int beats = given ? given_beats : 16;
  const double loop = beats * beat;
  const size_t n = static_cast<size_t>(std::lround(loop * kRate));
  const double seconds = static_cast<double>(n) / kRate;
  const double root = 196 * std::pow(2.0, std::floor(r.unit() * 8) / 12);
  static constexpr int kMajor[] = {0, 2, 4, 7, 9};
  static constexpr int kMinor[] = {0, 3, 5, 7, 10};
  const int* scale = r.unit() < 0.5 ? kMajor : kMinor;

  std::vector<float> out(n, 0.0f);
  int degree = static_cast<int>(r.next() % 5);
  // The last beats stay free for the notes to die away before the loop starts again.
  const int last = beats - 3;
  for (int b = 0; b < last;) {
    int length = r.unit() < 0.3 && b + 2 <= last ? 2 : 1;
    if (b > 0 && r.unit() < 0.2) {  // a rest
      b += length;
      continue;
    }
    degree = std::clamp(degree + static_cast<int>(r.next() % 5) - 2, 0, 9);
    double semitones = scale[degree % 5] + 12 * (degree / 5);
    double f = root * std::pow(2.0, semitones / 12);
    double tau = 0.45 * beat * length;
    size_t start = static_cast<size_t>(std::lround(b * beat * kRate));
    size_t len = static_cast<size_t>(std::min(seconds, tau * 7) * kRate);
    for (size_t i = 0; i < len; ++i) {
      double t = static_cast<double>(i) / kRate;
      double p = kTwoPi * f * t;
      double s = std::sin(p) + 0.2 * std::sin(2 * p) + 0.05 * std::sin(3 * p);
      double env = ramp(t / 0.015) * std::exp(-t / tau);
      out[(start + i) % n] += static_cast<float>(0.5 * s * env);
    }
    b += length;
  }
  // The drone: the root an octave down and its fifth, each rounded to whole cycles per loop,
  // swelling once per loop.
  const double d1 = std::round(root / 2 * seconds) / seconds;
  const double d2 = std::round(root * 0.75 * seconds) / seconds;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double swell = 0.75 + 0.25 * std::cos(kTwoPi * t / seconds);
    out[i] += static_cast<float>(0.12 * swell *
                                 (std::sin(kTwoPi * d1 * t) + 0.6 * std::sin(kTwoPi * d2 * t)));
  }
  normalise(out, 0.3f);
  return make_sound(std::move(out), 1);
}

// Runs one SDL conversion over a whole buffer. in holds in_bytes bytes.
bool sdl_convert(SDL_AudioFormat from, int from_channels, int from_rate, SDL_AudioFormat to,
                 int to_channels, int to_rate, const void* in, size_t in_bytes,
                 std::vector<uint8_t>& out, std::string* error) {
  SDL_AudioCVT cvt;
  int rc = SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(from_channels), from_rate, to,
                             static_cast<Uint8>(to_channels), to_rate);
  if (rc < 0) {
    *error = std::string("unsupported sample format: ") + SDL_GetError();
    return false;
  }
  if (rc == 0) {
    out.assign(static_cast<const uint8_t*>(in), static_cast<const uint8_t*>(in) + in_bytes);
    return true;
  }
  std::vector<uint8_t> work(in_bytes * static_cast<size_t>(cvt.len_mult));
  if (in_bytes) std::memcpy(work.data(), in, in_bytes);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(in_bytes);
  if (SDL_ConvertAudio(&cvt) < 0) {
    *error = std::string("conversion failed: ") + SDL_GetError();
    return false;
  }
  work.resize(static_cast<size_t>(cvt.len_cvt));
  out = std::move(work);
  return true;
}

// Float samples of any channel count and rate to one or two channels at 48 kHz. right is the
// channel taken for the right side when there are more than two.
SoundPtr finish(std::vector<float> pcm, int channels, int rate, int right, std::string* error) {
  int out_channels = channels >= 2 ? 2 : 1;
  if (channels > 2) {
    size_t frames = pcm.size() / static_cast<size_t>(channels);
    std::vector<float> two(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
      two[2 * i] = pcm[i * static_cast<size_t>(channels)];
      two[2 * i + 1] = pcm[i * static_cast<size_t>(channels) + static_cast<size_t>(right)];
    }
    pcm = std::move(two);
  }
  if (rate != kRate) {
    std::vector<uint8_t> bytes;
    if (!sdl_convert(AUDIO_F32SYS, out_channels, rate, AUDIO_F32SYS, out_channels, kRate,
                     pcm.data(), pcm.size() * sizeof(float), bytes, error)) {
      return nullptr;
    }
    pcm.resize(bytes.size() / sizeof(float));
    if (!bytes.empty()) std::memcpy(pcm.data(), bytes.data(), pcm.size() * sizeof(float));
  }
  pcm.resize(pcm.size() - pcm.size() % static_cast<size_t>(out_channels));
  return make_sound(std::move(pcm), out_channels);
}

SoundPtr decode_wav(const std::string& path, std::string* error) {
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buf, &len)) {
    *error = SDL_GetError();
    return nullptr;
  }
  size_t frame_bytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  size_t bytes = frame_bytes ? len - len % frame_bytes : 0;
  std::vector<uint8_t> f32;
  bool ok = sdl_convert(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels,
                        spec.freq, buf, bytes, f32, error);
  SDL_FreeWAV(buf);
  if (!ok) return nullptr;
  std::vector<float> pcm(f32.size() / sizeof(float));
  if (!pcm.empty()) std::memcpy(pcm.data(), f32.data(), pcm.size() * sizeof(float));
  // WAV channel order: front left, front right, ...
  return finish(std::move(pcm), spec.channels, spec.freq, 1, error);
}

SoundPtr decode_ogg(const std::string& path, std::string* error) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    *error = "not an Ogg Vorbis file";
    return nullptr;
  }
  vorbis_info* info = ov_info(&vf, -1);
  const int channels = info ? info->channels : 0;
  const long rate = info ? info->rate : 0;
  if (channels <= 0 || rate <= 0) {
    ov_clear(&vf);
    *error = "no audio stream";
    return nullptr;
  }
  std::vector<float> pcm;
  for (;;) {
    float** data = nullptr;
    int link = 0;
    long n = ov_read_float(&vf, &data, 4096, &link);
    if (n == 0) break;
    if (n == OV_HOLE) continue;
    if (n < 0) {
      ov_clear(&vf);
      *error = "damaged Ogg Vorbis data";
      return nullptr;
    }
    vorbis_info* li = ov_info(&vf, link);
    if (!li || li->channels != channels || li->rate != rate) break;  // a chained stream
    for (long i = 0; i < n; ++i) {
      for (int c = 0; c < channels; ++c) pcm.push_back(data[c][i]);
    }
  }
  ov_clear(&vf);
  // Vorbis channel order puts the centre second for three, five and six channels.
  int right = (channels == 3 || channels == 5 || channels == 6) ? 2 : 1;
  return finish(std::move(pcm), channels, static_cast<int>(rate), right, error);
}

bool ends_with(const std::string& s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    char c = s[s.size() - tail.size() + i];
    if (std::tolower(static_cast<unsigned char>(c)) != tail[i]) return false;
  }
  return true;
}

}  // namespace

double SoundData::seconds() const { return static_cast<double>(frames) / kRate; }

SoundPtr audio_synthesise(std::string_view name, bool music, double bpm, int beats) {
  uint64_t seed = name_hash(name);
  return music ? synthesise_music(seed, bpm, beats) : synthesise_effect(seed);
}

SoundPtr audio_decode_file(const std::string& path, std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  if (ends_with(path, ".wav")) return decode_wav(path, error);
  if (ends_with(path, ".ogg")) return decode_ogg(path, error);
  *error = "unknown sound file type";
  return nullptr;
}

}  // namespace engine

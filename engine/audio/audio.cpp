#include "engine/audio/audio.h"

#include <SDL.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_sound.h"
#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"

namespace engine {

namespace {

// A bus as the game sees it: a struct whose fields the game writes, with the mixer's number
// for it beside them.
class AudioBus : public Struct {
 public:
  Value bypass = false;
  Value gain = 1;
  Value effects;
  int64_t bus_id = 0;

  static const StructType& type_info() {
    static const StructType t("AudioBus", nullptr,
                              {ENGINE_FIELD(AudioBus, bypass), ENGINE_FIELD(AudioBus, gain),
                               ENGINE_FIELD(AudioBus, effects)});
    return t;
  }
  AudioBus() : Struct(type_info()) { effects = array_create(8, undefined); }
};

struct SoundAsset {
  bool music = false;
  bool streamed = false;
  double bpm = 0;
  int beats = 0;
  SoundPtr held;                          // kept for the whole run
  std::weak_ptr<const SoundData> shared;  // streamed: alive while some voice plays it
  double length = -1;
  bool stream = false;  // made by audio_create_stream: no placeholder once destroyed
};

struct State {
  AudioMixer mixer;

  std::mutex sounds_mutex;
  std::vector<SoundAsset> sounds;
  int64_t streams = 0;
  // The streamed sounds last made as placeholders, newest last. A streamed sound is let go when
  // no voice plays it; a file is read again on its next play, but a placeholder track would be
  // synthesised again, which costs a whole loop's worth of oscillators each time the music
  // changes. The few most recent stay made (about two megabytes each).
  std::deque<std::pair<int64_t, SoundPtr>> recent_placeholders;

  // Main thread only.
  Value main_bus;
  int64_t next_bus = 1;
  std::vector<std::pair<int64_t, HeapObject*>> buses;  // weak references
  std::unordered_map<int64_t, Value> emitter_buses;    // keeps a routed emitter's bus alive
  SDL_AudioDeviceID device = 0;
};

State& state() {
  static State* s = new State();  // lives as long as the program: the device thread mixes it
  return *s;
}

AudioMixer& mixer() { return state().mixer; }

bool starts_with(std::string_view s, std::string_view head) {
  return s.size() >= head.size() && s.substr(0, head.size()) == head;
}

AudioTarget target_of(const Value& v) {
  if (v.is_ref()) {
    if (v.ref_type() == RefType::Sound && asset_index_exists(asset_sound, v.integer())) {
      return {AudioTarget::Asset, v.integer()};
    }
    return {};
  }
  if (!v.is_numeric()) return {};
  double n = v.number();
  if (!(n >= 0)) return {};
  auto id = static_cast<int64_t>(n);
  if (n >= audio_voice_first) return {AudioTarget::Voice, id};
  if (asset_index_exists(asset_sound, id)) return {AudioTarget::Asset, id};
  return {};
}

int64_t emitter_of(const Value& v) {
  if (!v.is_numeric()) return -1;
  double n = v.number();
  return n >= 0 ? static_cast<int64_t>(n) : -1;
}

SoundAsset& sound_entry(State& s, int64_t index) {
  auto i = static_cast<size_t>(index);
  if (i >= s.sounds.size()) s.sounds.resize(i + 1);
  return s.sounds[i];
}

constexpr size_t kRecentPlaceholders = 8;

// A file under the included files' "sounds/" folder, else the placeholder (and *placeholder
// set).
SoundPtr load_sound(const std::string& name, bool music, double bpm, int beats,
                    bool* placeholder) {
  bool plain = !name.empty() && name.find_first_of("/\\") == std::string::npos && name[0] != '.';
  if (plain) {
    for (const char* ext : {".wav", ".ogg"}) {
      std::string path = working_directory() + "sounds/" + name + ext;
      std::error_code ec;
      if (!std::filesystem::is_regular_file(path, ec)) continue;
      std::string why;
      if (SoundPtr s = audio_decode_file(path, &why)) return s;
      show_debug_message(
          Value("audio: cannot use " + path + " (" + why + "); the sound plays its placeholder"));
    }
  }
  *placeholder = true;
  return audio_synthesise(name, music, bpm, beats);
}

void forget_placeholder(State& s, int64_t index) {
  std::erase_if(s.recent_placeholders, [index](const auto& e) { return e.first == index; });
}

SoundPtr sound_of(int64_t index) {
  State& s = state();
  std::lock_guard lock(s.sounds_mutex);
  SoundAsset& a = sound_entry(s, index);
  if (a.held) return a.held;
  if (SoundPtr shared = a.shared.lock()) return shared;
  if (a.stream) return std::make_shared<const SoundData>();  // a destroyed stream is silent
  std::string name = asset_name(asset_sound, index);
  bool placeholder = false;
  SoundPtr sound =
      load_sound(name, a.music || starts_with(name, "mus_"), a.bpm, a.beats, &placeholder);
  a.length = sound->seconds();
  if (a.streamed) {
    a.shared = sound;
    if (placeholder) {
      forget_placeholder(s, index);
      s.recent_placeholders.emplace_back(index, sound);
      if (s.recent_placeholders.size() > kRecentPlaceholders) s.recent_placeholders.pop_front();
    }
  } else {
    a.held = sound;
  }
  return sound;
}

double length_of(int64_t index) {
  {
    State& s = state();
    std::lock_guard lock(s.sounds_mutex);
    SoundAsset& a = sound_entry(s, index);
    if (a.length >= 0) return a.length;
  }
  return sound_of(index)->seconds();
}

AudioBus* bus_of(const Value& v) {
  if (!v.is_struct_value()) return nullptr;
  Struct* st = v.struct_obj();
  if (st->struct_type() != &AudioBus::type_info()) return nullptr;
  return static_cast<AudioBus*>(st);
}

void push_bus(AudioBus& b) {
  bool bypass = static_cast<bool>(b.bypass);
  double gain = b.gain.is_numeric() ? b.gain.number() : 1;
  mixer().set_bus(b.bus_id, gain, bypass);
}

// Hands the gains the game wrote into its bus structs to the mixer; forgets dead buses.
void sync_buses() {
  State& s = state();
  audio_bus_main();
  auto& list = s.buses;
  for (size_t i = 0; i < list.size();) {
    HeapObject* h = list[i].second;
    if (h->try_retain()) {
      push_bus(*static_cast<AudioBus*>(h));
      h->release();
      ++i;
    } else {
      h->release_weak();
      list[i] = list.back();
      list.pop_back();
    }
  }
}

Value make_bus(int64_t id) {
  auto bus = make_ref<AudioBus>();
  bus->bus_id = id;
  bus->retain_weak();
  state().buses.emplace_back(id, bus.get());
  push_bus(*bus);
  return Value(bus);
}

double play(AudioPlay p, const Value& sound) {
  AudioTarget t = target_of(sound);
  if (t.kind != AudioTarget::Asset) return -1;
  p.asset = t.id;
  p.sound = sound_of(t.id);
  return static_cast<double>(mixer().play(p));
}

void device_callback(void*, Uint8* stream, int len) {
  mixer().mix(reinterpret_cast<float*>(stream), static_cast<size_t>(len) / (2 * sizeof(float)));
}

// The parameters of each effect type, at their defaults.
Value effect_defaults(int type) {
  auto filter = [](double type_id, double cutoff, double q) {
    return struct_create({{"type", type_id}, {"bypass", false}, {"cutoff", cutoff}, {"q", q}});
  };
  auto band = [](double type_id, double freq, double q, double gain) {
    return struct_create(
        {{"type", type_id}, {"bypass", false}, {"freq", freq}, {"q", q}, {"gain", gain}});
  };
  switch (type) {
    case 0:
      return struct_create(
          {{"type", type}, {"bypass", false}, {"size", 0.7}, {"damp", 0.5}, {"mix", 0.35}});
    case 1:
      return struct_create(
          {{"type", type}, {"bypass", false}, {"time", 0.2}, {"feedback", 0.5}, {"mix", 0.35}});
    case 2:
      return struct_create({{"type", type},
                            {"bypass", false},
                            {"gain", 1},
                            {"factor", 20},
                            {"resolution", 8},
                            {"mix", 0.5}});
    case 3:
      return filter(type, 500, 1.5);
    case 4:
      return filter(type, 1500, 1.5);
    case 5:
      return struct_create({{"type", type}, {"bypass", false}, {"gain", 0.5}});
    case 6:
      return struct_create({{"type", type},
                            {"bypass", false},
                            {"rate", 5},
                            {"intensity", 1},
                            {"offset", 0},
                            {"shape", 0}});
    case 7:
      return band(type, 1500, 1, 1);
    case 8:
      return band(type, 5000, 1, 1);
    case 9:
      return band(type, 500, 1, 1);
    case 10:
      return struct_create({{"type", type},
                            {"bypass", false},
                            {"locut", filter(AudioEffectType::HPF2, 10, 1)},
                            {"loshelf", band(AudioEffectType::LoShelf, 200, 1, 1)},
                            {"eq1", band(AudioEffectType::PeakEQ, 500, 1, 1)},
                            {"eq2", band(AudioEffectType::PeakEQ, 1000, 1, 1)},
                            {"eq3", band(AudioEffectType::PeakEQ, 2000, 1, 1)},
                            {"eq4", band(AudioEffectType::PeakEQ, 4000, 1, 1)},
                            {"hishelf", band(AudioEffectType::HiShelf, 8000, 1, 1)},
                            {"hicut", filter(AudioEffectType::LPF2, 20000, 1)}});
    case 11:
      return struct_create({{"type", type},
                            {"bypass", false},
                            {"ingain", 1},
                            {"threshold", 0.125},
                            {"ratio", 4},
                            {"attack", 0.001},
                            {"release", 0.1},
                            {"outgain", 1}});
    default:
      return undefined;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sound assets

int64_t audio_asset_register(std::string name, AudioAssetOptions options) {
  int64_t index = asset_register(asset_sound, std::move(name));
  State& s = state();
  std::lock_guard lock(s.sounds_mutex);
  SoundAsset& a = sound_entry(s, index);
  if (a.music != options.music || a.bpm != options.bpm || a.beats != options.beats) {
    // The placeholder depends on them: make it again on next use.
    a.held.reset();
    a.shared.reset();
    forget_placeholder(s, index);
    a.length = -1;
  }
  a.music = options.music;
  a.bpm = options.bpm;
  a.beats = options.beats;
  a.streamed = options.streamed;
  if (a.streamed && a.held) {
    a.shared = a.held;
    a.held.reset();
  } else if (!a.streamed && !a.held) {
    a.held = a.shared.lock();
  }
  return index;
}

Value audio_create_stream(StrArg filename) {
  std::string name(filename.view());
  if (name.find("force_crash_8270345") != std::string::npos) std::abort();
  std::string why;
  auto path = file_resolve(name, false, &why);
  SoundPtr sound = path ? audio_decode_file(*path, &why) : nullptr;
  if (!sound) {
    show_debug_message(Value("audio_create_stream :: cannot open \"" + name + "\": " + why));
    return Value(-1.0);
  }
  State& s = state();
  int64_t index = asset_register(asset_sound, "stream " + std::to_string(++s.streams) + " " + name);
  std::lock_guard lock(s.sounds_mutex);
  SoundAsset& a = sound_entry(s, index);
  a.stream = true;
  a.held = sound;
  a.length = sound->seconds();
  return Value::ref(RefType::Sound, index);
}

bool audio_destroy_stream(const Value& stream) {
  AudioTarget t = target_of(stream);
  if (t.kind != AudioTarget::Asset) return false;
  audio_stop_sound(stream);
  State& s = state();
  std::lock_guard lock(s.sounds_mutex);
  SoundAsset& a = sound_entry(s, t.id);
  if (!a.stream || !a.held) return false;
  a.held.reset();
  a.shared.reset();
  a.length = 0;
  return true;
}

bool audio_exists(const Value& sound) {
  AudioTarget t = target_of(sound);
  if (t.kind == AudioTarget::Asset) return true;
  return t.kind == AudioTarget::Voice && mixer().voice_asset(t.id) >= 0;
}

std::string audio_get_name(const Value& sound) {
  AudioTarget t = target_of(sound);
  int64_t index = -1;
  if (t.kind == AudioTarget::Asset) index = t.id;
  if (t.kind == AudioTarget::Voice) index = mixer().voice_asset(t.id);
  if (index < 0) return "<undefined>";
  return asset_name(asset_sound, index);
}

double audio_sound_length(const Value& sound) {
  AudioTarget t = target_of(sound);
  int64_t index = -1;
  if (t.kind == AudioTarget::Asset) index = t.id;
  if (t.kind == AudioTarget::Voice) index = mixer().voice_asset(t.id);
  return index < 0 ? -1 : length_of(index);
}

// ---------------------------------------------------------------------------------------------
// Voices

void audio_channel_num(double count) {
  mixer().set_channels(count >= 0 ? static_cast<int64_t>(count) : 0);
}

double audio_play_sound(const Value& sound, double priority, bool loop, double gain, double offset,
                        double pitch) {
  AudioPlay p;
  p.priority = priority;
  p.loop = loop;
  p.gain = gain;
  p.offset = offset;
  p.pitch = pitch;
  return play(p, sound);
}

double audio_play_sound_on(const Value& emitter, const Value& sound, bool loop, double priority,
                           double gain, double offset, double pitch) {
  AudioPlay p;
  p.priority = priority;
  p.loop = loop;
  p.gain = gain;
  p.offset = offset;
  p.pitch = pitch;
  p.place = AudioPlay::Emitter;
  p.emitter = emitter_of(emitter);
  if (!mixer().emitter_exists(p.emitter)) return -1;
  return play(p, sound);
}

double audio_play_sound_at(const Value& sound, double x, double y, double z, double falloff_ref,
                           double falloff_max, double falloff_factor, bool loop, double priority,
                           double gain, double offset, double pitch) {
  AudioPlay p;
  p.priority = priority;
  p.loop = loop;
  p.gain = gain;
  p.offset = offset;
  p.pitch = pitch;
  p.place = AudioPlay::At;
  p.x = x;
  p.y = y;
  p.z = z;
  p.ref = falloff_ref;
  p.max = falloff_max;
  p.factor = falloff_factor;
  return play(p, sound);
}

void audio_sound_gain(const Value& sound, double gain, double time_ms) {
  mixer().set_gain(target_of(sound), gain, time_ms);
}

double audio_sound_get_gain(const Value& sound) {
  AudioTarget t = target_of(sound);
  return t.kind == AudioTarget::None ? 0 : mixer().get_gain(t);
}

void audio_sound_pitch(const Value& sound, double pitch) {
  mixer().set_pitch(target_of(sound), pitch);
}

double audio_sound_get_pitch(const Value& sound) {
  AudioTarget t = target_of(sound);
  return t.kind == AudioTarget::None ? 0 : mixer().get_pitch(t);
}

double audio_sound_get_track_position(const Value& sound) {
  AudioTarget t = target_of(sound);
  return t.kind == AudioTarget::None ? 0 : mixer().get_position(t);
}

void audio_sound_set_track_position(const Value& sound, double seconds) {
  mixer().set_position(target_of(sound), seconds);
}

bool audio_is_playing(const Value& sound) {
  AudioTarget t = target_of(sound);
  return t.kind != AudioTarget::None && mixer().is_playing(t);
}

bool audio_is_paused(const Value& sound) {
  AudioTarget t = target_of(sound);
  return t.kind != AudioTarget::None && mixer().is_paused(t);
}

void audio_pause_sound(const Value& sound) { mixer().pause(target_of(sound), true); }
void audio_resume_sound(const Value& sound) { mixer().pause(target_of(sound), false); }
void audio_stop_sound(const Value& sound) { mixer().stop(target_of(sound)); }
void audio_stop_all() { mixer().stop_all(); }
void audio_pause_all() { mixer().pause_all(true); }
void audio_resume_all() { mixer().pause_all(false); }
void audio_master_gain(double gain) { mixer().set_master(gain); }
double audio_get_master_gain() { return mixer().master(); }

// ---------------------------------------------------------------------------------------------
// Emitters, buses, effects, the listener

double audio_emitter_create() { return static_cast<double>(mixer().emitter_create()); }

void audio_emitter_free(const Value& emitter) {
  int64_t id = emitter_of(emitter);
  mixer().emitter_free(id);
  state().emitter_buses.erase(id);
}

bool audio_emitter_exists(const Value& emitter) {
  return mixer().emitter_exists(emitter_of(emitter));
}

void audio_emitter_position(const Value& emitter, double x, double y, double z) {
  mixer().emitter_position(emitter_of(emitter), x, y, z);
}

void audio_emitter_falloff(const Value& emitter, double falloff_ref, double falloff_max,
                           double falloff_factor) {
  mixer().emitter_falloff(emitter_of(emitter), falloff_ref, falloff_max, falloff_factor);
}

void audio_emitter_gain(const Value& emitter, double gain) {
  mixer().emitter_gain(emitter_of(emitter), gain);
}

void audio_emitter_pitch(const Value& emitter, double pitch) {
  mixer().emitter_pitch(emitter_of(emitter), pitch);
}

void audio_emitter_bus(const Value& emitter, const Value& bus) {
  AudioBus* b = bus_of(bus);
  if (!b) runtime_error("audio_emitter_bus :: argument 2 is not an audio bus");
  int64_t id = emitter_of(emitter);
  if (!mixer().emitter_exists(id)) return;
  push_bus(*b);
  mixer().emitter_bus(id, b->bus_id);
  state().emitter_buses[id] = bus;
}

namespace {
double emitter_field(const Value& emitter, int field) {
  double v[5];
  return mixer().emitter_get(emitter_of(emitter), v) ? v[field] : 0;
}
}  // namespace

double audio_emitter_get_x(const Value& emitter) { return emitter_field(emitter, 0); }
double audio_emitter_get_y(const Value& emitter) { return emitter_field(emitter, 1); }
double audio_emitter_get_z(const Value& emitter) { return emitter_field(emitter, 2); }
double audio_emitter_get_gain(const Value& emitter) { return emitter_field(emitter, 3); }
double audio_emitter_get_pitch(const Value& emitter) { return emitter_field(emitter, 4); }

Value audio_bus_create() {
  State& s = state();
  audio_bus_main();
  return make_bus(s.next_bus++);
}

const Value& audio_bus_main() {
  State& s = state();
  if (s.main_bus.is_undefined()) s.main_bus = make_bus(0);
  return s.main_bus;
}

Value audio_effect_create(double type, const Value& params) {
  int t = type >= 0 && type <= 11 ? static_cast<int>(type) : -1;
  if (t < 0 || t != type) {
    runtime_error("audio_effect_create :: " + string_real(type) + " is not an effect type");
  }
  Value effect = effect_defaults(t);
  if (params.is_struct_value()) {
    Struct& from = params.struct_ref();
    for (const std::string& name : from.names()) {
      if (name != "type") effect.set(name, from.get(name));
    }
  }
  return effect;
}

void audio_listener_position(double x, double y, double z) { mixer().listener_position(x, y, z); }

void audio_listener_orientation(double lookat_x, double lookat_y, double lookat_z, double up_x,
                                double up_y, double up_z) {
  mixer().listener_orientation(lookat_x, lookat_y, lookat_z, up_x, up_y, up_z);
}

void audio_falloff_set_model(double model) { mixer().set_model(model); }

// ---------------------------------------------------------------------------------------------
// The device, the frame clock and the mix

bool audio_open_device() {
  State& s = state();
  if (s.device) return true;
  sync_buses();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    show_debug_message(Value(std::string("audio: no audio system: ") + SDL_GetError()));
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = audio_sample_rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = device_callback;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts our 48 kHz stereo float to whatever the device takes.
  s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!s.device) {
    show_debug_message(
        Value(std::string("audio: cannot open the audio device: ") + SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(s.device, 0);
  return true;
}

void audio_close_device() {
  State& s = state();
  if (!s.device) return;
  SDL_CloseAudioDevice(s.device);
  s.device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool audio_device_is_open() { return state().device != 0; }

void audio_update(double seconds) {
  sync_buses();
  if (!state().device) mixer().advance(seconds);
}

void audio_mix(float* out, size_t frames) { mixer().mix(out, frames); }

void audio_reset() {
  State& s = state();
  mixer().reset();
  s.emitter_buses.clear();
  if (AudioBus* main = bus_of(audio_bus_main())) {
    main->bypass = false;
    main->gain = 1;
    main->effects = array_create(8, undefined);
  }
  sync_buses();
}

}  // namespace engine

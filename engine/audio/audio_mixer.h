#pragma once
// The mixer behind the audio built-ins: voices, emitters, bus gains, the listener and the
// distance model, mixed into 48 kHz stereo float. Every member function takes the mixer's lock,
// so the device's thread may mix while the main thread starts, changes and stops voices.
//
// A sound is chosen by a Target: one voice by handle, or every voice of an asset. The mixer
// knows assets only by index; their names and samples are the audio layer's (audio.cpp).

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_sound.h"
#include "engine/core/handle.h"

namespace engine {

// A value that moves linearly to a target over a time.
struct AudioFade {
  double value = 1;
  double target = 1;
  double remaining = 0;  // seconds

  void set(double to, double ms);
  // The value after dt seconds more.
  double peek(double dt) const;
  void advance(double dt);
};

struct AudioTarget {
  enum Kind { None, Asset, Voice } kind = None;
  int64_t id = -1;
};

struct AudioPlay {
  int64_t asset = -1;
  SoundPtr sound;
  double priority = 0;
  bool loop = false;
  double gain = 1;
  double offset = 0;  // seconds; 0 for the asset's start position
  double pitch = 1;
  // Where it sounds: plain (at the listener), on an emitter, or at a fixed position.
  enum Place { Plain, Emitter, At } place = Plain;
  int64_t emitter = -1;
  double x = 0, y = 0, z = 0, ref = 0, max = 0, factor = 0;
};

class AudioMixer {
 public:
  AudioMixer();

  // -1 when no voice can be had.
  int64_t play(const AudioPlay& p);
  void set_channels(int64_t n);

  void set_gain(AudioTarget t, double gain, double ms);
  double get_gain(AudioTarget t);
  void set_pitch(AudioTarget t, double pitch);
  double get_pitch(AudioTarget t);
  double get_position(AudioTarget t);
  void set_position(AudioTarget t, double seconds);
  bool is_playing(AudioTarget t);
  bool is_paused(AudioTarget t);
  void pause(AudioTarget t, bool paused);
  void stop(AudioTarget t);
  void pause_all(bool paused);
  void stop_all();
  // The asset a live voice plays, or -1.
  int64_t voice_asset(int64_t handle);

  void set_master(double gain);
  double master();

  int64_t emitter_create();
  // Stops the emitter's voices.
  void emitter_free(int64_t id);
  bool emitter_exists(int64_t id);
  void emitter_position(int64_t id, double x, double y, double z);
  void emitter_falloff(int64_t id, double ref, double max, double factor);
  void emitter_gain(int64_t id, double gain);
  void emitter_pitch(int64_t id, double pitch);
  void emitter_bus(int64_t id, int64_t bus);
  // x, y, z, gain, pitch of an emitter; false when there is none.
  bool emitter_get(int64_t id, double out[5]);

  // Bus 0 is the main bus.
  void set_bus(int64_t bus, double gain, bool bypass);

  void listener_position(double x, double y, double z);
  void listener_orientation(double ax, double ay, double az, double ux, double uy, double uz);
  void set_model(double model);

  // Mixes frames into out (two floats a frame, clamped to [-1, 1]) and advances the voices.
  void mix(float* out, size_t frames);
  // Advances the voices by a time without producing samples.
  void advance(double seconds);
  void reset();

 private:
  struct Voice {
    int64_t handle;
    int64_t asset;
    SoundPtr sound;
    double pos;  // frames into the sound
    bool loop;
    double priority;
    uint64_t order;
    AudioFade gain;
    double pitch;
    bool paused = false;
    AudioPlay::Place place;
    int64_t emitter;
    double x, y, z, ref, max, factor;
    bool mixed = false;  // last_l and last_r hold the gains the last block ended on
    float last_l = 0, last_r = 0;
    bool ended = false;
  };
  struct Emitter {
    double x = 0, y = 0, z = 0;
    double ref = 100, max = 100000, factor = 1;
    double gain = 1, pitch = 1;
    int64_t bus = 0;
  };
  struct Bus {
    double gain = 1;
    bool bypass = false;
  };
  struct Asset {
    AudioFade gain;
    double pitch = 1;
    double start = 0;  // seconds
  };

  void reset_locked();
  Asset& asset(int64_t index);
  Voice* find(int64_t handle);
  template <class F>
  void each(AudioTarget t, F&& f);
  // Stops the lowest-priority voice (the oldest among equals) if its priority is at most
  // priority; false when none may go.
  bool steal(double priority, bool any);
  double bus_gain(int64_t bus) const;
  double effective_pitch(const Voice& v);
  // Gain and pan of a voice apart from its own and its asset's gains.
  void placement(const Voice& v, double& left, double& right);
  void render(Voice& v, float* out, size_t frames, float l0, float r0, float l1, float r1,
              double step);
  void remove_ended();

  std::mutex mutex_;
  std::vector<Voice> voices_;
  size_t channels_;
  int64_t next_handle_;
  uint64_t next_order_ = 0;
  HandleRegistry<Emitter> emitters_;
  std::unordered_map<int64_t, Bus> buses_;
  std::vector<Asset> assets_;
  double master_ = 1;
  double model_ = 0;
  double lx_ = 0, ly_ = 0, lz_ = 0;
  double right_x_ = -1, right_y_ = 0, right_z_ = 0;  // look-at x up, normalised
};

}  // namespace engine

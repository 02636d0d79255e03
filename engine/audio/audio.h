#pragma once
// Audio: sound assets, voices, emitters, buses, the listener and distance falloff.
//
// The engine mixes every voice itself into 48 kHz stereo float. In a window the SDL audio
// device pulls the mix from its own thread (audio_open_device); headless and in tests no device
// is opened and the frame loop advances the voices with audio_update, so that audio_is_playing
// and track positions behave the same. audio_mix gives the mixed samples to whoever asks.
//
// Sounds are addressed three ways: a sound asset (its reference, or its index as a number), a
// voice handle (a number from audio_voice_first up, never reused) that one audio_play_sound_*
// call returned, and an emitter (a number of its own range, given by audio_emitter_create).
// The per-sound operations take an asset or a voice: given an asset they act on the asset itself
// (its gain and pitch multiply those of all its voices) or on every voice of it.
//
// Each sound asset is a placeholder synthesised from its name (a short soft tone, or a calm
// loop for music) unless a file of the same name is found under the included files' "sounds/"
// folder: "<name>.wav" or "<name>.ogg". The sound is decoded on first use and kept.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/value.h"

namespace engine {

inline constexpr int audio_sample_rate = 48000;
// The first voice handle. Asset indices stay below it.
inline constexpr double audio_voice_first = 100000;
// The number of voices at start-up.
inline constexpr double audio_default_channels = 128;

// Distance models (audio_falloff_set_model). The gain of a positional voice at distance d from
// the listener, with reference distance ref, maximum distance max and factor f:
//   none                        1
//   inverse_distance            ref / (ref + f (d - ref))
//   linear_distance             1 - f (min(d, max) - ref) / (max - ref)
//   exponent_distance           (d / ref) ^ -f
// The _clamped forms first clamp d to [ref, max]; the _scaled forms also clamp and then multiply
// by ((max - d) / (max - ref)) ^ (d / max), which reaches 0 at the maximum distance. Gains are
// kept within [0, 1].
inline constexpr double audio_falloff_none = 0;
inline constexpr double audio_falloff_inverse_distance = 1;
inline constexpr double audio_falloff_inverse_distance_clamped = 2;
inline constexpr double audio_falloff_linear_distance = 3;
inline constexpr double audio_falloff_linear_distance_clamped = 4;
inline constexpr double audio_falloff_exponent_distance = 5;
inline constexpr double audio_falloff_exponent_distance_clamped = 6;
inline constexpr double audio_falloff_inverse_distance_scaled = 7;
inline constexpr double audio_falloff_exponent_distance_scaled = 8;

// The gain a distance model gives (the formulas above).
double audio_falloff_gain(double model, double distance, double ref, double max, double factor);

// ---------------------------------------------------------------------------------------------
// Sound assets

struct AudioAssetOptions {
  // Music: the placeholder is a calm loop of several seconds. Names starting "mus_" are music
  // whatever the options say.
  bool music = false;
  // Streamed: the decoded samples are dropped when no voice plays them any more, and decoded
  // again on the next use (long tracks do not stay in memory).
  bool streamed = false;
  // Music placeholders: a loop of `beats` beats at `bpm` beats a minute (0: from the name), so
  // that tracks meant to play in step can be given one length.
  double bpm = 0;
  int beats = 0;
};

// Registers a sound asset (asset_register with the sound kind) and gives its index; a name
// already registered keeps its index and takes the new options.
int64_t audio_asset_register(std::string name, AudioAssetOptions options = {});

// A sound made from an Ogg or WAV file (a name in the save area or the included files), as a
// sound asset reference; -1 when the file cannot be read or decoded. A name that contains
// "force_crash_8270345" is the engine's crash test: the process ends at once.
Value audio_create_stream(StrArg filename);
// Frees a stream's samples; its index is never given to another sound. False for a sound that
// is no stream.
bool audio_destroy_stream(const Value& stream);

// True for a sound asset that exists, and for a voice that is still playing (or paused).
bool audio_exists(const Value& sound);
// The asset's name (a voice's asset's name); "<undefined>" for anything else.
std::string audio_get_name(const Value& sound);
// The length in seconds of an asset, or of a voice's asset; -1 for anything else.
double audio_sound_length(const Value& sound);

// ---------------------------------------------------------------------------------------------
// Voices

// Sets the number of voices that may sound at once (at least 0). Fewer than are sounding stops
// the lowest-priority, oldest voices.
void audio_channel_num(double count);

// Starts a voice of a sound asset and gives its handle, or -1 (not a sound asset, or every voice
// busy with higher-priority sounds). When every voice is busy, the voice of the lowest priority
// (the oldest among equals) is stopped for the new one if its priority is at most the new
// sound's. gain is the voice's own gain, offset the start in seconds (0: the asset's start
// position), pitch the voice's playback rate.
double audio_play_sound(const Value& sound, double priority, bool loop, double gain = 1,
                        double offset = 0, double pitch = 1);
// The same on an emitter: the voice takes the emitter's position, falloff, gain, pitch and bus
// for as long as it sounds. -1 for an emitter that does not exist.
double audio_play_sound_on(const Value& emitter, const Value& sound, bool loop, double priority,
                           double gain = 1, double offset = 0, double pitch = 1);
// The same at a fixed position with its own falloff.
double audio_play_sound_at(const Value& sound, double x, double y, double z, double falloff_ref,
                           double falloff_max, double falloff_factor, bool loop, double priority,
                           double gain = 1, double offset = 0, double pitch = 1);

// Gain of a voice, or of an asset (multiplying all its voices), moved linearly from its current
// value to gain (at least 0) over time_ms milliseconds; 0 sets it at once.
void audio_sound_gain(const Value& sound, double gain, double time_ms);
// The current gain (mid-fade, the value reached so far); 0 for anything else.
double audio_sound_get_gain(const Value& sound);
// Pitch of a voice, or of an asset (multiplying all its voices), kept within [1/256, 256].
void audio_sound_pitch(const Value& sound, double pitch);
double audio_sound_get_pitch(const Value& sound);
// A voice's position in its sound, in seconds. Of an asset: the start position of its future
// voices (those started with offset 0). 0 for anything else.
double audio_sound_get_track_position(const Value& sound);
void audio_sound_set_track_position(const Value& sound, double seconds);

// True while the voice, or any voice of the asset, sounds or is paused.
bool audio_is_playing(const Value& sound);
// True while the voice, or any voice of the asset, is paused.
bool audio_is_paused(const Value& sound);
void audio_pause_sound(const Value& sound);
void audio_resume_sound(const Value& sound);
// Stops the voice, or every voice of the asset.
void audio_stop_sound(const Value& sound);
void audio_stop_all();
void audio_pause_all();
void audio_resume_all();
// The gain of the whole mix.
void audio_master_gain(double gain);
double audio_get_master_gain();

// ---------------------------------------------------------------------------------------------
// Emitters, buses, effects, the listener

// A new emitter at (0, 0, 0) with gain 1, pitch 1, falloff reference 100, maximum 100000,
// factor 1, on the main bus. Emitter numbers are never reused.
double audio_emitter_create();
// Frees the emitter and stops the voices playing on it; nothing for an emitter that is gone.
void audio_emitter_free(const Value& emitter);
bool audio_emitter_exists(const Value& emitter);
void audio_emitter_position(const Value& emitter, double x, double y, double z);
void audio_emitter_falloff(const Value& emitter, double falloff_ref, double falloff_max,
                           double falloff_factor);
void audio_emitter_gain(const Value& emitter, double gain);
void audio_emitter_pitch(const Value& emitter, double pitch);
// Routes the emitter to a bus (a struct from audio_bus_create or audio_bus_main). Any other value
// raises the engine's error.
void audio_emitter_bus(const Value& emitter, const Value& bus);
double audio_emitter_get_gain(const Value& emitter);
double audio_emitter_get_pitch(const Value& emitter);
double audio_emitter_get_x(const Value& emitter);
double audio_emitter_get_y(const Value& emitter);
double audio_emitter_get_z(const Value& emitter);

// A new bus: a struct with "bypass" (false), "gain" (1) and "effects" (an array of 8 slots, all
// undefined). Its gain multiplies every emitter routed to it, and then the main bus's gain
// applies to everything; with bypass true a bus passes its input on at gain 1. The mixer reads
// the fields the game writes at the next audio_update (and when an emitter is routed). Effects
// placed in the slots are kept as the game leaves them; the mixer applies no effect processing.
Value audio_bus_create();
// The main bus, through which all sound goes.
const Value& audio_bus_main();

// Effect types for audio_effect_create.
namespace AudioEffectType {
inline constexpr double Reverb1 = 0;
inline constexpr double Delay = 1;
inline constexpr double Bitcrusher = 2;
inline constexpr double LPF2 = 3;
inline constexpr double HPF2 = 4;
inline constexpr double Gain = 5;
inline constexpr double Tremolo = 6;
inline constexpr double PeakEQ = 7;
inline constexpr double HiShelf = 8;
inline constexpr double LoShelf = 9;
inline constexpr double EQ = 10;
inline constexpr double Compressor = 11;
}  // namespace AudioEffectType

// A new effect record: a struct with "type", "bypass" (false) and the parameters of its type at
// their defaults, then the fields of params (a struct, or undefined) copied over them. An unknown
// type raises the engine's error. Effects are records only: nothing processes them.
Value audio_effect_create(double type, const Value& params = undefined);

// The listener's position and orientation (look-at and up vectors). Panning puts a sound to the
// right when it lies along look-at x up. At start-up the listener is at (0, 0, 0) looking along
// (0, 0, 1) with up (0, 1, 0).
void audio_listener_position(double x, double y, double z);
void audio_listener_orientation(double lookat_x, double lookat_y, double lookat_z, double up_x,
                                double up_y, double up_z);
// The distance model of every positional voice (audio_falloff_none at start-up).
void audio_falloff_set_model(double model);

// ---------------------------------------------------------------------------------------------
// The device, the frame clock and the mix

// Opens the SDL audio device (48 kHz stereo float) and starts pulling the mix from it; true when
// it is open. Without a device nothing changes: the frame clock keeps advancing the voices.
bool audio_open_device();
void audio_close_device();
bool audio_device_is_open();
// Called by the frame loop every frame with the frame's time. Picks up bus gains changed by the
// game; with no device open it also advances every voice, fade and track position.
void audio_update(double seconds);
// Mixes the next frames into out (frames * 2 floats, left and right, each within [-1, 1]) and
// advances the voices by that much. The device's callback uses it; so can a test.
void audio_mix(float* out, size_t frames);
// Back to the start-up state: no voices, no emitters, default listener, model, master gain and
// voice count, asset gains and pitches at 1 (tests). Decoded sounds stay cached.
void audio_reset();

}  // namespace engine

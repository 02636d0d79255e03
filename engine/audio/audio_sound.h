#pragma once
// Decoded sound data, the placeholder synthesiser and the file decoders of the audio layer.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Samples at the mixer's rate (48 kHz), interleaved when there are two channels. Never changed
// once made, so voices on the device's thread can read it while the main thread holds it too.
struct SoundData {
  std::vector<float> samples;
  int channels = 1;  // 1 or 2
  size_t frames = 0;
  double seconds() const;
};
using SoundPtr = std::shared_ptr<const SoundData>;

// The placeholder of a sound name: the same name always gives the same sound. A sound effect is
// one soft tone of 0.1 to 0.6 seconds whose pitch, glide, timbre and length come from the name;
// music is a calm loop (a melody over a drone) that repeats without a seam: sixteen beats at a
// tempo from the name, or `beats` beats at `bpm` beats a minute when both are given, so that
// tracks of one tempo and beat count have exactly the same length.
SoundPtr audio_synthesise(std::string_view name, bool music, double bpm = 0, int beats = 0);

// Decodes a WAV (through SDL) or Ogg Vorbis file (through libvorbisfile), chosen by the name's
// extension, to 48 kHz float with one or two channels. nullptr on failure, with the reason in
// *error.
SoundPtr audio_decode_file(const std::string& path, std::string* error);

}  // namespace engine

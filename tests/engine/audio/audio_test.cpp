/*
 * Exercises the audio engine without a sound card, by mixing into memory and comparing samples
 * with numbers worked out by hand. The fixture gives a test its own included area on disk, writes
 * constant-level WAV files there, and resets the engine before and after. Time moves in two ways,
 * through audio_update() by seconds or through audio_mix() by output frames, and both advance the
 * same voices, so a test has to count what it spends on either. Changes to a running voice's gain
 * ramp in, which is why many checks mix a block before reading. Opening a device hands the
 * advancing of voices to that device until it is closed.
 */
#include "engine/audio/audio.h"
#include "engine/world/game.h"
#include "engine/world/room.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/audio/audio_sound.h"
#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// One step of a 60 Hz frame clock: 30 steps make 0.5 s, the default length of the test sounds.
constexpr double kFrame = 1.0 / 60;
// A centred positional voice reaches each side at 0.70711 of its gain, so a 0.5 sample reads
// 0.35355 on both, and the squares still add up to 0.25.
const double kCentre = std::sqrt(0.5);  // equal-power pan in the middle

// Low byte first, as WAV requires; shifting instead of copying memory makes the result independent
// of the host's byte order. 0x1234 is written as 34 12.
void put16(std::ofstream& out, uint16_t v) {
  char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
// The low half goes first, so that the four bytes come out little-endian as well.
void put32(std::ofstream& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xffff));
  put16(out, static_cast<uint16_t>(v >> 16));
}

// A 16-bit PCM WAV file; samples interleaved.
void write_wav(const fs::path& path, int rate, int channels, const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  // Two bytes per sample. The vector already holds the samples of both channels, so the channel
  // count must not be multiplied in again.
  uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 8 + 16 for the format chunk and
  // 8 for the data chunk's header make 36, plus the samples.
  put32(out, 36 + data);
  // Two four-byte ids in one write; the space after "fmt" belongs to the id.
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);
  put16(out, static_cast<uint16_t>(channels));
  put32(out, static_cast<uint32_t>(rate));
  // Bytes per second, then bytes per frame: 48 kHz mono gives 96000 and 2, stereo 192000 and 4. A
  // change of sample width has to change both, the 16 below and the data size.
  put32(out, static_cast<uint32_t>(rate * channels * 2));
  put16(out, static_cast<uint16_t>(channels * 2));
  put16(out, 16);
  out.write("data", 4);
  put32(out, data);
  for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
}

// A mono Ogg Vorbis file of a sine.
void write_ogg(const fs::path& path, int rate, size_t frames, double freq) {
  std::ofstream out(path, std::ios::binary);
  vorbis_info vi;
  vorbis_info_init(&vi);
  // A failing ASSERT returns from this helper alone, which therefore has to be void; the calling
  // test carries on.
  ASSERT_EQ(vorbis_encode_init_vbr(&vi, 1, rate, 0.4f), 0);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The serial number tells streams in one file apart; with a single stream its value does not
  // matter.
  ogg_stream_init(&os, 7);
  ogg_packet header, comments, codes;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
  // A Vorbis stream starts with these three packets in this order. They are flushed to pages
  // before any audio goes in, because audio has to begin on a page of its own.
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codes);
  ogg_page page;
  auto write_page = [&] {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  };
  while (ogg_stream_flush(&os, &page)) write_page();
  // Asks for room for the whole signal at once, so the sine can be filled in and submitted in one
  // go.
  float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(frames));
  for (size_t i = 0; i < frames; ++i) {
    // The peak of 0.5 is what the decoding test later looks for in the mix.
    buf[0][i] = static_cast<float>(0.5 * std::sin(2 * M_PI * freq * static_cast<double>(i) / rate));
  }
  vorbis_analysis_wrote(&vd, static_cast<int>(frames));
  // Zero frames mark the end of the signal. Without this the encoder would hold back the tail and
  // the last packet would not carry the end position, which the length checks depend on.
  vorbis_analysis_wrote(&vd, 0);
  while (vorbis_analysis_blockout(&vd, &vb) == 1) {
    vorbis_analysis(&vb, nullptr);
    vorbis_bitrate_addblock(&vb);
    ogg_packet op;
    while (vorbis_bitrate_flushpacket(&vd, &op)) {
      ogg_stream_packetin(&os, &op);
      while (ogg_stream_pageout(&os, &page)) write_page();
    }
  }
  while (ogg_stream_flush(&os, &page)) write_page();
  // Torn down in the reverse order of setup, since the block refers to the encoder state and that
  // state to the info. Pages and packets point into memory of the libraries and are not freed
  // here.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
}

// Gives a test an engine without voices and an empty directory as its included area. A sound thus
// gets its placeholder unless the test has written a file for it.
class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Process id and test name keep parallel runs and neighbouring tests out of each other's
    // directories.
    root_ =
        fs::temp_directory_path() / ("skirmada-audio-" + std::to_string(::getpid()) + "-" + name_);
    // Clears what an earlier run may have left under the same name, so stale files cannot replace
    // a placeholder.
    fs::remove_all(root_);
    fs::create_directories(root_ / "sounds");
    file_set_included_area(root_.string());
    audio_reset();
  }
  // The sink is dropped here because a test may have installed one that captures its own local
  // vector by reference, and that vector is gone by now.
  void TearDown() override {
    audio_reset();
    set_debug_message_sink(nullptr);
    file_set_included_area("");
    fs::remove_all(root_);
  }

  // A fresh sound asset name for this test.
  std::string fresh(const std::string& tag) { return "sfx_t_" + name_ + "_" + tag; }

  // A sound asset whose samples are one constant value (0.5 s at 48 kHz unless told), as a
  // WAV file replacing its placeholder: gains and pans can be read straight off the mix.
  Value dc(const std::string& tag, double value = 0.5, double seconds = 0.5) {
    // Registered sounds outlive audio_reset(), as tests keep playing the same one after it; hence
    // a name that no other test uses.
    std::string name = fresh(tag);
    auto frames = static_cast<size_t>(std::lround(seconds * audio_sample_rate));
    // 0.5 becomes 16384 and is read back as exactly 0.5. The value has to stay below 1, as 32768
    // does not fit into 16 bits. The file is written before the name is registered, so it is in
    // place whenever the samples are loaded.
    write_wav(root_ / "sounds" / (name + ".wav"), audio_sample_rate, 1,
              std::vector<int16_t>(frames, static_cast<int16_t>(std::lround(value * 32768))));
    return Value::ref(RefType::Sound, audio_asset_register(name));
  }

  // Returns interleaved stereo: frame i is at out[2 * i] on the left and out[2 * i + 1] on the
  // right. Mixing also moves the voices on, by frames / 48000 seconds of output.
  std::vector<float> mix(size_t frames) {
    std::vector<float> out(frames * 2);
    audio_mix(out.data(), frames);
    return out;
  }

  // Gain changes ramp in over one mixing block; this lets them arrive.
  void settle() { mix(256); }

  // Moves voices and fades by n sixtieths of a second. This holds while no device is open; with
  // one, voices follow the device.
  void frames(int n) {
    for (int i = 0; i < n; ++i) audio_update(kFrame);
  }

  std::string name_;
  fs::path root_;
};

}  // namespace

TEST(AudioFalloff, ModelsAtBetweenAndBeyondTheirDistances) {
  struct Case {
    double model, distance, ref, max, factor, gain;
  };
  // Linear takes 1 - factor * (distance - ref) / (max - ref), so 4750 gives 1 - 1750 / 7000 =
  // 0.75. Inverse takes ref / (ref + factor * (distance - ref)), so 200 gives 100 / 200. Exponent
  // takes (distance / ref) to the power -factor. The clamped forms first bring the distance into
  // ref to max, hence 100 / 1000 at 5000 and 100 / 400 at 800; the scaled forms reach 0 at the
  // maximum.
  const Case cases[] = {
      // The game's model: full gain up to the reference distance, linear to 1 - factor at the
      // maximum, constant beyond.
      {audio_falloff_linear_distance_clamped, 0, 3000, 10000, 1, 1},
      {audio_falloff_linear_distance_clamped, 3000, 3000, 10000, 1, 1},
      {audio_falloff_linear_distance_clamped, 4750, 3000, 10000, 1, 0.75},
      {audio_falloff_linear_distance_clamped, 6500, 3000, 10000, 1, 0.5},
      {audio_falloff_linear_distance_clamped, 10000, 3000, 10000, 1, 0},
      {audio_falloff_linear_distance_clamped, 25000, 3000, 10000, 1, 0},
      {audio_falloff_linear_distance_clamped, 6500, 3000, 10000, 0.5, 0.75},
      {audio_falloff_linear_distance_clamped, 25000, 3000, 10000, 0.5, 0.5},
      {audio_falloff_linear_distance_clamped, 50, 100, 100, 1, 1},  // no range to fall over
      {audio_falloff_none, 1e6, 1, 2, 1, 1},
      {audio_falloff_linear_distance, 150, 100, 200, 1, 0.5},
      {audio_falloff_linear_distance, 0, 100, 200, 1, 1},  // above 1 inside: kept at 1
      {audio_falloff_linear_distance, 500, 100, 200, 1, 0},
      {audio_falloff_inverse_distance_clamped, 50, 100, 1000, 1, 1},
      {audio_falloff_inverse_distance_clamped, 200, 100, 1000, 1, 0.5},
      {audio_falloff_inverse_distance_clamped, 5000, 100, 1000, 1, 0.1},
      {audio_falloff_inverse_distance, 400, 100, 1000, 1, 0.25},
      {audio_falloff_exponent_distance_clamped, 200, 100, 400, 1, 0.5},
      {audio_falloff_exponent_distance_clamped, 800, 100, 400, 1, 0.25},
      {audio_falloff_exponent_distance_scaled, 400, 100, 400, 1, 0},
      {audio_falloff_inverse_distance_scaled, 1000, 100, 1000, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(audio_falloff_gain(c.model, c.distance, c.ref, c.max, c.factor), c.gain, 1e-9)
        << "model " << c.model << " at " << c.distance;
  }
}

TEST_F(Audio, PositionalVoicesFallOffWithTheGlobalModel) {
  Value s = dc("dc");
  audio_falloff_set_model(audio_falloff_linear_distance_clamped);
  // Facing +y with +z up, so a sound further along y lies straight ahead and is not panned.
  audio_listener_orientation(0, 1, 0, 0, 0, 1);
  audio_listener_position(500, 200, 0);
  struct Case {
    double distance, gain;
  };
  const Case cases[] = {{0, 1}, {2000, 1}, {3000, 1}, {6500, 0.5}, {10000, 0}, {40000, 0}};
  for (const Case& c : cases) {
    // Removes the previous case's looping voice, which would otherwise add to the sum.
    audio_stop_all();
    // Straight ahead of the listener: both sides alike.
    double v = audio_play_sound_at(s, 500, 200 + c.distance, 0, 3000, 10000, 1, true, 1);
    ASSERT_GE(v, audio_voice_first);
    auto out = mix(64);
    // Read without settling: a new voice starts at its proper gain at once. At 6500 that is 0.5 *
    // 0.5 * 0.70711 = 0.17678.
    EXPECT_NEAR(out[0], 0.5 * c.gain * kCentre, 1e-5) << c.distance;
    // Index 127 is the right side of the last of the 64 frames, so this covers the other channel
    // and the end of the buffer together.
    EXPECT_NEAR(out[127], 0.5 * c.gain * kCentre, 1e-5) << c.distance;
  }

  // On an emitter, the emitter's falloff and position, followed as the emitter moves.
  audio_stop_all();
  // From here the distances come from the emitter: 6500 gives a gain of 0.5, and moving it to 4750
  // gives 0.75 for the voice already playing.
  double e = audio_emitter_create();
  audio_emitter_falloff(e, 3000, 10000, 1);
  audio_emitter_position(e, 500, 200 + 6500, 0);
  audio_play_sound_on(e, s, true, 1);
  EXPECT_NEAR(mix(64)[0], 0.5 * 0.5 * kCentre, 1e-5);
  audio_emitter_position(e, 500, 200 + 4750, 0);
  settle();  // the gain ramps to the new place within a block
  EXPECT_NEAR(mix(64)[0], 0.5 * 0.75 * kCentre, 1e-5);

  // Without a model set, distance changes nothing.
  audio_reset();
  audio_play_sound_at(s, 1e6, 0, 0, 1, 2, 1, true, 1);
  auto out = mix(16);
  // The sum of squares does not depend on the pan, so the check needs no assumption about the
  // listener's orientation after the reset: 0.5 squared is 0.25 wherever the sound lies.
  EXPECT_NEAR(out[0] * out[0] + out[1] * out[1], 0.25, 1e-5);
}

TEST_F(Audio, PanningFollowsTheListener) {
  Value s = dc("dc");
  audio_listener_orientation(0, 1, 0, 0, 0, 1);  // the right is +x
  struct Case {
    double x, y, left, right;
  };
  // The pan p is the part of the direction that points right, from -1 to 1. Left is cos((1 + p) *
  // pi / 4) and right is the sine of the same angle. At (100, 100) p is 0.7071 and the angle
  // 1.3408, giving 0.2280 and 0.9737, halved by the 0.5 sample.
  const Case cases[] = {
      {100, 0, 0, 0.5},
      {-100, 0, 0.5, 0},
      {0, 100, 0.5 * kCentre, 0.5 * kCentre},
      {0, -100, 0.5 * kCentre, 0.5 * kCentre},
      {100, 100, 0.1140072, 0.4868289},
      {0, 0, 0.5 * kCentre, 0.5 * kCentre},  // at the listener: centred
  };
  for (const Case& c : cases) {
    audio_stop_all();
    // Away from the origin, so that panning by absolute position instead of position relative to
    // the listener would fail.
    audio_listener_position(1000, 1000, 0);
    audio_play_sound_at(s, 1000 + c.x, 1000 + c.y, 0, 100, 1000, 1, true, 1);
    auto out = mix(8);
    EXPECT_NEAR(out[0], c.left, 1e-5) << c.x << "," << c.y;
    EXPECT_NEAR(out[1], c.right, 1e-5) << c.x << "," << c.y;
  }
  // Turning the listener upside down swaps the sides.
  audio_stop_all();
  // The right side is forward cross up. With up at -z it points to -x, so the sound at +x moves to
  // the left.
  audio_listener_orientation(0, 1, 0, 0, 0, -1);
  audio_play_sound_at(s, 1100, 1000, 0, 100, 1000, 1, true, 1);
  auto out = mix(8);
  EXPECT_NEAR(out[0], 0.5, 1e-5);
  EXPECT_NEAR(out[1], 0, 1e-5);
  // A plain voice sounds at the listener, on both sides at full gain.
  audio_stop_all();
  audio_play_sound(s, 1, true);
  out = mix(8);
  EXPECT_NEAR(out[0], 0.5, 1e-6);
  EXPECT_NEAR(out[1], 0.5, 1e-6);
}

TEST_F(Audio, LoopingTrackPositionAdvancesWithTheFrameClock) {
  Value s = dc("dc");  // 0.5 s
  struct Case {
    int frames;
    double pitch, position;
  };
  // Position is frames / 60 * pitch, wrapped at 0.5 s. 45 frames give 0.75, which wraps to 0.25;
  // 50 frames at pitch 2 give 1.6667, which wraps to 0.1667; 600 frames are 20 whole loops.
  const Case cases[] = {
      {0, 1, 0}, {15, 1, 0.25}, {45, 1, 0.25}, {20, 0.5, 1 / 6.0}, {50, 2, 1 / 6.0}, {600, 1, 0},
  };
  for (const Case& c : cases) {
    audio_stop_all();
    double v = audio_play_sound(s, 0, true, 1, 0, c.pitch);
    frames(c.frames);
    EXPECT_TRUE(audio_is_playing(v)) << c.frames;
    double pos = audio_sound_get_track_position(v);
    // The small offset lets a position that rounding left just under 0.5 wrap to about 0, instead
    // of missing the expected 0 by a whole loop.
    EXPECT_NEAR(std::fmod(pos + 1e-9, 0.5), c.position, 1e-6) << c.frames << " at " << c.pitch;
  }
}

TEST_F(Audio, OneShotsEndAfterTheirLengthOverThePitch) {
  Value s = dc("dc");  // 0.5 s: 30 frames at pitch 1
  struct Case {
    double voice_pitch, asset_pitch, emitter_pitch;
    int last_frame_playing;
  };
  // The three pitches multiply. A total of 2 uses up 0.5 s in 15 frames, so the voice still plays
  // after 14 and ends on the next; 2 * 0.5 cancels out and ends at 30 as usual.
  const Case cases[] = {
      {1, 1, 1, 29}, {2, 1, 1, 14}, {0.5, 1, 1, 59}, {1, 2, 1, 14}, {1, 1, 2, 14}, {2, 0.5, 1, 29},
  };
  for (const Case& c : cases) {
    audio_reset();
    double e = audio_emitter_create();
    audio_emitter_pitch(e, c.emitter_pitch);
    audio_sound_pitch(s, c.asset_pitch);
    double v = audio_play_sound_on(e, s, false, 0, 1, 0, c.voice_pitch);
    // The length is that of the samples and does not shrink or grow with the pitch.
    EXPECT_DOUBLE_EQ(audio_sound_length(v), 0.5);
    frames(c.last_frame_playing);
    EXPECT_TRUE(audio_is_playing(v)) << c.voice_pitch << c.asset_pitch << c.emitter_pitch;
    EXPECT_TRUE(audio_is_playing(s));
    frames(1);
    EXPECT_FALSE(audio_is_playing(v)) << c.voice_pitch << c.asset_pitch << c.emitter_pitch;
    EXPECT_FALSE(audio_is_playing(s));
    // An ended handle answers like an unknown sound, not with the last known values.
    EXPECT_EQ(audio_sound_length(v), -1);
    EXPECT_EQ(audio_get_name(v), "<undefined>");
  }

  // Mixing advances voices the same way: 0.5 s at pitch 2 is 12000 frames of output.
  audio_reset();
  double v = audio_play_sound(s, 0, false, 1, 0, 2);
  // 11776 frames stop 224 short of the end. The 12000 also relies on the reset above putting the
  // asset's pitch back to 1, as the last case left it at 0.5.
  auto out = mix(11776);
  EXPECT_TRUE(audio_is_playing(v));
  EXPECT_NEAR(out[2 * 11775], 0.5, 1e-6);
  out = mix(512);
  EXPECT_FALSE(audio_is_playing(v));
  // Frame 300 of the second mix is output frame 12076, past the end at 12000, and has to be
  // exactly silent.
  EXPECT_EQ(out[2 * 300], 0);
}

TEST_F(Audio, GainFadesReachTheirTargetAndStay) {
  Value s = dc("dc");
  struct Case {
    double from, to, ms;
    int frames;
    double gain;
  };
  // Gain moves linearly: 15 frames are 250 of 500 ms, halfway from 0.2 to 1, so 0.6. A fade of 0
  // ms applies without any update, and a target of 2 is not cut to 1.
  const Case cases[] = {
      {1, 0, 1000, 30, 0.5},  {1, 0, 1000, 60, 0},   {1, 0, 1000, 240, 0},
      {0.2, 1, 500, 15, 0.6}, {1, 0.25, 0, 0, 0.25}, {0.5, 2, 100, 12, 2},
  };
  for (const Case& c : cases) {
    for (bool on_asset : {false, true}) {
      audio_reset();
      double v = audio_play_sound(s, 0, true, on_asset ? 1 : c.from);
      // The same fade runs once on a voice and once on the asset. In the asset case the voice
      // starts at 1, so the starting value has to come from the asset's own gain.
      Value target = on_asset ? s : Value(v);
      if (on_asset) audio_sound_gain(s, c.from, 0);
      audio_sound_gain(target, c.to, c.ms);
      frames(c.frames);
      EXPECT_NEAR(audio_sound_get_gain(target), c.gain, 1e-9)
          << (on_asset ? "asset " : "voice ") << c.from << "->" << c.to << " after " << c.frames;
    }
  }
  // The mix follows a fade: after it the output sits at the target gain.
  audio_reset();
  double v = audio_play_sound(s, 0, true);
  audio_sound_gain(v, 0.25, 100);
  // 4800 frames are the whole 100 ms. Halfway the gain is (1 + 0.25) / 2 = 0.625; the wider
  // tolerance leaves room for a fade that is applied in blocks.
  auto out = mix(4800);
  EXPECT_NEAR(out[0], 0.5, 0.01);
  EXPECT_NEAR(out[2 * 2400], 0.5 * 0.625, 0.01);
  EXPECT_NEAR(audio_sound_get_gain(v), 0.25, 1e-9);
  EXPECT_NEAR(mix(16)[0], 0.5 * 0.25, 1e-6);
}

TEST_F(Audio, VoicesAreStolenByPriorityThenAge) {
  Value s = dc("dc");
  // The counts and indices below are written for 128 voices, so the test stops if the default
  // changes.
  ASSERT_EQ(audio_default_channels, 128);
  std::vector<double> v;
  // Higher numbers win. Voice 10 is the one low-priority voice, which makes it the first victim
  // although ten others are older.
  for (int i = 0; i < 128; ++i) v.push_back(audio_play_sound(s, i == 10 ? 1 : 5, true));
  std::set<double> handles(v.begin(), v.end());
  EXPECT_EQ(handles.size(), 128u);
  EXPECT_GE(*handles.begin(), audio_voice_first);

  EXPECT_EQ(audio_play_sound(s, 0, true), -1);  // every voice outranks it
  double a = audio_play_sound(s, 1, true);      // an equal priority may take the lowest
  EXPECT_GE(a, audio_voice_first);
  EXPECT_FALSE(audio_is_playing(v[10]));
  double b = audio_play_sound(s, 5, true);  // the lowest is now the newcomer at 1
  EXPECT_FALSE(audio_is_playing(a));
  EXPECT_TRUE(audio_is_playing(b));
  double c = audio_play_sound(s, 5, true);  // all at 5: the oldest goes
  EXPECT_FALSE(audio_is_playing(v[0]));
  EXPECT_TRUE(audio_is_playing(v[1]));
  // Takes the place of v[1], the oldest left at 5. It does not loop, but stays alive below because
  // no time passes in this test.
  double d = audio_play_sound(s, 9, false);
  EXPECT_FALSE(audio_is_playing(v[1]));
  for (int i = 2; i < 128; ++i) {
    if (i != 10) {
      EXPECT_TRUE(audio_is_playing(v[i])) << i;
    }
  }
  EXPECT_TRUE(audio_is_playing(c));
  EXPECT_TRUE(audio_is_playing(d));
  EXPECT_EQ(handles.count(d), 0u);  // handles are never reused

  // Fewer voices: the lowest-priority, oldest ones stop.
  audio_channel_num(2);
  // The 9 survives on priority and c as the youngest of those at 5; b has the same priority but is
  // older than c.
  EXPECT_TRUE(audio_is_playing(d));
  EXPECT_TRUE(audio_is_playing(c));
  EXPECT_FALSE(audio_is_playing(b));
  EXPECT_FALSE(audio_is_playing(v[127]));
  // Both voices left are at 5 or higher, so a newcomer at 4 is refused.
  EXPECT_EQ(audio_play_sound(s, 4, true), -1);
  // With no voices allowed the playing ones stop, and even a high priority gets nothing.
  audio_channel_num(0);
  EXPECT_FALSE(audio_is_playing(s));
  EXPECT_EQ(audio_play_sound(s, 100, true), -1);
}

TEST_F(Audio, AssetGainAndStopApplyToEveryVoiceOfTheAsset) {
  // The different levels let each sum show which voices were heard.
  Value a = dc("a", 0.25);
  Value b = dc("b", 0.125);
  double a1 = audio_play_sound(a, 0, true);
  double a2 = audio_play_sound(a, 0, true, 0.5);
  double b1 = audio_play_sound(b, 0, true);
  // a1 gives 0.25, a2 at half gain 0.125 and b1 0.125. Plain voices are not panned, so no centre
  // factor applies.
  EXPECT_NEAR(mix(8)[0], 0.25 + 0.125 + 0.125, 1e-6);

  audio_sound_gain(a, 0.5, 0);
  settle();
  // Asset and voice gain multiply: a1 falls to 0.125 and a2 to 0.25 * 0.5 * 0.5 = 0.0625, while b1
  // stays as it was.
  EXPECT_NEAR(mix(8)[0], 0.125 + 0.0625 + 0.125, 1e-6);
  EXPECT_DOUBLE_EQ(audio_sound_get_gain(a), 0.5);
  EXPECT_DOUBLE_EQ(audio_sound_get_gain(a1), 1);  // the voice keeps its own gain
  EXPECT_DOUBLE_EQ(audio_sound_get_gain(a2), 0.5);
  EXPECT_DOUBLE_EQ(audio_sound_get_gain(b), 1);

  // A voice started later takes the asset's gain too.
  audio_play_sound(a, 0, true);
  settle();
  EXPECT_NEAR(mix(8)[0], 0.125 + 0.0625 + 0.125 + 0.125, 1e-6);

  audio_pause_sound(a);
  EXPECT_TRUE(audio_is_paused(a1));
  EXPECT_FALSE(audio_is_paused(b1));
  settle();
  // The three voices of the paused asset drop out and b1 alone remains.
  EXPECT_NEAR(mix(8)[0], 0.125, 1e-6);
  audio_resume_sound(a);
  audio_stop_sound(a);
  EXPECT_FALSE(audio_is_playing(a));
  EXPECT_FALSE(audio_is_playing(a1));
  EXPECT_TRUE(audio_is_playing(b1));
  EXPECT_NEAR(mix(8)[0], 0.125, 1e-6);

  // A voice handle stops that voice only.
  double b2 = audio_play_sound(b, 0, true);
  audio_stop_sound(b1);
  EXPECT_FALSE(audio_is_playing(b1));
  EXPECT_TRUE(audio_is_playing(b2));
  EXPECT_TRUE(audio_is_playing(b));

  audio_master_gain(0.5);
  settle();
  // b2 is the one voice left, so 0.125 is halved.
  EXPECT_NEAR(mix(8)[0], 0.0625, 1e-6);
}

TEST_F(Audio, PausedVoicesHoldTheirPlace) {
  Value s = dc("dc");
  double v = audio_play_sound(s, 0, false);
  frames(6);
  audio_pause_sound(v);
  // A full second, twice the length of the sound, so a voice that still moved while paused would
  // have ended.
  frames(60);
  EXPECT_TRUE(audio_is_playing(v));
  EXPECT_TRUE(audio_is_paused(v));
  EXPECT_NEAR(audio_sound_get_track_position(v), 0.1, 1e-9);
  EXPECT_EQ(mix(8)[0], 0);
  audio_resume_sound(v);
  EXPECT_FALSE(audio_is_paused(v));
  frames(6);
  // 0.1 s from before the pause plus 6 frames; neither the pause nor the paused mix added
  // anything.
  EXPECT_NEAR(audio_sound_get_track_position(v), 0.2, 1e-9);

  double w = audio_play_sound(s, 0, true);
  audio_pause_all();
  EXPECT_TRUE(audio_is_paused(v));
  EXPECT_TRUE(audio_is_paused(w));
  frames(60);
  audio_resume_all();
  EXPECT_FALSE(audio_is_paused(s));
  frames(6);
  EXPECT_NEAR(audio_sound_get_track_position(v), 0.3, 1e-9);
  audio_stop_all();
  EXPECT_FALSE(audio_is_playing(v));
  EXPECT_FALSE(audio_is_playing(w));
}

TEST_F(Audio, TrackPositionsOfVoicesAndAssets) {
  Value s = dc("dc");
  double loop = audio_play_sound(s, 0, true);
  audio_sound_set_track_position(loop, 1.2);  // wraps within the loop
  EXPECT_NEAR(audio_sound_get_track_position(loop), 0.2, 1e-9);
  // A negative position becomes 0 and is not wrapped backwards like one past the end.
  audio_sound_set_track_position(loop, -3);
  EXPECT_EQ(audio_sound_get_track_position(loop), 0);

  double once = audio_play_sound(s, 0, false);
  // Leaves 0.1 s, which is 6 frames: still playing after 5, over after the sixth.
  audio_sound_set_track_position(once, 0.4);
  frames(5);
  EXPECT_TRUE(audio_is_playing(once));
  frames(1);
  EXPECT_FALSE(audio_is_playing(once));
  double past = audio_play_sound(s, 0, false);
  audio_sound_set_track_position(past, 9);  // past the end: it ends on the next step
  frames(1);
  EXPECT_FALSE(audio_is_playing(past));

  // An asset's position is where its next voices start; an offset overrides it.
  audio_sound_set_track_position(s, 0.3);
  EXPECT_DOUBLE_EQ(audio_sound_get_track_position(s), 0.3);
  EXPECT_NEAR(audio_sound_get_track_position(audio_play_sound(s, 0, true)), 0.3, 1e-9);
  EXPECT_NEAR(audio_sound_get_track_position(audio_play_sound(s, 0, true, 1, 0.1)), 0.1, 1e-9);
  // An unknown sound has position 0, whereas its length is reported as -1.
  EXPECT_EQ(audio_sound_get_track_position(Value(-5)), 0);
}

TEST_F(Audio, PlaceholdersAreSoftDistinctAndBounded) {
  struct Case {
    std::string name;
    AudioAssetOptions options;
    double min_length, max_length;
  };
  // Music is recognised in two ways, both covered here: by the "mus_" start of a name with default
  // options, and by the option on a name without it.
  const Case cases[] = {
      {"sfx_t_place_click", {}, 0.1, 0.6},
      {"sfx_t_place_impact_club", {}, 0.1, 0.6},
      {"sfx_t_place_ui_hover", {}, 0.1, 0.6},
      {"sfx_t_place_dude_thrown", {}, 0.1, 0.6},
      {"mus_t_place_gameplay", {}, 4, 20},
      {"t_place_theme", {.music = true, .streamed = true}, 4, 20},
  };
  std::set<std::vector<float>> distinct;
  for (const Case& c : cases) {
    audio_reset();
    Value s = Value::ref(RefType::Sound, audio_asset_register(c.name, c.options));
    double length = audio_sound_length(s);
    EXPECT_GE(length, c.min_length) << c.name;
    EXPECT_LE(length, c.max_length) << c.name;
    double v = audio_play_sound(s, 0, false);
    ASSERT_GE(v, audio_voice_first);
    // At most the first half second, or the whole sound when it is shorter, so a short effect is
    // not padded with silence.
    auto out = mix(static_cast<size_t>(std::min(length, 0.5) * audio_sample_rate));
    float peak = 0;
    for (float x : out) {
      ASSERT_TRUE(std::isfinite(x));
      ASSERT_LE(std::fabs(x), 1.0f);
      peak = std::max(peak, std::fabs(x));
    }
    EXPECT_GT(peak, 0.05f) << c.name;               // audible
    EXPECT_LT(peak, 0.4f) << c.name;                // at a moderate level
    EXPECT_LT(std::fabs(out[0]), 0.01f) << c.name;  // a soft attack, no click
    // Compares the first 4800 floats, 2400 stereo frames or 50 ms, so sounds of different lengths
    // can share one set. Two equal beginnings would merge and make the count below fall short.
    distinct.insert(std::vector<float>(out.begin(), out.begin() + 4800));
  }
  EXPECT_EQ(distinct.size(), std::size(cases));

  // The same name always gives the same sound; an effect ends at silence; music loops without
  // a seam.
  auto a = audio_synthesise("sfx_t_place_click", false);
  auto b = audio_synthesise("sfx_t_place_click", false);
  EXPECT_EQ(a->samples, b->samples);
  EXPECT_LT(std::fabs(a->samples.back()), 0.005f);
  auto m = audio_synthesise("mus_t_place_gameplay", true);
  // The last sample leads straight into the first on a loop; a larger step between them would be
  // heard as a click.
  EXPECT_LT(std::fabs(m->samples.back() - m->samples.front()), 0.02f);
}

TEST_F(Audio, StreamsComeFromFilesAndGoWhenDestroyed) {
  fs::create_directories(root_ / "music");
  write_ogg(root_ / "music" / "theme.ogg", 48000, 24000, 440);
  Value stream = audio_create_stream("music/theme.ogg");
  ASSERT_TRUE(stream.is_ref());
  EXPECT_NEAR(audio_sound_length(stream), 0.5, 0.001);
  double voice = audio_play_sound(stream, 0, false);
  EXPECT_TRUE(audio_is_playing(voice));
  EXPECT_TRUE(audio_destroy_stream(stream));
  // Destroying a stream takes its playing voices with it.
  EXPECT_FALSE(audio_is_playing(voice));
  EXPECT_FALSE(audio_destroy_stream(stream));
  // A destroyed stream reports length 0, unlike an unknown sound, which reports -1.
  EXPECT_EQ(audio_sound_length(stream), 0);

  // Swallows debug messages from the calls below that are meant to fail.
  set_debug_message_sink([](const std::string&) {});
  EXPECT_EQ(audio_create_stream("music/missing.ogg"), Value(-1));
  EXPECT_EQ(audio_create_stream("../outside.ogg"), Value(-1));
  // A registered sound asset is not a stream and cannot be destroyed as one.
  EXPECT_FALSE(audio_destroy_stream(dc("plain")));
}

TEST(AudioDeathTest, TheCrashTestStreamEndsTheProcess) {
  // The call runs in a child process, so its death does not end the test run.
  EXPECT_DEATH(audio_create_stream("force_crash_8270345.ogg"), "");
}

TEST_F(Audio, WavFilesReplaceThePlaceholder) {
  std::string name = fresh("wav");
  std::string other = fresh("placeholder");
  // 0.5 s at 22.05 kHz, converted to 48 kHz on load.
  write_wav(root_ / "sounds" / (name + ".wav"), 22050, 1, std::vector<int16_t>(11025, 16384));
  Value s = Value::ref(RefType::Sound, audio_asset_register(name));
  Value p = Value::ref(RefType::Sound, audio_asset_register(other));
  EXPECT_NEAR(audio_sound_length(s), 0.5, 0.001);
  // Guards against the file being ignored: both names are effects, but the placeholder's length
  // differs from the file's 0.5 s.
  EXPECT_NE(audio_sound_length(s), audio_sound_length(p));
  audio_play_sound(s, 0, true);
  auto out = mix(4800);
  // Read in the middle of the mix, away from the sound's start, with a tolerance for the
  // conversion between rates.
  EXPECT_NEAR(out[2 * 2400], 0.5, 0.01);
  EXPECT_NEAR(out[2 * 2400 + 1], 0.5, 0.01);

  // Two channels keep their sides.
  std::string stereo = fresh("stereo");
  std::vector<int16_t> lr;
  // 4800 frames, 0.1 s, at 0.5 on the left and -0.25 on the right; the opposite signs would expose
  // swapped or merged channels.
  for (int i = 0; i < 4800; ++i) lr.insert(lr.end(), {16384, -8192});
  write_wav(root_ / "sounds" / (stereo + ".wav"), audio_sample_rate, 2, lr);
  audio_stop_all();
  Value st = Value::ref(RefType::Sound, audio_asset_register(stereo));
  EXPECT_NEAR(audio_sound_length(st), 0.1, 1e-9);
  audio_play_sound(st, 0, true);
  out = mix(8);
  EXPECT_NEAR(out[0], 0.5, 1e-6);
  EXPECT_NEAR(out[1], -0.25, 1e-6);

  // A file that is no sound leaves the placeholder, and says why.
  std::vector<std::string> lines;
  set_debug_message_sink([&](const std::string& line) { lines.push_back(line); });
  std::string broken = fresh("broken");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // name is registered.
  std::ofstream(root_ / "sounds" / (broken + ".wav")) << "not a wave file";
  Value bs = Value::ref(RefType::Sound, audio_asset_register(broken));
  // Equal length to a freshly synthesised sound of the same name shows that the placeholder
  // stayed.
  EXPECT_NEAR(audio_sound_length(bs), audio_synthesise(broken, false)->seconds(), 1e-12);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(broken + ".wav"), std::string::npos);
}

TEST_F(Audio, OggFilesReplaceThePlaceholder) {
  std::string name = fresh("ogg");
  // 22050 frames at 44.1 kHz are 0.5 s, or 24000 frames after conversion to the mixing rate.
  write_ogg(root_ / "sounds" / (name + ".ogg"), 44100, 22050, 441);
  Value s = Value::ref(RefType::Sound, audio_asset_register(name, {.streamed = true}));
  EXPECT_NEAR(audio_sound_length(s), 0.5, 0.001);
  double v = audio_play_sound(s, 0, false);
  auto out = mix(24000);
  float peak = 0;
  for (float x : out) peak = std::max(peak, std::fabs(x));
  EXPECT_NEAR(peak, 0.5, 0.05);
  // One more block carries the voice past its end even if decoding and conversion leave it
  // slightly longer than 24000 frames.
  settle();
  EXPECT_FALSE(audio_is_playing(v));
  // Streamed: the samples went with the last voice, the length stays known, and the next use
  // decodes them again.
  EXPECT_NEAR(audio_sound_length(s), 0.5, 0.001);
  EXPECT_GE(audio_play_sound(s, 0, false), audio_voice_first);
}

TEST_F(Audio, NamesAndExistence) {
  Value s = dc("named");
  EXPECT_EQ(audio_get_name(s), fresh("named"));
  // A plain number is accepted in place of a sound reference.
  EXPECT_EQ(audio_get_name(Value(static_cast<double>(s.integer()))), fresh("named"));
  EXPECT_TRUE(audio_exists(s));
  double v = audio_play_sound(s, 0, true);
  EXPECT_EQ(audio_get_name(v), fresh("named"));
  EXPECT_TRUE(audio_exists(v));
  audio_stop_sound(v);
  EXPECT_FALSE(audio_exists(v));

  // Covers the index one past the last sound as number and as reference, the handle of a stopped
  // voice, and a sprite reference whose index 0 would be valid for a sound.
  const Value missing[] = {
      Value(static_cast<double>(asset_count(asset_sound))),
      Value(-1),
      Value(99999),
      Value(v),
      Value("sfx"),
      undefined,
      Value::ref(RefType::Sprite, 0),
      Value::ref(RefType::Sound, asset_count(asset_sound)),
  };
  for (const Value& m : missing) {
    EXPECT_EQ(audio_get_name(m), "<undefined>") << string(m);
    EXPECT_FALSE(audio_exists(m)) << string(m);
    EXPECT_EQ(audio_sound_length(m), -1) << string(m);
    EXPECT_FALSE(audio_is_playing(m)) << string(m);
    EXPECT_EQ(audio_play_sound(m, 0, false), -1) << string(m);
  }
  // Sound indices run contiguously from 0.
  for (int64_t i = 0; i < asset_count(asset_sound); ++i) {
    EXPECT_NE(audio_get_name(Value(static_cast<double>(i))), "<undefined>") << i;
  }
}

TEST_F(Audio, EmittersCarryGainPitchAndLifetime) {
  Value s = dc("dc");
  double e = audio_emitter_create();
  EXPECT_TRUE(audio_emitter_exists(e));
  audio_emitter_position(e, 10, 20, 30);
  audio_emitter_gain(e, 0.5);
  audio_emitter_pitch(e, 1.5);
  EXPECT_EQ(audio_emitter_get_x(e), 10);
  EXPECT_EQ(audio_emitter_get_y(e), 20);
  EXPECT_EQ(audio_emitter_get_z(e), 30);
  EXPECT_EQ(audio_emitter_get_gain(e), 0.5);
  EXPECT_EQ(audio_emitter_get_pitch(e), 1.5);
  // The default model gives full gain; the emitter's gain and the pan remain.
  audio_emitter_position(e, 0, 0, 0);
  double v = audio_play_sound_on(e, s, true, 0);
  ASSERT_GE(v, audio_voice_first);
  EXPECT_NEAR(mix(8)[0], 0.5 * 0.5 * kCentre, 1e-6);
  audio_emitter_gain(e, 1);
  settle();
  EXPECT_NEAR(mix(8)[0], 0.5 * kCentre, 1e-6);

  audio_emitter_free(e);
  EXPECT_FALSE(audio_emitter_exists(e));
  EXPECT_FALSE(audio_is_playing(v));
  EXPECT_EQ(audio_play_sound_on(e, s, true, 0), -1);
  audio_emitter_free(e);  // twice is harmless
  // Setting a freed emitter has no effect and does not bring it back: its x reads 0, not the 1
  // passed here.
  audio_emitter_position(e, 1, 1, 1);
  EXPECT_EQ(audio_emitter_get_x(e), 0);
  EXPECT_NE(audio_emitter_create(), e);  // numbers are not reused
  EXPECT_EQ(audio_play_sound_on(Value(-1), s, true, 0), -1);
}

TEST_F(Audio, BusesScaleTheirEmittersAndTheMainBusScalesAll) {
  Value s = dc("dc");
  Value bus = audio_bus_create();
  EXPECT_EQ(bus["gain"], Value(1));
  EXPECT_EQ(bus["bypass"], Value(false));
  ASSERT_TRUE(bus["effects"].is_array());
  EXPECT_EQ(array_length(bus["effects"]), 8);
  EXPECT_TRUE(bus["effects"][7].is_undefined());
  EXPECT_EQ(audio_bus_main()["gain"], Value(1));

  double e = audio_emitter_create();
  audio_emitter_bus(e, bus);
  audio_play_sound_on(e, s, true, 0);
  double plain = audio_play_sound(s, 0, true);
  // The emitter's voice is positional and gets the centre factor, the plain one does not: 0.35355
  // + 0.5.
  EXPECT_NEAR(mix(8)[0], 0.5 * kCentre + 0.5, 1e-6);

  // A bus is a struct whose fields the game writes directly. audio_update() picks the new values
  // up, and 0 seconds do so without moving the voices.
  bus.set("gain", 0.5);
  audio_update(0);
  settle();
  EXPECT_NEAR(mix(8)[0], 0.25 * kCentre + 0.5, 1e-6);

  audio_bus_main().set("gain", 0.5);
  audio_update(0);
  settle();
  // The main bus comes after the other one: the emitter's voice is scaled by 0.5 * 0.5, the plain
  // voice by 0.5 once.
  EXPECT_NEAR(mix(8)[0], 0.125 * kCentre + 0.25, 1e-6);

  // A bypassed bus passes its input on unscaled.
  bus.set("bypass", true);
  audio_update(0);
  settle();
  // Bypass cancels the bus's own 0.5, but the main bus still halves both voices.
  EXPECT_NEAR(mix(8)[0], 0.25 * kCentre + 0.25, 1e-6);
  bus.set("bypass", false);

  // The emitter keeps its bus alive when the game lets go of it.
  bus = undefined;
  audio_update(0);
  settle();
  EXPECT_NEAR(mix(8)[0], 0.125 * kCentre + 0.25, 1e-6);

  // Back to the main bus.
  audio_emitter_bus(e, audio_bus_main());
  audio_stop_sound(plain);
  settle();
  EXPECT_NEAR(mix(8)[0], 0.25 * kCentre, 1e-6);

  // Having a gain field is not enough; what is not a bus is rejected with an error.
  EXPECT_THROW(audio_emitter_bus(e, struct_create({{"gain", 1}})), EngineError);
  EXPECT_THROW(audio_emitter_bus(e, Value(3)), EngineError);
}

TEST_F(Audio, EffectsAreRecordsWithTheirParameters) {
  Value c = audio_effect_create(AudioEffectType::Compressor);
  EXPECT_EQ(c["type"], Value(11));
  EXPECT_EQ(c["bypass"], Value(false));
  for (const char* field : {"ingain", "threshold", "ratio", "attack", "release", "outgain"}) {
    EXPECT_TRUE(c[field].is_real()) << field;
  }
  // The value is kept as given, even one this large.
  c.set("ratio", 10000);
  EXPECT_EQ(c["ratio"], Value(10000));

  Value r =
      audio_effect_create(AudioEffectType::Reverb1, struct_create({{"size", 0.9}, {"type", 3}}));
  EXPECT_EQ(r["type"], Value(0));  // the type is the effect's own
  EXPECT_EQ(r["size"], Value(0.9));
  EXPECT_TRUE(r["mix"].is_real());
  EXPECT_TRUE(audio_effect_create(AudioEffectType::EQ)["eq4"]["freq"].is_real());

  // Types are whole numbers from 0 to 11; one past either end and a fraction are rejected.
  EXPECT_THROW(audio_effect_create(12), EngineError);
  EXPECT_THROW(audio_effect_create(-1), EngineError);
  EXPECT_THROW(audio_effect_create(1.5), EngineError);

  // An effect in a bus slot is kept there and changes nothing in the mix.
  Value s = dc("dc");
  Value bus = audio_bus_create();
  // Arrays are shared, not copied, when read from the struct, so this fills the bus's own slot, as
  // the identity check at the end confirms.
  array_set(bus["effects"], 0, c);
  double e = audio_emitter_create();
  audio_emitter_bus(e, bus);
  audio_play_sound_on(e, s, true, 0);
  EXPECT_NEAR(mix(8)[0], 0.5 * kCentre, 1e-6);
  EXPECT_TRUE(bus["effects"][0].same(c));
}

TEST_F(Audio, MixingOnAnotherThreadWhileTheGamePlays) {
  // At 0.9 two voices on one side already exceed 1, so the mix has to be limited to pass.
  Value s = dc("dc", 0.9);
  std::atomic<bool> stop{false};
  std::atomic<bool> bounded{true};
  std::thread device([&] {
    std::vector<float> out(2 * 512);
    while (!stop) {
      audio_mix(out.data(), 512);
      for (float x : out) {
        // Written as a negation because a NaN fails each comparison; testing for greater than 1
        // would let it through.
        if (!(std::fabs(x) <= 1.0f)) bounded = false;
      }
    }
  });
  for (int i = 0; i < 3000; ++i) {
    double e = audio_emitter_create();
    audio_emitter_position(e, i % 100, 0, 0);
    // Looping and one-shot voices with changing priorities make playing, stealing and ending
    // overlap with the mixing. The handle may be dead by the time the calls below use it.
    double v = audio_play_sound_on(e, s, i % 3 == 0, i % 7);
    audio_play_sound(s, i % 5, false, 1, 0, 1 + (i % 4));
    audio_sound_gain(v, 0.5, 10);
    audio_sound_pitch(v, 2);
    // Every second emitter is freed while its voice may be in the middle of a mix; the others stay
    // until the reset.
    if (i % 2) audio_emitter_free(e);
    if (i % 50 == 0) audio_stop_all();
    // Zero seconds, so the voices are advanced by the mixing thread alone.
    audio_update(0);
  }
  // The thread writes into locals of this test, so it must be joined before the result is read and
  // before they go away.
  stop = true;
  device.join();
  EXPECT_TRUE(bounded);
}

TEST_F(Audio, DeviceAdvancesVoicesWhenOpen) {
  // SDL's dummy driver plays into nothing, but pulls the mix like a sound card.
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!audio_open_device()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  EXPECT_TRUE(audio_device_is_open());
  // Five seconds, so the position does not wrap while the test waits for it.
  Value s = dc("dc", 0.5, 5);
  double v = audio_play_sound(s, 0, true);
  // If the frame clock still counted, this would put the voice at 2 s and fail the check below.
  audio_update(2);  // with a device the frame clock no longer moves voices
  EXPECT_LT(audio_sound_get_track_position(v), 1);
  auto start = std::chrono::steady_clock::now();
  // Polls because the device pulls at its own pace; the 5 s limit turns a stalled device into a
  // failure instead of a hang.
  while (audio_sound_get_track_position(v) < 0.05 &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GE(audio_sound_get_track_position(v), 0.05);
  audio_close_device();
  EXPECT_FALSE(audio_device_is_open());
  // Read after closing, when nothing else moves the voice; the frame clock then takes over again
  // from this point.
  double at = audio_sound_get_track_position(v);
  audio_update(0.5);
  EXPECT_NEAR(audio_sound_get_track_position(v), std::fmod(at + 0.5, 5), 1e-6);
  ::unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioFrame, VoicesAdvanceWithTheHeadlessFrameClock) {
  // No fixture here, so the test resets engine and audio itself, before registering the room that
  // the game runs in and again at the end.
  engine_reset();
  audio_reset();
  room_register("rm_audio_frame_clock", 320, 180);
  audio_asset_register("sfx_frame_clock_probe");
  Value snd = asset_get_index("sfx_frame_clock_probe");
  double voice = audio_play_sound(snd, 0, true);
  game_frames(30);
  EXPECT_TRUE(audio_is_playing(voice));
  // 30 game frames are 0.5 s. The placeholder may be shorter than that, hence the wrap by its
  // length; the tolerance is a little over one frame of 0.0167 s.
  EXPECT_NEAR(audio_sound_get_track_position(voice), std::fmod(0.5, audio_sound_length(snd)), 0.02);
  audio_reset();
  engine_reset();
}

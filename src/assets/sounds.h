#pragma once
// The game's sounds and music: every sound asset the game plays, registered once at start-up in
// one fixed order, with indices contiguous from 0. The engine synthesises a placeholder for each
// on first use; assets/sounds/<asset name>.wav or .ogg replaces it.
//
// A sound id S is played through its assets: either one asset named S, or the variants S_0,
// S_1, ... (one of which is chosen per play). The first part of an asset's name chooses its
// group: "mus" music, "amb" ambience, anything else the general sounds. Music tracks are
// streamed loops; the ranch and battle tracks of an act are synced partners of equal length,
// so that a change between them keeps the track position.

#include <string>
#include <string_view>
#include <vector>

namespace skirmada {

// The key-press sound of the on-screen keyboard; a refused consumable plays the same asset.
inline constexpr const char* KEYBOARD_KEY_SOUND = "sfx_ui_click_small";

struct SoundAsset {
  std::string_view id;
  // 0: one asset named as the id; n: the n assets id + "_0" to id + "_" + (n - 1).
  int variants = 0;
  // The sound ids played in its place when it is missing, separated by spaces ("" for none).
  std::string_view fallback = "";
  // Its stand-in is the thrown sound of the fighter that plays it.
  bool falls_back_to_thrown = false;
};

struct MusicTrack {
  std::string_view id;
  // Tempo in beats a minute (0: none stated) and the placeholder's length in beats (0: the
  // engine's own choice).
  double bpm;
  int beats;
  // The synced partner ("" for none) and, for an intro, the loop that follows it.
  std::string_view partner = "";
  std::string_view loop = "";
};

// A dude type's thrown and recruit sounds are "sfx_dude_" + word + "_thrown" / "_recruit"; when
// the type's own sound is missing, the fallback word's sound stands in.
struct DudeSounds {
  std::string_view type, word, fallback_word;
  bool recruits;
};

// An enemy type's thrown sound (with its stand-in) and hit sounds: the preferred one, else the
// fallback list (ids separated by spaces).
struct EnemySounds {
  std::string_view type, thrown, thrown_fallback, hit, hit_fallback;
};

enum class SoundGroup { Sounds, Music, Ambience };

// The sound effects (the design's named sounds, then those reached by role), in registration
// order; the music tracks after them.
const std::vector<SoundAsset>& assets_sounds();
const std::vector<MusicTrack>& assets_music();
const std::vector<DudeSounds>& assets_dude_sounds();
const std::vector<EnemySounds>& assets_enemy_sounds();

std::string assets_dude_thrown_sound(const DudeSounds& d);
std::string assets_dude_recruit_sound(const DudeSounds& d);

// The group an asset (or sound id) belongs to, by the first "_"-separated part of its name, and
// the sound library's id of that group.
SoundGroup assets_sound_group(std::string_view name);
std::string_view assets_sound_group_id(SoundGroup group);

// The asset names of a sound, in variant order.
std::vector<std::string> assets_sound_asset_names(const SoundAsset& sound);

// Registers every sound asset, then every music track (again: an asset keeps its index).
void assets_register_sounds();

}  // namespace skirmada

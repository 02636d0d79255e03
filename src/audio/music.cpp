/*
 * Chooses a track from the room, the round and the battle state, then starts it or moves the
 * running clip's gain. The choice is made afresh on each music_play call and compared with
 * MUSIC_ID, which stinger and the partner lookup also read, so MUSIC_ID and MUSIC_CLIP have to
 * change together. A call that starts a track returns at once, and the gain ramp begins with the
 * next call. MUSIC_ID is stored even when the start was refused, so that track is not tried again
 * until the choice changes.
 */
#include "src/audio/music.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/math.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/audio/sonavel/sonavel_sound_control.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/the_vozezer.h"
#include "src/meta/collectibles.h"
#include "src/ranch/promoter.h"
#include "src/run/acts.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

namespace {

bool in_room(std::string_view name) {
  const Value r = room_get_index(name);
  return room_exists(r) && room() == r;
}

// Gold from the gold-star round on, silver from round 100, else the plain track.
Value by_rank(double round, const char* plain, const char* silver, const char* gold) {
  // Gold is tested first, so a gold-star round of 100 or more gives the gold track and not the
  // silver one.
  if (Value(round) >= gold_star_round()) return gold;
  if (round >= 100) return silver;
  return plain;
}

// Whether a live enemy that is the Vozezer shows its cosmic-form body.
bool vozezer_shows_cosmic_form() {
  const Value enemy = object_get_index("o_enemy");
  if (!object_exists(enemy)) return false;
  const Value cosmic = assets_sprite_find("sp_enemy_vozezer_cosmic");
  bool found = false;
  with(enemy, [&](Instance& e) {
    if (e.get("type") == Value("vozezer") && e.get("sprite") == cosmic) {
      found = true;
      return false;
    }
    return true;
  });
  return found;
}

// The intro until it has played once, then its loop.
Value stinger(const char* intro, const char* loop, bool& looping) {
  // The first call finds neither name in MUSIC_ID and asks for the intro unlooped. Once music_play
  // has stored the intro, later calls return it while it sounds, which changes nothing, and then
  // return the loop. looping is left true by then, so the loop repeats.
  if (MUSIC_ID != Value(intro) && MUSIC_ID != Value(loop)) {
    looping = false;
    return intro;
  }
  return sonavel_sound_is_playing(intro) ? Value(intro) : Value(loop);
}

}  // namespace

Value vozezer_music_get_id() {
  const Value& s = VOZEZER_STATE;
  if (s == Value(0)) return "mus_vozezer_chant";
  if (s == Value(1) || s == Value(2) || s == Value(3)) return "mus_vozezer_weak";
  // State 4 goes by the sprite at the moment of the call, so the chant gives way as soon as a live
  // Vozezer shows the cosmic body.
  if (s == Value(4))
    return vozezer_shows_cosmic_form() ? "mus_vozezer_cosmic" : "mus_vozezer_chant";
  if (s == Value(5) || s == Value(6)) return "mus_vozezer_cosmic";
  return "";
}

void music_play() {
  // In these rooms the current clip and its gain are left exactly as they are.
  if (in_room("rm_init") || in_room("rm_user_transition") || in_room("rm_qlory_splash")) return;
  const double round = real(WEEK);
  const Value act = act_get_info(get_act_number());
  // The default, which stands on the ranch in a round without a boss and in rooms not named below.
  Value track = act.get("ranch_music");
  bool looping = true;
  const bool battle = in_room("rm_battle");

  if (in_room("rm_mainmenu")) {
    track = act.get("battle_music");
  } else if (in_room("rm_ranch")) {
    if (round_has_boss(round)) {
      track = by_rank(round, "mus_preboss", "mus_preboss_silver", "mus_preboss_gold");
    }
  } else if (battle) {
    const Value state = GAMEPLAY_STATE;
    if (state == Value(0) || state == Value(1)) {
      // The Vozezer outranks the promoter, and the promoter outranks an ordinary boss round.
      if (!VOZEZER_STATE.is_undefined()) {
        track = vozezer_music_get_id();
      } else if (static_cast<bool>(PROMOTER_FIGHTING)) {
        track = "mus_bossfight_silver";
      } else if (round_has_boss(round)) {
        track = by_rank(round, "mus_bossfight", "mus_bossfight_silver", "mus_bossfight_gold");
      } else {
        track = act.get("battle_music");
      }
    } else {
      // In the remaining states the music looks ahead to the next round: its act's ranch track,
      // unless a loss, the end of an act or a coming boss, in that order, claims the slot.
      const double next = round + 1;
      const Value act_now = get_act_number(round), act_next = get_act_number(next);
      track = act_get_info(act_next).get("ranch_music");
      if (state == Value(4) || state == Value(5)) {
        track = stinger("mus_loss_intro", "mus_loss_loop", looping);
      } else if (act_now != act_next) {
        const bool gold = Value(round) == gold_star_round();
        track = gold ? stinger("mus_gold_star_victory_intro", "mus_gold_star_victory_loop", looping)
                     : stinger("mus_victory_intro", "mus_victory_loop", looping);
      } else if (round_has_boss(next)) {
        track = by_rank(next, "mus_preboss", "mus_preboss_silver", "mus_preboss_gold");
      }
    }
  }

  if (MUSIC_ID != track) {
    double start_position = 0, start_gain = 1;
    if (MUSIC_CLIP != Value(-1)) {
      const Value partner = struct_get(MUSIC_SYNCED_TRACKS, StrArg(MUSIC_ID));
      const bool synced = !partner.is_undefined() && partner == track;
      if (synced) {
        start_gain = 0;
        // The position comes from a clip only: a refused start left no voice to follow.
        if (const SonavelClip* old = sonavel_clip_cast(MUSIC_CLIP)) {
          start_position = audio_sound_get_track_position(old->playing_sound_id);
        }
        sonavel_clip_fade_out(MUSIC_CLIP, 1);
      } else {
        sonavel_clip_stop(MUSIC_CLIP);
      }
    }
    MUSIC_CLIP =
        sonavel_play(track, start_gain, undefined, undefined, start_position, undefined, looping);
    // A start position below 1 is a fraction of the track to the clip; within the old track's
    // first second the new voice is put at that second itself.
    if (start_position > 0 && start_position < 1) {
      // Taken as a fraction, a position of 0.4 s would start a 100 s track at 40 s.
      if (const SonavelClip* clip = sonavel_clip_cast(MUSIC_CLIP);
          clip && clip->playing_sound_id != Value(-1)) {
        audio_sound_set_track_position(clip->playing_sound_id, start_position);
      }
    }
    MUSIC_ID = track;
    return;
  }

  double target = 1;
  // The gain drops to 0 at once, without a ramp, and the target of 0 holds it there until the
  // condition ends.
  if (battle && static_cast<bool>(KILL_SHOT) && GAMEPLAY_STATE == Value(1)) {
    target = 0;
    sonavel_clip_set_gain_mod(MUSIC_CLIP, 0);
  }
  const double g = real(sonavel_clip_get_gain_mod(MUSIC_CLIP));
  // Without the UI clock no time passes here, so the gain stands still.
  const double delta = TRELLANEFRAMES ? real(TRELLANEFRAMES->seconds_delta) : 0;
  const double sign = target > g ? 1 : (target < g ? -1 : 0);
  // The gain moves by 2 per second: a frame of 0.016 s adds 0.032. The clamp stops the last step
  // at full gain, so 0.99 becomes 1 and not 1.022.
  sonavel_clip_set_gain_mod(MUSIC_CLIP, std::clamp(g + sign * 2 * delta, 0.0, 1.0));
}

}  // namespace skirmada

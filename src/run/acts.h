#pragma once
// The acts of a run, as far as the music and the arena floor read them until the act definitions
// exist: each act's id, its ranch and battle music, its ground texture and shadow colour, the act
// of a round and the boss rounds. An act is
// ROUNDS_PER_BOSS rounds closed by a boss; every round past the tier's gold-star round belongs to
// the last act.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value ROUNDS_PER_BOSS = 20;

class ActInfo : public engine::Struct {
 public:
  engine::Value id;
  engine::Value ranch_music;          // the track at the ranch (a sound id)
  engine::Value battle_music;         // the track in battle
  engine::Value terrain_sprite;       // the ground texture the arena tiles
  engine::Value shadow_color = 1858;  // the colour fighter shadows are shown in

  explicit ActInfo(const engine::Value& id = engine::undefined,
                   const engine::Value& ranch_music = "mus_gameplay_1_ranch",
                   const engine::Value& battle_music = "mus_gameplay_1_battle",
                   const engine::Value& terrain_sprite = engine::undefined,
                   const engine::Value& shadow_color = engine::undefined);
  static const engine::StructType& type_info();
};

// The acts by index, from the Flats (0) to the endless act (6); empty until init_acts.
inline engine::Value ACT_INFO = engine::array_create(0);

void init_acts();
// The act index of the round (WEEK when undefined): floor((round - 1) / ROUNDS_PER_BOSS), or the
// last act beyond the tier's gold-star round.
engine::Value get_act_number(const engine::Value& round = engine::undefined);
// The act at the index, clamped to at most the last act.
engine::Value act_get_info(const engine::Value& act_number);
// Every round from 100 on, and each positive multiple of ROUNDS_PER_BOSS (round: WEEK when
// undefined).
bool round_has_boss(const engine::Value& round = engine::undefined);
// Rounds 22 and 62, the rounds of the promoter's visits (round: WEEK when undefined).
bool round_has_promoter(const engine::Value& round = engine::undefined);
// The ground texture of the round's act (WEEK when undefined): the endless act's in a promoter
// fight, the dark Flats ground in dark UI mode during the first act.
engine::Value get_terrain_sprite(const engine::Value& round = engine::undefined);
// The shadow colour of the round's act: 539 on the dark Flats ground.
engine::Value get_shadow_color(const engine::Value& round = engine::undefined);
// Draws the shadow blob, white, twice the radius wide, at the room point mapped into
// application-surface pixels (x - VIEW_LEFT, y - VIEW_TOP, times APPLICATION_SURFACE_VIEW_RATIO),
// on whatever target is current.
void draw_shadow(double x, double y, double radius);

}  // namespace skirmada

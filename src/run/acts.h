#pragma once
// The acts of a run: ROUNDS_PER_BOSS rounds each, closed by a boss; the Coliseum after round 100
// up to the tier's gold-star round, the endless act after it. Each act has a name, an icon, the
// ground texture the arena tiles, the colour of the fighters' shadows and its ranch and battle
// music. The lookups are pure functions of the round, the tier, the promoter's match and the dark
// UI setting.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/run/round_schedule.h"

namespace skirmada {

class ActInfo : public engine::Struct {
 public:
  engine::Value id = "";
  engine::Value name = "";            // the text key "act_name_" + id
  engine::Value icon;                 // sprite
  engine::Value terrain_sprite;       // the ground texture the arena tiles
  engine::Value shadow_color = 1858;  // the colour fighter shadows are shown in
  engine::Value ranch_music;          // the track at the ranch (a music id)
  engine::Value battle_music;         // the track in battle

  ActInfo() : Struct(type_info()) {}
  // Registers the name (English text) under "act_name_" + id, sort key "acts"; an undefined or
  // null ground gives the Flats ground, an undefined or null colour 1858.
  ActInfo(const engine::Value& id, const engine::Value& name, const engine::Value& icon,
          const engine::Value& terrain_sprite = engine::undefined,
          const engine::Value& shadow_color = engine::undefined,
          const engine::Value& ranch_music = "mus_gameplay_1_ranch",
          const engine::Value& battle_music = "mus_gameplay_1_battle");
  static const engine::StructType& type_info();
};

// The acts by index, from the Flats (0) to the endless act (6); empty until init_acts.
inline engine::Value ACT_INFO = engine::array_create(0);

// The seven acts in order, then the "act_number" text.
void init_acts();
// The act index of the round (WEEK when undefined): floor((round - 1) / ROUNDS_PER_BOSS), or the
// last act past the tier's gold-star round. Round 0 gives -1.
engine::Value get_act_number(const engine::Value& round = engine::undefined);
// The act at the index, clamped to the table (a negative index, the act of round 0, gives the
// first act).
engine::Value act_get_info(const engine::Value& act_number);
// The act's icon; the current round's act when undefined.
engine::Value act_get_icon(const engine::Value& act_number = engine::undefined);
// The act's name in the current language (empty for the endless act).
std::string act_get_name(const engine::Value& act_number);
// The ground texture of the round's act (WEEK when undefined): the endless act's in the
// promoter's match, the dark Flats ground in dark UI mode during the first act.
engine::Value get_terrain_sprite(const engine::Value& round = engine::undefined);
// The shadow colour of the round's act: 539 on the dark Flats ground, the endless act's in the
// promoter's match.
engine::Value get_shadow_color(const engine::Value& round = engine::undefined);
// Draws the round shadow sprite, frame 0, white, alpha 1, two radii wide, at the room point
// mapped into application-surface pixels ((x - VIEW_LEFT, y - VIEW_TOP) and the radius times
// APPLICATION_SURFACE_VIEW_RATIO), on whatever target is current.
void draw_shadow(double x, double y, double radius);

}  // namespace skirmada

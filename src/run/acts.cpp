#include "src/run/acts.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/sprite.h"
#include "src/assets/sprites.h"
#include "src/meta/collectibles.h"
#include "src/ranch/promoter.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/view_globals.h"

namespace skirmada {

using namespace engine;

const StructType& ActInfo::type_info() {
  static const StructType t(
      "ActInfo", nullptr,
      {ENGINE_FIELD(ActInfo, id), ENGINE_FIELD(ActInfo, ranch_music),
       ENGINE_FIELD(ActInfo, battle_music), ENGINE_FIELD(ActInfo, terrain_sprite),
       ENGINE_FIELD(ActInfo, shadow_color)},
      struct_factory<ActInfo>);
  return t;
}

ActInfo::ActInfo(const Value& id_, const Value& ranch, const Value& battle, const Value& terrain,
                 const Value& shadow)
    : Struct(type_info()), id(id_), ranch_music(ranch), battle_music(battle) {
  terrain_sprite = terrain.is_undefined() ? assets_sprite_find("sp_act_ground_flats") : terrain;
  if (!shadow.is_undefined()) shadow_color = shadow;
}

void init_acts() {
  struct Act {
    const char *id, *ranch, *battle, *ground;
    double shadow;
  };
  static constexpr Act kActs[] = {
      {"act_flats", "mus_gameplay_1_ranch", "mus_gameplay_1_battle", "sp_act_ground_flats", 1858},
      {"act_field", "mus_gameplay_fields_ranch", "mus_gameplay_fields_battle",
       "sp_act_ground_field", 4009472},
      {"act_barrens", "mus_gameplay_barrens_ranch", "mus_gameplay_barrens_battle",
       "sp_act_ground_barrens", 1310829},
      {"act_berg", "mus_gameplay_berg_ranch", "mus_gameplay_berg_battle", "sp_act_ground_berg",
       4325400},
      {"act_cave", "mus_gameplay_caves_ranch", "mus_gameplay_caves_battle", "sp_act_ground_cave",
       3080222},
      {"act_coliseum", "mus_gameplay_caves_ranch", "mus_gameplay_caves_battle",
       "sp_act_ground_coliseum", 539},
      {"act_endless", "mus_gameplay_caves_ranch", "mus_gameplay_caves_battle",
       "sp_act_ground_endless", 0},
  };
  ACT_INFO = array_create(0);
  for (const Act& a : kActs) {
    array_push(ACT_INFO, Value(make_ref<ActInfo>(a.id, a.ranch, a.battle,
                                                 assets_sprite_find(a.ground), a.shadow)));
  }
}

Value get_act_number(const Value& round) {
  const double r = real(round.is_undefined() ? WEEK : round);
  if (Value(r) > gold_star_round(TIER)) return array_length(ACT_INFO) - 1;
  return std::floor((r - 1) / real(ROUNDS_PER_BOSS));
}

Value act_get_info(const Value& act_number) {
  const double last = array_length(ACT_INFO) - 1;
  if (last < 0) return undefined;
  return ACT_INFO.at(static_cast<int64_t>(std::clamp(real(act_number), 0.0, last)));
}

bool round_has_boss(const Value& round) {
  const double r = real(round.is_undefined() ? WEEK : round);
  if (r >= 100) return true;
  return r > 0 && std::fmod(r, real(ROUNDS_PER_BOSS)) == 0;
}

bool round_has_promoter(const Value& round) {
  const Value r = round.is_undefined() ? WEEK : round;
  return r == Value(22) || r == Value(62);
}

namespace {

// The act entry a round reads its floor from: the act clamped to the table, the endless act in a
// promoter fight.
Value floor_act(const Value& round, double& act_number) {
  act_number = real(get_act_number(round));
  const double last = array_length(ACT_INFO) - 1;
  if (last < 0) return undefined;
  double i = std::clamp(act_number, 0.0, last);
  if (static_cast<bool>(PROMOTER_FIGHTING)) i = std::min(6.0, last);
  return ACT_INFO.at(static_cast<int64_t>(i));
}

}  // namespace

Value get_terrain_sprite(const Value& round) {
  double n = 0;
  const Value act = floor_act(round, n);
  if (!static_cast<bool>(PROMOTER_FIGHTING) && static_cast<bool>(DARK_UI_MODE) && n == 0) {
    return assets_sprite_find("sp_act_ground_flats_dark");
  }
  if (auto* a = struct_cast<ActInfo>(act)) return a->terrain_sprite;
  return assets_sprite_find("sp_act_ground_flats");
}

Value get_shadow_color(const Value& round) {
  if (get_terrain_sprite(round) == assets_sprite_find("sp_act_ground_flats_dark")) return 539;
  double n = 0;
  if (auto* a = struct_cast<ActInfo>(floor_act(round, n))) return a->shadow_color;
  return 1858;
}

void draw_shadow(double x, double y, double radius) {
  const double r = real(APPLICATION_SURFACE_VIEW_RATIO);
  const Value sprite = assets_sprite_find("sp_shadow");
  const double scale = 2 * radius * r / sprite_get_width(sprite);
  draw_sprite_ext(sprite, 0, (x - real(VIEW_LEFT)) * r, (y - real(VIEW_TOP)) * r, scale, scale, 0,
                  16777215, 1);
}

}  // namespace skirmada

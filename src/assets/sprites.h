#pragma once
// The game's sprites: every sprite the game draws, registered once at start-up, in one fixed
// order, with the facts the game relies on (size, origin, frames, bounding box). The engine
// paints a placeholder for each on first draw; assets/sprites/<name>.png replaces it.
//
// Fighter bodies share one pixel space per kind. Every dude body ("sp_dude_" + type id) has the
// same size and origin, with the feet at (ASSETS_DUDE_FOOT_X, ASSETS_DUDE_FOOT_Y); every enemy
// body ("sp_enemy_" + type id) has its feet at the enemy table's foot position and the figure's
// left edge at its `left`. A body's origin lies halfway between the top of the figure and its
// feet, so that the figure's height is twice the distance from the origin down to the feet.
// Body frames: 0 standing or running, 1 lying on the ground, 2 striking. A smear sprite has the
// size and origin of the bodies it serves.
//
// Names built at run time follow the rules below; the lookup by name answers -1 for a name no
// sprite has and logs that name once, so that the caller's fallback stands.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "engine/graphics/sprite.h"

namespace skirmada {

// The feet of every dude type in the pixel space of the dude body sprites.
inline constexpr double ASSETS_DUDE_FOOT_X = 670;
inline constexpr double ASSETS_DUDE_FOOT_Y = 732;

// One enemy type's body: the feet and the figure's left edge in the body sprite's own pixels,
// the drawing scale, the smear group (its sprite is "sp_smear_" + smear) and, for a type that
// shows another type's body and icon, that type's id.
struct EnemyBody {
  std::string_view id;
  double foot_x, foot_y, left, visual_scale;
  std::string_view smear;
  std::string_view body_of = "";
};

// The enemy types in the enemy table's order.
const std::vector<EnemyBody>& assets_enemy_bodies();
// The dude type ids in registration order.
const std::vector<std::string_view>& assets_dude_type_ids();

// Sprite names by rule.
std::string assets_dude_body_name(std::string_view type_id);
std::string assets_dude_icon_name(std::string_view type_id);
// An enemy type's body, icon and smear sprites (an id such as "Kung Roo" is written in lower
// case with "_" for the space: "sp_enemy_kung_roo").
std::string assets_enemy_body_name(std::string_view type_id);
std::string assets_enemy_icon_name(std::string_view type_id);
std::string assets_enemy_smear_name(std::string_view type_id);
// "sp_stat_" + stat id.
std::string assets_stat_icon_name(std::string_view stat_id);
// "sp_" + trait id, a leading "t_" becoming "trait_".
std::string assets_trait_icon_name(std::string_view trait_id);
// "sp_" + arena modifier id.
std::string assets_arenamod_icon_name(std::string_view modifier_id);
// "sp_tr_" + the trinket's picture name.
std::string assets_trinket_icon_name(std::string_view picture);
// "sp_relic_" + the relic id without a leading "r_", except for the six relics whose icons
// carry other names (winged_shoes, r_blow_dart, r_cobra_juice, r_parrot, r_dental_drill,
// r_leveraged_buyout).
std::string assets_relic_icon_name(std::string_view relic_id);

// The ids the icon families are expanded over, in registration order.
const std::vector<std::string_view>& assets_relic_ids();
const std::vector<std::string_view>& assets_stat_ids();
const std::vector<std::string_view>& assets_trait_ids();
const std::vector<std::string_view>& assets_arenamod_ids();
// Trinket id and picture name; food type id and icon name ("sp_food_" + name).
struct IdAndName {
  std::string_view id, name;
};
const std::vector<IdAndName>& assets_trinket_pictures();
const std::vector<IdAndName>& assets_food_icons();

// Every sprite with its facts, in registration order.
const std::vector<engine::SpriteDef>& assets_sprite_defs();
// Registers them all (again: a sprite keeps its index and takes its facts anew).
void assets_register_sprites();

// The sprite of that name, or -1 when no sprite has it. The first miss of each name writes one
// line to the debug output; drawing code passes the result on, and a -1 draws nothing.
engine::Value assets_sprite_find(std::string_view name);
// The sprite of that name, or the fallback when no sprite has it.
engine::Value assets_sprite_find(std::string_view name, const engine::Value& fallback);

}  // namespace skirmada

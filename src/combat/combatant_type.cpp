/*
 * Describes the fields of a fighter type to the engine's struct system and gives a fresh type its
 * starting values. Both constructors pass through init, which fills the members that need a call
 * to build; the plain constants are set in the class itself. combatant_type_inherit later writes
 * over part of this.
 */
#include "src/combat/combatant_type.h"

#include "engine/core/array.h"
#include "src/combat/combatant_sprites.h"
#include "src/core/geometry/vec2.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

// Reads the UI mode on each call, but init stores the answer, so switching the mode does not
// recolour a type that already exists.
double combatant_default_color() { return static_cast<bool>(DARK_UI_MODE) ? 4276545 : 2883781; }

// Built on the first call and shared from then on. A new hook needs a member, an entry in this
// list and a place in COMBATANT_TYPE_HOOKS, since inheritance copies only the hooks named there.
const StructType& CombatantType::type_info() {
  static const StructType t("CombatantType", nullptr,
                            {ENGINE_FIELD(CombatantType, id),
                             ENGINE_FIELD(CombatantType, type),
                             ENGINE_FIELD(CombatantType, name),
                             ENGINE_FIELD(CombatantType, instance),
                             ENGINE_FIELD(CombatantType, combatant_type),
                             ENGINE_FIELD(CombatantType, stats),
                             ENGINE_FIELD(CombatantType, impact_visual_scale),
                             ENGINE_FIELD(CombatantType, knockout_rounds),
                             ENGINE_FIELD(CombatantType, foot_position),
                             ENGINE_FIELD(CombatantType, smear_sprite),
                             ENGINE_FIELD(CombatantType, icon),
                             ENGINE_FIELD(CombatantType, color),
                             ENGINE_FIELD(CombatantType, traits),
                             ENGINE_FIELD(CombatantType, sprite),
                             ENGINE_FIELD(CombatantType, visual_scale),
                             ENGINE_FIELD(CombatantType, radius),
                             ENGINE_FIELD(CombatantType, hit_sounds),
                             ENGINE_FIELD(CombatantType, hp),
                             ENGINE_FIELD(CombatantType, on_step),
                             ENGINE_FIELD(CombatantType, on_setup),
                             ENGINE_FIELD(CombatantType, on_cleanup),
                             ENGINE_FIELD(CombatantType, on_take_damage),
                             ENGINE_FIELD(CombatantType, on_spawn),
                             ENGINE_FIELD(CombatantType, on_deal_damage),
                             ENGINE_FIELD(CombatantType, on_attack),
                             ENGINE_FIELD(CombatantType, on_dash_target_lost),
                             ENGINE_FIELD(CombatantType, on_combat_start),
                             ENGINE_FIELD(CombatantType, on_death),
                             ENGINE_FIELD(CombatantType, on_evade),
                             ENGINE_FIELD(CombatantType, on_block),
                             ENGINE_FIELD(CombatantType, on_deflect),
                             ENGINE_FIELD(CombatantType, on_heal_received),
                             ENGINE_FIELD(CombatantType, on_lifesteal),
                             ENGINE_FIELD(CombatantType, get_thrown_sound),
                             ENGINE_FIELD(CombatantType, flying),
                             ENGINE_FIELD(CombatantType, flight_height)},
                            struct_factory<CombatantType>);
  return t;
}

CombatantType::CombatantType() : Struct(type_info()) { init(); }
// The base is constructed first, so init has finished before an extending type's own constructor
// body runs and may replace these values.
CombatantType::CombatantType(const StructType& type) : Struct(type) { init(); }

void CombatantType::init() {
  // Each type needs a struct of its own: combatant_type_inherit writes into it without creating
  // one, and a shared struct would mix the stats of different types.
  stats = struct_create();
  foot_position = Value(struct_new<Vec2>(0, 0));
  smear_sprite = combatant_sprite_smear_default();
  // The icon, color, traits and sprite set here are provisional, as combatant_type_inherit assigns
  // all four whether or not the definition names them. It does not assign foot_position,
  // smear_sprite or hit_sounds.
  icon = combatant_sprite_icon_type_default();
  color = combatant_default_color();
  traits = array_create(0);
  sprite = combatant_sprite_body_default();
  hit_sounds = array_create(0);
  // combatant_type_inherit adds these three.
  remove("get_thrown_sound");
  // Listed in type_info, these fields would otherwise be present from the start; removing them
  // makes them absent until they are set by name.
  remove("flying");
  remove("flight_height");
}

}  // namespace skirmada

#pragma once
// Arena modifiers: battle-wide rules a matchup may bring. Each is registered once with its
// texts, icon, glossary terms and effects struct, whose hooks (on_setup once per battle,
// on_step every combat step, on_stat_push at every stat rebuild) run bound to that struct.
// ARENA_MODIFIERS_ACTIVE lists the modifiers of the current or next battle.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value ARENA_MODIFIERS_ACTIVE = engine::array_create(0);
inline engine::Value ARENA_MODIFIER_IDS = engine::array_create(0);
inline engine::Value ARENA_MODIFIERS = engine::struct_create();

class ArenaModifier : public engine::Struct {
 public:
  engine::Value id;
  engine::Value icon;
  engine::Value name;         // text key
  engine::Value description;  // text key of a template filled from effects.variables
  engine::Value glossary;
  engine::Value effects;

  ArenaModifier();
  // Registers the modifier: the "sp_" + id sprite replaces the icon when it exists, the texts
  // go under the sort key "arenamods", and every function of the definition's effects is bound
  // to the effects struct. A second modifier of the same id replaces the first.
  ArenaModifier(const engine::Value& modifier_id, const engine::Value& icon_sprite,
                const engine::Value& english_name, const engine::Value& english_description,
                const engine::Value& definition = engine::undefined);
  static const engine::StructType& type_info();
};

// The scoreboard source the Toxic Gas damage is credited to.
inline engine::Value TOXIC_GAS_SCOREBOARD_SOURCE;

// Registers the eight modifiers: Swampy Grounds, Reckless, Cauterized, Serrated and Resilient
// (one stat buff on a side at set-up), Frenzied (one more enemy damage stack per second of
// combat), Toxic Gas (3 % of each living dude's maximum hit points per second, each dude on its
// own phase) and Separator (a spawn rule of the battle object).
void init_arena_modifiers();
// The modifier registered under the id, or undefined.
engine::Value arenamod_get(const engine::Value& id);
// The modifier's icon, name text, filled description and glossary term ids; undefined (or "")
// for an id that is not registered.
engine::Value arenamod_get_icon(const engine::Value& id);
std::string arenamod_get_name(const engine::Value& id);
std::string arenamod_get_description(const engine::Value& id);
engine::Value arenamod_get_glossary_terms(const engine::Value& id);
// Empties ARENA_MODIFIERS_ACTIVE.
void arena_modifiers_clear();
// Whether the modifier is in ARENA_MODIFIERS_ACTIVE and the battle room is the current room.
bool arena_modifier_is_active(const engine::Value& id);
// Calls the modifier's effect of that name with the data, when both exist.
void arenamod_trigger_effect_type(const engine::Value& id, const engine::Value& type,
                                  const engine::Value& data = engine::undefined);
// The same for every active modifier, in list order.
void arenamods_trigger_effect_type(const engine::Value& type,
                                   const engine::Value& data = engine::undefined);
// Runs the "on_stat_push" effect of every active arena modifier.
void arenamods_push_stats();

}  // namespace skirmada

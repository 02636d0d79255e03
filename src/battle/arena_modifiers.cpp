/*
 * Defines the arena modifiers and runs their effects. init_arena_modifiers creates each
 * ArenaModifier, whose constructor enters it in ARENA_MODIFIERS and ARENA_MODIFIER_IDS. A
 * modifier's behaviour is a struct of methods named after events, such as on_setup and on_step,
 * bound to that struct so that their variables and timers live in it.
 * arenamods_trigger_effect_type walks ARENA_MODIFIERS_ACTIVE and calls the method with the event's
 * name where there is one. Names and descriptions are stored as text keys and resolved when asked
 * for.
 */
#include "src/battle/arena_modifiers.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/damage.h"
#include "src/combat/global_buffs.h"
#include "src/core/time/ql_delta_time.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/text/skd_loctext_fill.h"

namespace skirmada {

using namespace engine;

const StructType& ArenaModifier::type_info() {
  static const StructType t(
      "ArenaModifier", nullptr,
      {ENGINE_FIELD(ArenaModifier, id), ENGINE_FIELD(ArenaModifier, icon),
       ENGINE_FIELD(ArenaModifier, name), ENGINE_FIELD(ArenaModifier, description),
       ENGINE_FIELD(ArenaModifier, glossary), ENGINE_FIELD(ArenaModifier, effects)},
      struct_factory<ArenaModifier>);
  return t;
}

ArenaModifier::ArenaModifier() : Struct(type_info()) {
  glossary = array_create(0);
  effects = struct_create();
}

ArenaModifier::ArenaModifier(const Value& modifier_id, const Value& icon_sprite,
                             const Value& english_name, const Value& english_description,
                             const Value& definition)
    : Struct(type_info()) {
  id = modifier_id;
  icon = icon_sprite;
  const std::string key = engine::string(id);
  // A sprite named after the id takes precedence over the icon passed in; asset_get_index gives -1
  // when there is no such asset.
  if (const Value own = asset_get_index("sp_" + key); !(own == Value(-1))) icon = own;
  const std::string name_key = "arenamod_name_" + key;
  const std::string desc_key = "arenamod_desc_" + key;
  const std::string en_name = english_name.is_string() ? english_name.str() : "";
  const std::string en_desc = english_description.is_string() ? english_description.str() : "";
  loctext_set_sort_key("arenamods");
  skd_loctext_setup(name_key, en_name,
                    "The name of the arena modifier with the description: " + en_desc);
  skd_loctext_setup(desc_key, en_desc,
                    "The description for the arena modifier with name: " + en_name);
  name = name_key;
  description = desc_key;
  const Value g = definition.is_struct_value() ? definition["glossary"] : Value();
  glossary = g.is_undefined() ? array_create(0) : g;
  const Value e = definition.is_struct_value() ? definition["effects"] : Value();
  effects = e.is_struct_value() ? e : struct_create();
  for (const auto& member : struct_get_names_list(effects)) {
    const Value f = struct_get(effects, member);
    // Binding makes the effects struct the self of each hook, which is how a hook reaches
    // self["variables"] and keeps state between calls. Members that are not methods stay as they
    // are.
    if (f.is_method()) struct_set(effects, member, method(effects, f));
  }
  // Ids must be unique: a second modifier with the same id would replace the record but add
  // another entry to the id list.
  struct_set(ARENA_MODIFIERS, key, Value(this));
  array_push(ARENA_MODIFIER_IDS, id);
}

namespace {

using Hook = std::function<Value(const Value& self, Args)>;

// Bound to no struct here; the ArenaModifier constructor rebinds it to the effects struct it ends
// up in.
Value hook(Hook f) { return method(Value(), std::move(f)); }

Value buff(const Value& id, double stack_max, const char* global_type, const char* stat,
           double value) {
  return struct_create({{"id", id},
                        {"stack_max", stack_max},
                        {"global_type", global_type},
                        {"duration", 0},
                        {"stats", struct_create({{stat, value}})}});
}

// A modifier whose set-up gives every combatant of the side one stack of a stat buff.
void define_buff_modifier(const char* id, const char* name, const char* text, const char* stat,
                          const char* variable, double amount, const char* side, bool lower) {
  // Fills only the {0}; the {variables|...} part stays in the text and is filled from the effects
  // by arenamod_get_description.
  const std::string desc = string_replace_all(text, "{0}", keyword_stat(stat));
  const Value effects =
      struct_create({{"variables", struct_create({{variable, amount}})},
                     {"on_setup", hook([id, stat, variable, side, lower](const Value& self, Args) {
                        // Read from variables at each set-up, not captured, so the buff and the
                        // number in the description come from one place. The captured names are
                        // bare pointers, which works because the callers pass string literals.
                        const double v = real(self["variables"][variable]);
                        // The stored amount stays positive for the text and the sign is turned
                        // here: the swamp's 0.5 becomes a speed change of -0.5.
                        global_buff_apply(buff(id, 1, side, stat, lower ? -v : v));
                        return Value();
                      })}});
  make_ref<ArenaModifier>(id, assets_sprite_find(std::string("sp_") + id), name, desc,
                          struct_create({{"glossary", array_of({stat})}, {"effects", effects}}));
}

Value frenzy_setup(const Value& self, Args) {
  // Must run before frenzy_step, which reads these three members. Each set-up restarts the timer
  // at 0 and builds the buff once, for the later steps to reuse.
  struct_set(self, "frenzy_timer", 0);
  struct_set(self, "interval", 1);
  struct_set(self, "frenzy_buff",
             buff("arenamod_raging", 0, "enemy", "damage", real(self["variables"]["damage"])));
  return Value();
}

Value frenzy_step(const Value& self, Args) {
  if (!(GAMEPLAY_STATE == Value(1))) return Value();
  struct_set(self, "frenzy_timer", real(self["frenzy_timer"]) + real(SLOMO_SECONDS));
  if (self["frenzy_timer"] >= self["interval"]) {
    // Subtracting keeps the overshoot, so the rhythm does not drift: 0.99 plus a step of 0.03
    // gives 1.02, one stack is applied and 0.02 carries over. A single step applies at most one
    // stack, however long it is.
    struct_set(self, "frenzy_timer", real(self["frenzy_timer"]) - real(self["interval"]));
    global_buff_apply(self["frenzy_buff"]);
  }
  return Value();
}

Value gas_step(const Value& self, Args) {
  if (!(GAMEPLAY_STATE == Value(1))) return Value();
  const Value dude = object_get_index("o_dude");
  if (!object_exists(dude)) return Value();
  const double amount_share = real(self["variables"]["damage"]);
  for (double i = 0, n = instance_number(dude); i < n; ++i) {
    const Value inst = instance_find(dude, i);
    const Value record = variable_instance_get(inst, "combatant_struct");
    // Dudes without a record or with no hit points left are passed over, and their timers stand
    // still.
    if (!record.is_struct_value() || record["hp"] <= Value(0)) continue;
    if (!variable_instance_exists(inst, "gas_timer") ||
        variable_instance_get(inst, "gas_timer").is_undefined()) {
      // Each dude starts at a random point within the first second, so the side does not take its
      // gas damage all at once.
      variable_instance_set(inst, "gas_timer", random(1));
    }
    double timer = real(variable_instance_get(inst, "gas_timer")) - real(SLOMO_SECONDS);
    if (Value(timer) <= Value(0)) {
      // Adds to the overrun timer instead of setting it to 1: 0.01 minus a step of 0.03 is -0.02,
      // so the next wait is 0.98.
      timer += 1;
      variable_instance_set(inst, "gas_timer", timer);
      const Value stats = variable_instance_get(inst, "stats");
      const double hpmax = stats.is_struct_value() ? real(stats["hpmax"]) : 0;
      // With the share of 0.03, an hpmax of 200 costs 6 per tick. The scoreboard source made in
      // init_arena_modifiers goes along with the hit, so that function must have run first.
      take_damage(inst, inst, amount_share * hpmax, false, undefined, false,
                  TOXIC_GAS_SCOREBOARD_SOURCE, undefined);
    } else {
      variable_instance_set(inst, "gas_timer", timer);
    }
  }
  return Value();
}

}  // namespace

void init_arena_modifiers() {
  // A start-up builds the registry from empty.
  ARENA_MODIFIERS = struct_create();
  ARENA_MODIFIER_IDS = array_create(0);
  define_buff_modifier("arenamod_swamp", "Swampy Grounds",
                       "All Zarav have {variables|speed|percent} reduced {0}.", "speed", "speed",
                       0.5, "dude", true);
  define_buff_modifier("arenamod_careless", "Reckless",
                       "Enemies gain {variables|taunt_resistance|percent} {0}.", "taunt_resistance",
                       "taunt_resistance", 0.25, "enemy", false);
  define_buff_modifier("arenamod_cauterized", "Cauterized",
                       "All Zarav lose {variables|healing|percent} {0}.", "healing_surge",
                       "healing", 0.25, "dude", true);
  define_buff_modifier("arenamod_sharp", "Serrated",
                       "Enemies gain {variables|piercing|percent} {0}.", "piercing", "piercing",
                       0.25, "enemy", false);
  define_buff_modifier("arenamod_resilient", "Resilient",
                       "Enemies gain {variables|crit_resist|percent} {0}.", "crit_resistance",
                       "crit_resist", 0.33, "enemy", false);
  make_ref<ArenaModifier>(
      "arenamod_raging", assets_sprite_find("sp_arenamod_raging"), "Frenzied",
      string_replace_all("Enemies gain {variables|damage|percent} {0} every second.", "{0}",
                         keyword_stat("damage")),
      struct_create({{"glossary", array_of({"damage"})},
                     {"effects", struct_create({{"variables", struct_create({{"damage", 0.02}})},
                                                {"on_setup", hook(frenzy_setup)},
                                                {"on_step", hook(frenzy_step)}})}}));
  make_ref<ArenaModifier>(
      "arenamod_gas", assets_sprite_find("sp_arenamod_gas"), "Toxic Gas",
      string_replace_all(
          "Zarav take damage for {variables|damage|percent} of their {0} every second.", "{0}",
          keyword_stat("hpmax")),
      struct_create({{"glossary", array_of({"hpmax"})},
                     {"effects", struct_create({{"variables", struct_create({{"damage", 0.03}})},
                                                {"on_step", hook(gas_step)}})}}));
  // The gas modifier has to be registered before this lookup, since the source takes its name key
  // and icon from the record.
  const Value gas = arenamod_get("arenamod_gas");
  TOXIC_GAS_SCOREBOARD_SOURCE = Value(
      make_ref<ScoreboardSourceInfo>("toxic_gas", gas["name"], arenamod_get_icon("arenamod_gas")));
  // Has no effects, so the constructor gives it an empty struct and triggering an event on it
  // calls nothing.
  make_ref<ArenaModifier>(
      "arenamod_separator", assets_sprite_find("sp_arenamod_separator"), "Separator",
      string_replace_all("Zarav {0} far apart from each other.", "{0}", keyword("Spawn")),
      struct_create({{"glossary", array_of({"gt_spawning"})}}));
}

Value arenamod_get(const Value& id) {
  if (!id.is_string()) return undefined;
  return struct_get(ARENA_MODIFIERS, id.str());
}

Value arenamod_get_icon(const Value& id) {
  const Value m = arenamod_get(id);
  return m.is_struct_value() ? m["icon"] : Value();
}

std::string arenamod_get_name(const Value& id) {
  const Value m = arenamod_get(id);
  return m.is_struct_value() ? loctext(m["name"].str()) : std::string();
}

std::string arenamod_get_description(const Value& id) {
  const Value m = arenamod_get(id);
  if (!m.is_struct_value()) return std::string();
  const Value effects = m["effects"];
  const Value variables = effects.is_struct_value() ? effects["variables"] : Value();
  return skd_loctext_fill(m["description"].str(), variables, true);
}

Value arenamod_get_glossary_terms(const Value& id) {
  const Value m = arenamod_get(id);
  return m.is_struct_value() ? m["glossary"] : Value();
}

void arena_modifiers_clear() { ARENA_MODIFIERS_ACTIVE = array_create(0); }

bool arena_modifier_is_active(const Value& id) {
  // Outside the battle room this is false even while the list still holds the id.
  return room() == room_battle() && array_contains(ARENA_MODIFIERS_ACTIVE, id);
}

void arenamod_trigger_effect_type(const Value& id, const Value& type, const Value& data) {
  const Value m = arenamod_get(id);
  if (!m.is_struct_value() || !type.is_string()) return;  // an unknown id is skipped
  const Value effects = m["effects"];
  if (!effects.is_struct_value()) return;
  const Value f = struct_get(effects, type.str());
  // Members that are missing or are plain data, such as variables, are not called, so a modifier
  // needs hooks only for the events it uses.
  if (f.is_method()) f(data);
}

void arenamods_trigger_effect_type(const Value& type, const Value& data) {
  // The global list and its length are read again on every pass, so a hook may shorten or replace
  // the list without the loop running past its end.
  for (int i = 0; i < array_length(ARENA_MODIFIERS_ACTIVE); ++i) {
    arenamod_trigger_effect_type(ARENA_MODIFIERS_ACTIVE[i], type, data);
  }
}

// Reaches the active modifiers that have an on_stat_push method; the others are skipped.
void arenamods_push_stats() { arenamods_trigger_effect_type("on_stat_push"); }

}  // namespace skirmada

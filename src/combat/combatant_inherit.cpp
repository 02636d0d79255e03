/*
 * Builds fighters' data in two steps: a definition fills a type, and the type then fills each
 * record. The order inside the first step matters, because defaults and derived stats go in first
 * and traits are folded over the finished values. Both functions write into the object handed to
 * them and return nothing.
 */
#include "src/combat/combatant_inherit.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/traits.h"
#include "src/combat/combat_stat.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_sprites.h"
#include "src/combat/combatant_type.h"
#include "src/combat/stats.h"
#include "src/core/data/struct_shallow.h"
#include "src/core/log/tracelet.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

// The definition's member, or the default when it is absent or undefined.
Value member_or(const Value& definition, const char* name, const Value& fallback) {
  // An absent member reads as undefined, so both cases take the fallback, while a given 0, false
  // or empty string is kept.
  const Value v = struct_get(definition, name);
  return v.is_undefined() ? fallback : v;
}

void log_line(const std::string& text) {
  if (TRACELET) tracelet("combat", text);
}

}  // namespace

void combatant_type_inherit(const Value& type, const Value& definition) {
  CombatantType& t = *struct_cast<CombatantType>(type);
  t.color = member_or(definition, "color", 16777215);
  t.sprite = member_or(definition, "sprite", combatant_sprite_body_placeholder());
  t.icon = member_or(definition, "icon", combatant_sprite_icon_placeholder());
  // This field, get_thrown_sound and flying go in by name because CombatantType::init removed them
  // from the fresh type.
  t.set("flight_height", member_or(definition, "flight_height", 50));
  t.set("get_thrown_sound", member_or(definition, "get_thrown_sound", ""));
  t.set("flying", member_or(definition, "flying", false));
  t.traits = member_or(definition, "traits", array_create(0));
  t.impact_visual_scale = member_or(definition, "impact_visual_scale", 1);
  // A handle to the struct made in CombatantType::init, so the writes below land in the type
  // itself.
  const Value stats = t.stats;
  struct_set(stats, "hpmax", member_or(definition, "hpmax", 1));
  struct_set(stats, "attack_speed", member_or(definition, "attack_speed", 1));
  const Value dps = member_or(definition, "dps", 1);
  struct_set(stats, "dps", dps);
  // Damage per hit is dps over attack_speed: 3 at a speed of 1.5 gives 2. attack_speed must
  // already be stored, and a trait that changes either one later does not recompute this.
  struct_set(stats, "damage", dps / struct_get(stats, "attack_speed"));
  struct_set(stats, "speed", member_or(definition, "speed", 1));
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ABSOLUTE_STATS)); ++i) {
    const std::string s = engine::string(ABSOLUTE_STATS.at(i));
    if (struct_exists(definition, s)) {
      struct_set(stats, s, struct_get(definition, s));
    } else {
      // The result is dereferenced at once, so stat_find must know each absolute stat that a
      // definition leaves out.
      struct_set(stats, s, stat_find(s)->dude_baseline);
    }
  }
  // Hooks must be copied before the trait loop: done afterwards, a hook missing from the
  // definition would overwrite a trait's with undefined.
  for (const char* hook : COMBATANT_TYPE_HOOKS) t.set(hook, struct_get(definition, hook));

  for (int64_t i = 0; i < static_cast<int64_t>(array_length(t.traits)); ++i) {
    const Value trait_id = t.traits.at(i);
    const Value trait = trait_get(trait_id);
    if (!trait.is_struct_value()) {
      log_line("Type " + engine::string(t.id) + " lists the unknown trait " +
               engine::string(trait_id) + "; the trait is skipped.");
      continue;
    }
    const Value trait_stats = trait["stats"];
    if (!trait_stats.is_undefined()) {
      for (const std::string& n : struct_get_names_list(trait_stats)) {
        CombatStat* stat = stat_find(n);
        const Value c = struct_get(stats, n);
        const Value a = struct_get(trait_stats, n);
        // A name that stat_find does not know counts as DERIVED and falls to the default case,
        // leaving the stat unchanged.
        switch (stat ? stat->style_code() : STAT_STYLE::DERIVED) {
          case STAT_STYLE::ADDITIVE:
            struct_set(stats, n, c + a);
            break;
          case STAT_STYLE::MULTIPLICATIVE:
            // The trait gives a relative change: 1.2 with 0.25 becomes 1.5.
            struct_set(stats, n, c * (Value(1) + a));
            break;
          case STAT_STYLE::DIMINISHING:
            // Shrinks what is left up to 1, so shares below 1 never add up past it: 0.2 with 0.5
            // gives 1 - 0.8 * 0.5 = 0.6. A stat not yet set starts from 0.
            struct_set(stats, n,
                       Value(1) - (Value(1) - (c.is_undefined() ? Value(0) : c)) * (Value(1) - a));
            break;
          default:
            break;
        }
      }
    }
    const Value functions = trait["functions"];
    if (!functions.is_undefined()) struct_merge_shallow(functions, type);
  }
}

void combatant_inherit_from_type(const Value& record, const Value& type) {
  Combatant& r = *struct_cast<Combatant>(record);
  r.impact_visual_scale = member_or(type, "impact_visual_scale", 1);
  r.flying = member_or(type, "flying", false);
  r.traits = member_or(type, "traits", array_create(0));
  r.flight_height = member_or(type, "flight_height", 50);
  r.set("get_thrown_sound", member_or(type, "get_thrown_sound", ""));
  r.height_modifier = member_or(type, "height_modifier", 1);
  // Found by the record's own type id, unlike the other members, so that id and the type argument
  // must describe the same type.
  r.stats = stat_template_get(r.type)["stats"];
  for (const char* hook : COMBATANT_TYPE_HOOKS) r.set(hook, struct_get(type, hook));
}

}  // namespace skirmada

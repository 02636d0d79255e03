/*
 * Turns an enemy definition into a registered enemy type and answers lookups by type id. The
 * constructor replaces the English names with text keys, fills the plain members from the
 * definition, inherits the stats and only then rates the difficulty from them. A rating that is a
 * number lets the type into the three shared registries, and the stat template is built last. The
 * lookup functions go through animal_type_get, so an id that is unknown or not a string gets each
 * one's fallback instead of a failed access.
 */
#include "src/battle/animal_type.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/graphics/sprite.h"
#include "src/combat/combat_stat.h"
#include "src/combat/combatant_inherit.h"
#include "src/combat/stats.h"
#include "src/core/data/struct_fields.h"
#include "src/core/geometry/vec2.h"
#include "src/core/log/echo.h"
#include "src/core/log/tracelet.h"
#include "src/run/tiers.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

// "Default" applies when the member is missing or undefined (a null pointer included).
Value member_or(const Value& definition, const char* name, const Value& fallback) {
  const Value v = struct_get_default(definition, name, fallback);
  return v.is_ptr() && v.raw_pointer() == nullptr ? fallback : v;
}

double stat_or_zero(const Value& stats, const char* name) {
  const Value v = struct_get(stats, name);
  return v.is_undefined() ? 0.0 : real(v);
}

double baseline(const char* stat) {
  // An unregistered stat gives NaN, which runs through the whole difficulty formula and makes the
  // constructor refuse the type.
  const CombatStat* s = stat_find(stat);
  return s ? real(s->dude_baseline) : std::nan("");
}

}  // namespace

const StructType& AnimalType::type_info() {
  static const StructType t(
      "AnimalType", &CombatantType::type_info(),
      {ENGINE_FIELD(AnimalType, name_plural), ENGINE_FIELD(AnimalType, name_many),
       ENGINE_FIELD(AnimalType, name_few), ENGINE_FIELD(AnimalType, tiers),
       ENGINE_FIELD(AnimalType, minimum_tier), ENGINE_FIELD(AnimalType, selectable),
       ENGINE_FIELD(AnimalType, boss), ENGINE_FIELD(AnimalType, starting_week),
       ENGINE_FIELD(AnimalType, ending_week), ENGINE_FIELD(AnimalType, height_modifier),
       ENGINE_FIELD(AnimalType, difficulty_modifier), ENGINE_FIELD(AnimalType, offensive_power),
       ENGINE_FIELD(AnimalType, defensive_power), ENGINE_FIELD(AnimalType, offense_defense_ratio),
       ENGINE_FIELD(AnimalType, difficulty_index), ENGINE_FIELD(AnimalType, stat_template)},
      struct_factory<AnimalType>);
  return t;
}

double animal_type_difficulty_index(const Value& stats, const Value& modifier) {
  const double b_dps = baseline("dps");
  const double b_hp = baseline("hpmax");
  // hpmax and dps in the stats are multiples of the baseline dude's, so the baselines cancel out
  // in the ratio: hpmax 2 and dps 2 with one target give 2 x 2 = 4, and 4^0.55 is about 2.14.
  const double hp = stat_or_zero(stats, "hpmax") * b_hp;
  const double cleave =
      1 + stat_or_zero(stats, "cleave") * (1 - stat_or_zero(stats, "cleave_reduction"));
  const double throw_chance = stat_or_zero(stats, "throw_chance");
  // Averages the targets over throws and other attacks: throw_chance 0.5, cleave 1 without
  // reduction and throw_targets 3 give 0.5 x 2 + 0.5 x 3 = 2.5. A missing throw_targets still
  // counts as one target.
  const double targets =
      std::min(4.0, (1 - throw_chance) * cleave +
                        throw_chance * std::max(1.0, stat_or_zero(stats, "throw_targets")));
  const double dps = stat_or_zero(stats, "dps") * b_dps * targets;
  const double ratio = (hp / b_dps) / (b_hp / dps);
  if (std::isnan(ratio)) return ratio;
  // Both powers give 1 at a ratio of 1, so the branches meet without a jump. A negative ratio
  // gives NaN here, which the constructor refuses as well.
  const double index = ratio < 1 ? std::pow(ratio, 0.5) : std::pow(ratio, 0.55);
  return index * real(modifier);
}

AnimalType::AnimalType(const Value& type_id, const Value& english_name, const Value& definition)
    : CombatantType(type_info()) {
  const Value self(this);
  // 2
  id = type_id;
  name = english_name;
  name_plural = member_or(definition, "name_plural", english_name + Value("s"));
  // 3-5
  loctext_set_sort_key("enemies");
  // name and name_plural still hold the English words here, because the texts are set up from
  // them; they become text keys only afterwards.
  const std::string key = "enemy_" + engine::string(id) + "_name";
  const std::string singular = engine::string(name), plural = engine::string(name_plural);
  skd_loctext_setup(key, singular, "Name of the an enemy type in singular form.");
  skd_loctext_setup(key + "_plural", plural,
                    "'Other' (plural) name of the enemy type: " + singular);
  skd_loctext_setup(key + "_few", plural,
                    "The name of a type of enemy, used when discussing a few enemies of this type "
                    "(for languages that differentiate this).");
  skd_loctext_setup(key + "_many", plural,
                    "The name of a type of enemy, used when discussing many enemies of this type "
                    "(for languages that differentiate this).");
  name = key;
  name_plural = key + "_plural";
  name_many = key + "_many";
  name_few = key + "_few";
  // 6
  tiers = member_or(definition, "tiers", array_of({1, 2, 3}));
  minimum_tier = 0;
  // An empty tier list is allowed: the type then has minimum_tier 0 and is available in no tier.
  if (array_length(tiers) > 0) {
    array_sort(tiers, true);
    minimum_tier = tiers.at(0);
    if (minimum_tier > Value(1)) echo("Minimum tier for", id, ":", minimum_tier);
  }
  // 7
  selectable = member_or(definition, "selectable", true);
  boss = member_or(definition, "boss", false);
  starting_week = member_or(definition, "starting_week", 0);
  ending_week = struct_get(definition, "ending_week");
  foot_position = member_or(definition, "foot_position", Value(struct_new<Vec2>(0, 0)));
  // Distance from the foot point to the body's left edge: left 20 with foot x 90 gives 70.
  radius = std::abs(real(member_or(definition, "left", 100)) - real(foot_position["x"]));
  height_modifier = member_or(definition, "height_modifier", 1);
  difficulty_modifier = member_or(definition, "difficulty_modifier", 1);
  smear_sprite = struct_get(definition, "smear_sprite");
  visual_scale = member_or(definition, "visual_scale", 1);
  const Value sounds = member_or(definition, "hit_sounds", array_create(0));
  hit_sounds = sounds.is_array() ? sounds : array_of({sounds});
  // 8-9
  stats = struct_create();
  offensive_power = 0;
  defensive_power = 0;
  offense_defense_ratio = 0;
  // Needs the empty stats struct made just above, and must come before the difficulty index, which
  // is computed from the inherited stats.
  combatant_type_inherit(self, definition);
  // 10
  if (sprite_exists(smear_sprite) && sprite_exists(sprite)) {
    sprite_set_offset(smear_sprite, sprite_get_xoffset(sprite), sprite_get_yoffset(sprite));
  }
  // 11
  const double index = animal_type_difficulty_index(stats, difficulty_modifier);
  // Leaving here keeps the object out of the registries with difficulty_index 0 and no stat
  // template, though its name texts are already set up.
  if (std::isnan(index)) {
    if (TRACELET) {
      tracelet("combat", "Enemy type " + engine::string(id) +
                             " has a difficulty that is not a number; the type is not registered.");
    }
    return;
  }
  difficulty_index = index;
  // 12-13, the template's assertion before the type registers itself.
  stat_template_assert_new(id);
  struct_set(ANIMAL_TYPES, engine::string(id), self);
  array_push(ANIMAL_TYPES_ARRAY, self);
  array_push(ANIMAL_TYPE_IDS, id);
  try {
    stat_template = Value(struct_new<StatTemplate>(id, self));
  } catch (...) {
    // A template that fails takes the type out of the registries again: they keep no record
    // that never came to be.
    struct_remove(ANIMAL_TYPES, engine::string(id));
    // Pops only while this type is still the last entry, so that an entry pushed after it during
    // the failed build is not removed in its place.
    if (array_length(ANIMAL_TYPES_ARRAY) > 0 && array_last(ANIMAL_TYPES_ARRAY).same(self)) {
      array_pop(ANIMAL_TYPES_ARRAY);
    }
    if (array_length(ANIMAL_TYPE_IDS) > 0 && array_last(ANIMAL_TYPE_IDS) == id) {
      array_pop(ANIMAL_TYPE_IDS);
    }
    throw;
  }
}

Value animal_type_get(const Value& type_id) {
  if (!type_id.is_string()) return undefined;
  return struct_get(ANIMAL_TYPES, type_id.str());
}

Value animal_type_get_difficulty(const Value& type_id) {
  const Value t = animal_type_get(type_id);
  if (!t.is_struct_value()) {
    echo("Animal type not found:", type_id);
    return 0;
  }
  return t["difficulty_index"];
}

bool animal_type_has_trait(const Value& type_id, const Value& trait_id) {
  const Value t = animal_type_get(type_id);
  return t.is_struct_value() && array_contains(t["traits"], trait_id);
}

std::string animal_type_get_name(const Value& type_id, const Value& count) {
  const Value t = animal_type_get(type_id);
  if (!t.is_struct_value()) return engine::string(type_id);
  // The stored name is a text key, so the suffix picks one of its sibling keys: for an id "rat",
  // "_few" leads to enemy_rat_name_few.
  return loctext(engine::string(t["name"]) +
                 plural_get_suffix(count.is_undefined() ? Value(1) : count));
}

Value animal_type_get_icon(const Value& type_id) {
  const Value t = animal_type_get(type_id);
  return t.is_struct_value() ? t["icon"] : undefined;
}

bool animal_type_is_available_in_tier(const Value& type_id, const Value& tier) {
  const Value t = animal_type_get(type_id);
  return t.is_struct_value() && array_contains(t["tiers"], tier.is_undefined() ? TIER : tier);
}

}  // namespace skirmada

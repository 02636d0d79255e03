/*
 * Builds the table of combat stats and answers lookups on it. stats_init replaces the registries,
 * then sends each row through define into the CombatStat constructor, which enters the new struct
 * in the registries itself and files its English texts under keys made from the id. The queries
 * fetch a struct by id and translate its keys when asked, so the structs hold keys and not display
 * text. Order matters in stats_init: the registries must exist before the first row, and a
 * scoreboard source can be made only once its stat is defined. The last two functions leave this
 * table alone and change stat templates instead.
 */
#include "src/combat/stats.h"

#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/graphics/asset.h"
#include "src/assets/fallback_notes.h"
#include "src/assets/stand_ins.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/combat_stat.h"
#include "src/core/instances/asset_lookup.h"
#include "src/core/text/numberstring.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

// --- CombatStat ---------------------------------------------------------------------------------

const StructType& CombatStat::type_info() {
  // Built on the first call and shared by every stat after that. The queries below index a stat by
  // "name", "description" and "glossary", so a field renamed here must be renamed there too.
  static const StructType t(
      "CombatStat", nullptr,
      {ENGINE_FIELD(CombatStat, id), ENGINE_FIELD(CombatStat, name),
       ENGINE_FIELD(CombatStat, description), ENGINE_FIELD(CombatStat, minimum),
       ENGINE_FIELD(CombatStat, icon), ENGINE_FIELD(CombatStat, style),
       ENGINE_FIELD(CombatStat, dude_baseline), ENGINE_FIELD(CombatStat, relative),
       ENGINE_FIELD(CombatStat, glossary)},
      struct_factory<CombatStat>);
  return t;
}

// Arguments left undefined take defaults, and the finished stat enters itself in the registries,
// so making one is enough to add it to the table. stats_init must have set up the registries first
// if the stat is to stay in them.
CombatStat::CombatStat(const Value& stat_id, const Value& english_name, const Value& fallback_icon,
                       const Value& english_description, const Value& baseline,
                       const Value& is_relative, const Value& floor, const Value& stat_style,
                       const Value& glossary_ids)
    : Struct(type_info()) {
  id = stat_id;
  // Text keys, not texts: the id "hpmax" gives "stat_name_hpmax" and "stat_desc_hpmax". Changing
  // an id therefore also changes the keys its translations are found under.
  name = Value("stat_name_" + engine::string(stat_id));
  description = Value("stat_desc_" + engine::string(stat_id));
  minimum = floor.is_undefined() ? Value(0) : floor;
  icon = fallback_icon;
  const Value own_name("sp_stat_" + engine::string(stat_id));
  // The note is made whenever a fallback icon was given, even if the stat's own sprite is found
  // just below.
  if (!fallback_icon.is_undefined()) fallback_note(FallbackKind::Sprite, own_name, fallback_icon);
  const Value own_icon = sprite_get_id_by_name(own_name);
  // A sprite named after the stat, such as "sp_stat_cleave", wins over the fallback. At -1 the
  // fallback stays, and a stat with neither keeps an undefined icon.
  if (own_icon != Value(-1)) icon = own_icon;
  style = stat_style.is_undefined() ? Value::int64(STAT_STYLE::ADDITIVE) : stat_style;
  // Must come before the two setups below, so that both texts are filed under this key.
  loctext_set_sort_key("stats");
  // Each text carries the other in its note: the name quotes the English description, and the
  // description quotes the English name.
  skd_loctext_setup(
      name, english_name,
      "The name of the stat which has the description: " + engine::string(english_description));
  skd_loctext_setup(description, english_description,
                    "The description for the stat called: " + engine::string(english_name));
  dude_baseline = baseline;
  // Settled before the registration below, which reads it to decide whether the id belongs in
  // ABSOLUTE_STATS.
  relative = is_relative.is_undefined() ? Value(true) : is_relative;
  glossary = glossary_ids.is_undefined() ? array_create(0) : glossary_ids;
  const Value self(this);
  // Registration comes last, when every field is set. Ids must be unique: a repeated one would
  // take over the entry here but stand twice in STAT_IDS, since nothing checks for it.
  struct_set(STATS, engine::string(stat_id), self);
  array_push(STAT_IDS, stat_id);
  if (!static_cast<bool>(relative)) array_push(ABSOLUTE_STATS, stat_id);
}

// The style as a plain integer for C++ callers. A style that is not numeric counts as additive,
// the same default the constructor uses.
int64_t CombatStat::style_code() const noexcept {
  return style.is_numeric() ? style.integer() : STAT_STYLE::ADDITIVE;
}

// --- The table ----------------------------------------------------------------------------------

namespace {

// One row: the English texts, the fallback icon's name ("" for none), the description's fills,
// the baseline, relative and minimum (nullopt: left to the constructor's default), the style and
// the glossary.
struct StatRow {
  const char* id;
  const char* name;
  const char* fallback;
  const char* description;
  // In placeholder order: the first entry replaces {0}, the second {1}. A word moved within the
  // description keeps its number, so translations may reorder the sentence.
  std::vector<std::string> fills;
  double baseline;
  std::optional<bool> relative;
  std::optional<double> minimum;
  int64_t style;
  std::vector<const char*> glossary;
};

// Turns a row into a CombatStat. Each option the row leaves empty goes on as undefined, which is
// what makes the constructor pick its default: {} for relative becomes true, and {} for minimum
// becomes 0.
void define(const StatRow& r) {
  std::vector<Value> fills(r.fills.begin(), r.fills.end());
  // A description without fills skips string_fill and is used exactly as written.
  const std::string desc =
      fills.empty() ? std::string(r.description) : string_fill(r.description, Args(fills));
  // An empty name gives an undefined icon, so the constructor makes no fallback note for it.
  const Value icon = *r.fallback ? asset_get_index(assets_stat_fallback_name(r.fallback)) : Value();
  std::vector<Value> gloss(r.glossary.begin(), r.glossary.end());
  // The result is not needed here, because the constructor has already put the stat in the
  // registries.
  const Value stat = Value(struct_new<CombatStat>(
      Value(r.id), Value(r.name), icon, Value(desc), Value(r.baseline),
      r.relative ? Value(*r.relative) : Value(), r.minimum ? Value(*r.minimum) : Value(),
      Value::int64(r.style), array_from(std::move(gloss))));
  (void)stat;
}

// Rows are defined in the order written, which becomes the order of STAT_IDS. The whole list is
// built before the first define runs, so every keyword call in it happens before any of its stats
// is registered.
void define_all(std::initializer_list<StatRow> rows) {
  for (const StatRow& r : rows) define(r);
}

// The stat must already be defined, as its name and icon are read without a check. The name handed
// on is the text key, not the translated name.
Value source_of(const char* id) {
  CombatStat* s = stat_find(id);
  return Value(struct_new<ScoreboardSourceInfo>(Value(id), s->name, s->icon));
}

constexpr int64_t DIM = STAT_STYLE::DIMINISHING;
constexpr int64_t ADD = STAT_STYLE::ADDITIVE;
constexpr int64_t MUL = STAT_STYLE::MULTIPLICATIVE;
constexpr int64_t DER = STAT_STYLE::DERIVED;
// Glossary id listed last by the rows whose description calls the stat a diminishing one. The
// style does not add it: throw_chance and crit_resistance are DIM too but go without.
const char* const DIMSTAT = "gt_diminishing_stat";

}  // namespace

// Fresh registries are assigned rather than the old ones extended, so a second run does not list
// ids twice. Anything that kept the earlier STATS struct goes on seeing the earlier stats.
void stats_init() {
  STATS = struct_create();
  STAT_IDS = array_create(0);
  ABSOLUTE_STATS = array_create(0);
  const std::string ds = keyword("Diminishing Stat");
  const std::string crits = keyword("Critical Hits");

  // The first five rows leave relative empty and so become the relative stats. The baseline of dps
  // is typed in, not computed: 20 is the 2 of attack_speed times the 10 of damage, so the three
  // must be changed together. HP_BASE is read once here, and a later change to it does not reach
  // the hpmax stat.
  define_all({
      {"hpmax",
       "Max HP",
       "hpmax",
       "How much damage you can take.",
       {},
       real(HP_BASE),
       {},
       {},
       MUL,
       {}},
      {"dps",
       "DPS",
       "attack",
       "How much damage you deal per second while {0}, determined by multiplying your {1} and {2}.",
       {keyword_variable("Attacking"), keyword("Attack Speed"), keyword("Attack Power")},
       20,
       {},
       {},
       DER,
       {"attack_speed", "damage"}},
      {"damage",
       "Attack Power",
       "attack",
       "How much damage you deal with each {0}.",
       {keyword_variable("Attack")},
       10,
       {},
       {},
       MUL,
       {}},
      {"attack_speed",
       "Attack Speed",
       "attack_speed",
       "How many times per second you {0}.",
       {keyword_variable("Attack")},
       2,
       {},
       {},
       MUL,
       {}},
      {"speed", "Run Speed", "speed", "How fast you can move.", {}, 1, {}, {}, MUL, {}},
      {"visual_scale_modifier",
       "Visual Scale",
       "",
       "How large you appear on screen.",
       {},
       1,
       false,
       0.1,
       MUL,
       {}},
      {"throw_resistance",
       "Throw Resistance",
       "resistance",
       "Your chance to resist when an opponent attempts to {0} you. Throw Resistance is a {1}.",
       {keyword("Throw"), ds},
       0,
       false,
       0,
       DIM,
       {DIMSTAT}},
  });

  // Must be set before the text below is made. The redirected share is what remains, 1 - 0.5 =
  // 0.5, and it is written into the description now, so changing the value later leaves the text
  // as it was.
  DEFLECTION_DAMAGE_DELETION = 0.5;
  const std::string redirected =
      numberstring_as_percent(Value(1) - DEFLECTION_DAMAGE_DELETION, 0, true);
  // Six fills serve {0} to {5}; the first is the percentage worked out above.
  define({"deflection",
          "Deflection",
          "deflection",
          "A chance to Deflect incoming damage, taking no damage and instead redirecting {0} of "
          "the damage as {1} to an ally with high current {2}. Allies can {3} or {4} damage that "
          "is redirected to them through Deflection. Deflection is a {5}.",
          {keyword_variable(redirected), keyword("Direct Damage"), keyword("HP"), keyword("Block"),
           keyword("Evade"), ds},
          0,
          false,
          0,
          DIM,
          {"gt_direct_damage", "gt_hp", "gt_block", "evasion", DIMSTAT}});
  DEFLECTION_SCOREBOARD_SOURCE = source_of("deflection");

  // From here to the end of the table every row gives relative as false, so all these ids also go
  // into ABSOLUTE_STATS. knockout_rounds has a minimum of 1 where the other rows of this list have
  // 0.
  define_all({
      {"thrown_cooldown",
       "Thrown Cooldown",
       "",
       "After being thrown, how many seconds before you can be thrown again.",
       {},
       5,
       false,
       0,
       ADD,
       {}},
      {"size",
       "Size",
       "",
       "The bigger you are, the... scarier... you are?",
       {},
       1,
       false,
       0,
       ADD,
       {}},
      {"cleave",
       "Cleave",
       "cleave",
       "A chance to hit an additional target near your {0} when you {1}. Every 100% Cleave is a "
       "guaranteed extra hit.",
       {keyword("Primary Target"), keyword_variable("Attack")},
       0,
       false,
       0,
       ADD,
       {"gt_primary_target"}},
      {"knockout_rounds",
       "Knockout Rounds",
       "knockout_rounds",
       "If knocked out, how many rounds it takes to recover.",
       {},
       3,
       false,
       1,
       ADD,
       {}},
      {"throw_targets",
       "Throw Targets",
       "",
       "If throwing, how many targets you can throw at once.",
       {},
       3,
       false,
       0,
       ADD,
       {}},
      {"throw_chance",
       "Throw Chance",
       "",
       "When attacking, the chance you land an attack that throws the target.",
       {},
       0.15,
       false,
       0,
       DIM,
       {}},
      {"crit_chance",
       "Crit Chance",
       "crit_chance",
       "The chance you land a {0}, dealing increased damage. Crit Chance is a {1}.",
       {keyword("Critical Hit"), ds},
       0,
       false,
       0,
       DIM,
       {"gt_critical_hit", DIMSTAT}},
      {"regeneration",
       "Regeneration",
       "regeneration",
       "Every second, you will passively {0} for this percentage of your {1}.",
       {keyword("Heal"), keyword("Max HP")},
       0,
       false,
       0,
       ADD,
       {"gt_heal", "hpmax"}},
  });
  // Takes its name and icon from the stat just defined, so it cannot move above the list.
  REGENERATION_SCOREBOARD_SOURCE = source_of("regeneration");

  define({"lifesteal",
          "Lifesteal",
          "lifesteal",
          "A chance when dealing {0} to {1} yourself for an amount equal to the damage dealt.",
          {keyword("Direct Damage"), keyword("Heal")},
          0,
          false,
          0,
          ADD,
          {"gt_direct_damage", "gt_heal"}});
  LIFESTEAL_SCOREBOARD_SOURCE = source_of("lifesteal");

  // The third text of a row names a fallback icon, not a stat: miss_chance borrows "attack_speed"
  // and vulnerability borrows "cleave". crit_damage and healing_surge start at 1 with a minimum of
  // 1, while the other rows here have 0 for both.
  define_all({
      {"stun_resistance",
       "Stun Resistance",
       "stun_resistance",
       "How many times the target must be hit with a stun before actually getting stunned.",
       {},
       0,
       false,
       0,
       ADD,
       {}},
      {"miss_chance",
       "Miss Chance",
       "attack_speed",
       "The chance that your damage fails to connect with a target. Miss Chance is a {0}.",
       {ds},
       0,
       false,
       0,
       DIM,
       {DIMSTAT}},
      {"crittable",
       "Crit Exposure",
       "crittable",
       "Increases your chance to receive {0}.",
       {crits},
       0,
       false,
       0,
       ADD,
       {"gt_critical_hit"}},
      {"crit_resistance",
       "Crit Avoidance",
       "resistance",
       "A chance to prevent {0}, causing them to land as normal hits instead.",
       {crits},
       0,
       false,
       0,
       DIM,
       {"gt_critical_hit"}},
      {"crit_weakness",
       "Crit Vulnerability",
       "weakness",
       "Increases the damage you take from {0}.",
       {crits},
       0,
       false,
       0,
       ADD,
       {"gt_critical_hit"}},
      {"evasion",
       "Evasion",
       "evasion",
       "The chance to Evade incoming damage, preventing it. Evasion is a {0}.",
       {ds},
       0,
       false,
       0,
       DIM,
       {DIMSTAT}},
      {"taunt_resistance",
       "Taunt Resistance",
       "taunt_resistance",
       "The chance to ignore a {0}.",
       {keyword("Taunt")},
       0,
       false,
       0,
       DIM,
       {"gt_taunt"}},
      {"crit_damage",
       "Crit Damage",
       "crit_damage",
       "Increases the damage of your {0}.",
       {crits},
       1,
       false,
       1,
       ADD,
       {"gt_critical_hit"}},
      {"toughness",
       "Toughness",
       "toughness",
       "Reduces all incoming damage. Toughness is a {0}.",
       {ds},
       0,
       false,
       0,
       DIM,
       {DIMSTAT}},
      {"vulnerability",
       "Vulnerability",
       "cleave",
       "Increases all incoming damage.",
       {},
       0,
       false,
       0,
       ADD,
       {}},
      {"healing_resistance",
       "Healing Resistance",
       "weakness",
       "Reduces incoming {0}.",
       {keyword("Healing")},
       0,
       false,
       0,
       DIM,
       {"gt_heal"}},
      {"healing_surge",
       "Healing Received",
       "healing_surge",
       "Increases incoming {0}.",
       {keyword("Healing")},
       1,
       false,
       1,
       MUL,
       {"gt_heal"}},
      {"cleave_reduction",
       "Cleave Damage Down",
       "cleave",
       "Reduces the damage dealt by {0}. Cleave Damage Down is a {1}.",
       {keyword("Cleave"), ds},
       0,
       false,
       0,
       DIM,
       {"cleave", DIMSTAT}},
      {"block_chance",
       "Block Chance",
       "resistance",
       "The chance to Block incoming {0}, preventing it. Block Chance is a {1}.",
       {keyword("Direct Damage"), ds},
       0,
       false,
       0,
       DIM,
       {"gt_direct_damage", DIMSTAT}},
      {"piercing",
       "Piercing",
       "piercing",
       "A portion of your damage that ignores {0}.",
       {keyword("Temporary Health")},
       0,
       false,
       0,
       ADD,
       {"gt_temphealth"}},
  });

  // {speed} is stored unfilled, unlike the numbered placeholders above, which define fills before
  // the text is filed.
  skd_loctext_setup("combat_stat_speed_text", "{speed} Ft/Second",
                    "Displays the speed of a Dude in feet per second.");
}

// --- Queries ------------------------------------------------------------------------------------

Value stat_get(StrArg stat_id) { return struct_get(STATS, stat_id.view()); }

// The pointer leads to the struct held by the registry, so a change made through it changes the
// table. Look the stat up again after stats_init, which makes new structs.
CombatStat* stat_find(StrArg stat_id) { return struct_cast<CombatStat>(stat_get(stat_id.view())); }

std::string stat_get_name(StrArg stat_id) {
  return loctext(engine::string(stat_get(stat_id.view())["name"]));
}

// Translation comes first, because the colour markup to be converted is part of the translated
// text.
std::string stat_get_description(StrArg stat_id) {
  return string_replace_colors(loctext(engine::string(stat_get(stat_id.view())["description"])));
}

Value stat_get_glossary_terms(StrArg stat_id) { return stat_get(stat_id.view())["glossary"]; }

Value dude_type_stat_change(const Value& dude_type_id, const Value& stat_id, const Value& amount) {
  stat_template_stat_change(stat_template_get(dude_type_id), stat_id, amount);
  return undefined;
}

// Each dude type under the tag receives the full amount, not a share: 5 on a tag with three types
// makes three changes of 5. A type listed twice would be changed twice.
Value dude_tag_stat_change(const Value& tag_id, const Value& stat_id, const Value& amount) {
  const Value types = dude_tag_get_dude_types(tag_id);
  // A tag that yields no array of types changes nothing.
  if (!types.is_array()) return undefined;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(types)); ++i) {
    stat_template_stat_change(stat_template_get(types.at(i)), stat_id, amount);
  }
  return undefined;
}

}  // namespace skirmada

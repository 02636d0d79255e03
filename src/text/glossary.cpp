/*
 * Builds the glossary and answers lookups in it. The keyword functions wrap a name in a color
 * token, which string_replace_colors later swaps for the real color string. init_glossary composes
 * the English descriptions from such keywords and creates the terms; the constructor of a term
 * registers its two texts and enters the term in GLOSSARY_TERMS. The icon, name and description
 * getters also accept ids of stats, dude types and consumables and try those registries in a fixed
 * order. Those registries must be filled before init_glossary runs, or raw ids end up in the
 * descriptions.
 */
#include "src/text/glossary.h"

#include <string>
#include <unordered_set>

#include "engine/core/array.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "src/assets/sprites.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/traits.h"
#include "src/combat/stats.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/echo.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/text/skd_loctext_fill.h"
#include "src/text/thing_kinds.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/synergy.h"

namespace skirmada {

using namespace engine;

namespace {

// Content that names a stat, dude type or consumable this build does not register gets the id
// itself as the name; each such id is reported once.
void report_missing(const std::string& what, const std::string& id) {
  // The set lives as long as the program, and insert tells whether the entry is new. The kind is
  // part of the entry, so "stat/lich" and "dude type/lich" would be reported separately.
  static std::unordered_set<std::string> reported;
  if (reported.insert(what + "/" + id).second) {
    echo("Keyword for an unregistered " + what + ": " + id);
  }
}

bool is_dude_type(const Value& id) {
  // The string test comes first, so undefined or a number is rejected before it could be turned
  // into text and looked up as a key. The two checks below work the same way.
  return id.is_string() && struct_exists(DUDE_TYPES, engine::string(id));
}
bool is_stat(const Value& id) { return id.is_string() && struct_exists(STATS, engine::string(id)); }
bool is_consumable(const Value& id) {
  return id.is_string() && struct_exists(CONSUMABLES, engine::string(id));
}

}  // namespace

// The color stays a token in the result: keyword("HP") gives "[c:g]HP[/c]". Texts registered with
// it therefore do not depend on the value of KEYWORD_GLOSSARY_STRING.
std::string keyword(StrArg text) { return engine::string("[c:g]{0}[/c]", Value(text.view())); }

// The same wrapping with the other token, for values and emphasized words: "30%" becomes
// "[c:v]30%[/c]".
std::string keyword_variable(StrArg text) {
  return engine::string("[c:v]{0}[/c]", Value(text.view()));
}

std::string keyword_stat(StrArg stat_id) {
  const std::string id(stat_id.view());
  if (!struct_exists(STATS, id)) {
    // An unknown stat is not an error: the id is reported and then used as the name, so the
    // sentence around it still gets built.
    report_missing("stat", id);
    return keyword(id);
  }
  return keyword(stat_get_name(id));
}

// The name shown is that of the type's synergy, not of the type itself; keyword_dude gives the
// latter. An id that is no string is reported and shown in its text form.
std::string keyword_ability(const Value& dude_type_id) {
  if (!is_dude_type(dude_type_id)) {
    report_missing("dude type", engine::string(dude_type_id));
    return keyword(engine::string(dude_type_id));
  }
  return keyword(dude_synergy_get_name(dude_type_id));
}

std::string keyword_consumable(const Value& consumable_id, const Value& plural) {
  std::string name;
  if (is_consumable(consumable_id)) {
    name = consumable_get_name(consumable_id);
  } else {
    name = engine::string(consumable_id);
    report_missing("consumable", name);
  }
  // The "s" goes on before the color token is closed, so it is colored with the name. It is also
  // added when the name is only the fallback id.
  if (static_cast<bool>(plural)) name += "s";
  return keyword(name);
}

// Uses the variable color, unlike the stat, ability and consumable keywords, which use the
// glossary color.
std::string keyword_dude(const Value& dude_type_id, const Value& plural, const Value& possessive) {
  std::string name;
  if (is_dude_type(dude_type_id)) {
    name = dude_type_get_name(dude_type_id);
  } else {
    name = engine::string(dude_type_id);
    report_missing("dude type", name);
  }
  // Plural wins when both flags are set. With the fallback name "manager", plural gives
  // "managers", possessive gives "manager's", and both together give "managers".
  if (static_cast<bool>(plural)) {
    name += "s";
  } else if (static_cast<bool>(possessive)) {
    name += "'s";
  }
  return keyword_variable(name);
}

// Only the two opening tokens are swapped; the closing "[/c]" stays in the text. Text without
// tokens passes through unchanged.
std::string string_replace_colors(StrArg text) {
  const std::string v = string_replace_all(text.view(), "[c:v]", KEYWORD_VARIABLE_STRING);
  return string_replace_all(v, "[c:g]", KEYWORD_GLOSSARY_STRING);
}

// ---- Terms -------------------------------------------------------------------------------

const StructType& GlossaryTerm::type_info() {
  // Built on the first call and shared by all terms afterwards. The getters below read fields by
  // name, as in term["icon"], so a field renamed here must be renamed there too.
  static const StructType t(
      "GlossaryTerm", nullptr,
      {ENGINE_FIELD(GlossaryTerm, id), ENGINE_FIELD(GlossaryTerm, icon),
       ENGINE_FIELD(GlossaryTerm, name), ENGINE_FIELD(GlossaryTerm, description),
       ENGINE_FIELD(GlossaryTerm, glossary), ENGINE_FIELD(GlossaryTerm, dude_type)},
      struct_factory<GlossaryTerm>);
  return t;
}

// Creating a term is enough to register it, since the constructor has side effects on both LOCTEXT
// and GLOSSARY_TERMS. The English texts go to loctext only; the object keeps their keys.
GlossaryTerm::GlossaryTerm(const std::string& term_id, const Value& term_icon,
                           const std::string& en_name, const std::string& en_description,
                           const Value& related, const Value& linked_type)
    : Struct(type_info()) {
  // Must precede both skd_loctext_setup calls, which take their section from this shared default.
  // It is not restored afterwards, so later registrations elsewhere have to set their own.
  LOCTEXT->sort_key_default = "_glossary";
  // Set before the keys are built, because both are made from this field.
  id = Value(term_id);
  icon = term_icon;
  // For the id "gt_hp" the keys are "glossary_term_gt_hp_name" and
  // "glossary_term_gt_hp_description". Changing an id therefore changes the keys its texts are
  // stored under.
  const std::string name_key = glossary_term_get_name_tag(id);
  const std::string description_key = "glossary_term_" + engine::string(id) + "_description";
  // The note beside each text quotes the other English text, so whoever reads one entry sees the
  // name and the description together.
  skd_loctext_setup(name_key, en_name,
                    "The name of a glossary term with the description: " + en_description);
  skd_loctext_setup(description_key, en_description,
                    "The description of the glossary term called: " + en_name);
  // From here on name and description are loctext keys, not readable text. The getters resolve
  // them on each call instead of keeping the English wording in the term.
  name = name_key;
  description = description_key;
  // A term without related ids gets an empty array of its own, so readers of this field can loop
  // over it without testing for undefined.
  glossary = related.is_undefined() ? array_create(0) : related;
  dude_type = linked_type;
  // The id is the key, so ids have to be unique: a second term with the same id would take the
  // place of the first.
  struct_set(GLOSSARY_TERMS, engine::string(id), Value(this));
}

namespace {

// A term's own icon, referenced as an asset (undefined when the game has no such sprite).
Value icon(std::string_view sprite) {
  const Value found = assets_sprite_find(sprite);
  return found.is_ref() ? found : undefined;
}

// Creates a term for its side effects: the reference make_ref returns is dropped, and the getters
// find the object through GLOSSARY_TERMS. The views are copied into strings because the
// constructor takes std::string.
void term(StrArg id, const Value& term_icon, StrArg name, StrArg description,
          const Value& related = undefined, const Value& linked_type = undefined) {
  make_ref<GlossaryTerm>(std::string(id.view()), term_icon, std::string(name.view()),
                         std::string(description.view()), related, linked_type);
}

}  // namespace

// The keywords are resolved while this runs, so the names of stats and dude types become fixed
// parts of the English descriptions. The order of the terms does not matter for links, since
// related entries are plain ids: "gt_heal" names "gt_hp", which is created later.
void init_glossary() {
  const Value none;
  // Short names for the keyword functions, returning Value as the placeholders of engine::string
  // take it: kw and kv for the two colors, ks for a stat, kd for a dude type and ka for its
  // ability.
  const auto kw = [](const char* t) { return Value(keyword(t)); };
  const auto kv = [](const char* t) { return Value(keyword_variable(t)); };
  const auto ks = [](const char* t) { return Value(keyword_stat(t)); };
  // The flags default to false, so kd("manager") is the plain name and kd("manager", true) the
  // plural.
  const auto kd = [](const char* t, bool plural = false, bool possessive = false) {
    return Value(keyword_dude(t, plural, possessive));
  };
  const auto ka = [](const char* t) { return Value(keyword_ability(t)); };
  // Looked up once because both "gt_revenant" and "gt_thrall" use it.
  const Value undead_icon = icon("sp_stat_lifesteal");

  // The related list may hold ids other than terms: "cleave" is a stat, "lich" further down a dude
  // type. The icon, name and description getters accept each of these kinds.
  term("gt_direct_damage", none, "Direct Damage",
       engine::string("Damage dealt by {0}, {1}, and other sources of damage if specified in "
                      "their tooltips.",
                      kv("Attack"), ks("cleave")),
       array_of({"cleave"}));
  term("gt_heal", none, "Healing",
       engine::string("Restores lost {0}. A combatant cannot be healed above its {1}.", kw("HP"),
                      ks("hpmax")),
       array_of({"gt_hp"}));
  term("gt_taunt", icon("sp_stat_taunt_resistance"), "Taunt",
       engine::string("Taunting forces an enemy to {0} the Taunter as its {1} for a short period "
                      "of time.",
                      kv("Attack"), kw("Primary Target")),
       array_of({"gt_primary_target"}));
  term("gt_hp_equalizing", none, "HP Equalizing",
       engine::string("Sets the {0} of the affected combatants to the same {1}: the average of "
                      "their current values.",
                      kw("HP Percentage"), kv("percentage")),
       array_of({"gt_hp_percentage", "gt_hp"}));
  // No related list is passed here, so the term ends up with an empty array.
  term("gt_roster", none, "Roster",
       engine::string("The Zarav you own, in the order they stand. Dudes on the {0} fight in "
                      "every battle.",
                      kv("Roster")));
  term("gt_summoned_zuvov", none, "Summoned Zarav",
       engine::string("Zarav created during a battle. They are not {0} and leave when the "
                      "battle ends.",
                      kw("Roster Zarav")),
       array_of({"gt_roster_dude", "gt_spawning"}));
  term("gt_family", none, "Dude Family",
       engine::string("Every {0} belongs to a family. Relics of a family help all of its "
                      "members.",
                      kv("Dude Type")));
  term("gt_thrown", none, "Throwing",
       engine::string("Some combatants throw a Dude at an enemy. A thrown Dude deals {0} where "
                      "he lands.",
                      kw("Direct Damage")),
       array_of({"gt_direct_damage"}));
  term("gt_temphealth", none, "Temporary Health",
       engine::string("Extra health that takes damage before {0}. It cannot be {1} and fades "
                      "when the battle ends.",
                      kw("HP"), kw("Healed")),
       array_of({"gt_hp", "gt_heal"}));
  term("gt_dash", none, "Dash",
       engine::string("A quick move to a new spot on the battlefield, {0} of the usual "
                      "movement speed.",
                      kv("much faster")));
  // This term and "gt_knocked_out" list each other, as do some later pairs. Code that follows
  // related ids from term to term must remember which ones it has visited, or it will not end.
  term("gt_fatal_damage", none, "Fatal Damage",
       engine::string("Damage that brings a combatant's {0} to {1} or below.", kw("HP"), kv("0")),
       array_of({"gt_hp", "gt_knocked_out"}));
  term("gt_knocked_out", none, "Getting Knocked Out",
       engine::string("A combatant that takes {0} is knocked out and becomes {1}.",
                      kw("Fatal Damage"), kw("Unconscious")),
       array_of({"gt_fatal_damage", "gt_unconscious"}));
  term("gt_unconscious", none, "Unconscious",
       engine::string("An Unconscious combatant takes no part in the battle until it is "
                      "{0} or the battle ends.",
                      kv("revived")),
       array_of({"gt_knocked_out"}));
  term("gt_killing_blow", none, "Killing Blow",
       engine::string("The hit that deals {0} to an enemy.", kw("Fatal Damage")),
       array_of({"gt_fatal_damage"}));
  term("gt_critical_hit", none, "Critical Hit (Crit)",
       engine::string("An {0} that deals extra damage. The chance is set by {1} and the extra "
                      "damage by {2}.",
                      kv("Attack"), ks("crit_chance"), ks("crit_damage")),
       array_of({"crit_chance", "crit_damage"}));
  term("gt_block", icon("sp_stat_block_chance"), "Blocking",
       engine::string("Blocking fully prevents incoming damage. Only {0} can be blocked.",
                      kw("Direct Damage")),
       array_of({"block_chance"}));
  term("gt_invisible", none, "Invisible",
       engine::string("Enemies cannot choose an Invisible combatant as their {0}.",
                      kw("Primary Target")),
       array_of({"gt_primary_target"}));
  term("gt_overhealing", none, "Overhealing",
       engine::string("{0} beyond a combatant's {1}. It is lost unless something uses it.",
                      kw("Healing"), ks("hpmax")),
       array_of({"gt_heal", "hpmax"}));
  term("gt_spawning", none, "Spawning",
       engine::string("Creating a new combatant during a battle. Spawned Dudes are {0}.",
                      kv("Summoned Zarav")));
  term("gt_attack_damage", none, "Attack Damage",
       engine::string("The damage of a combatant's {0}, set by its {1}.", kv("Attack"),
                      ks("damage")),
       array_of({"damage"}));
  term("gt_deflected_damage", none, "Deflected Damage",
       engine::string("Damage sent back at the attacker by {0}. It is not {1}.", ks("deflection"),
                      kw("Direct Damage")),
       array_of({"deflection", "gt_direct_damage"}));
  term("gt_stun", none, "Stuns",
       engine::string("A Stunned combatant cannot move, {0} or use abilities for the duration.",
                      kv("Attack")));
  term("gt_invulnerable", none, "Invulnerable",
       engine::string("An Invulnerable combatant takes {0} damage.", kv("no")));
  term("gt_hp", none, "HP (Hit Points)",
       engine::string("HP represents how healthy a combatant is. If it is below {0}, the "
                      "combatant is considered to be injured.",
                      kv("100%")));
  term("gt_hp_percentage", none, "HP Percentage",
       engine::string("A combatant's {0} divided by its {1}.", kw("HP"), ks("hpmax")),
       array_of({"gt_hp", "hpmax"}));
  term("gt_roster_dude", none, "Roster Dude",
       engine::string("A Dude you own, standing on the {0}. {1} are not Roster Dudes.",
                      kw("Roster"), kw("Summoned Zarav")),
       array_of({"gt_roster", "gt_summoned_zuvov"}));
  term("gt_wielder", none, "Wielder", engine::string("The Dude that holds a {0}.", kv("Trinket")));
  term("gt_cooldown", none, "Cooldown",
       engine::string("The time an ability needs before it can be used {0}.", kv("again")));
  term("gt_global_cooldown", none, "Global Cooldown",
       engine::string("A Cooldown shared by every Dude of the {0}.", kv("team")));
  term("gt_team", none, "Team",
       engine::string("The combatants that fight on the same side, {0} included.",
                      kw("Summoned Zarav")),
       array_of({"gt_summoned_zuvov"}));
  term("gt_restock", none, "Restocking",
       engine::string("Refills a shop with new goods after they have been bought. See {0}.",
                      kw("Stocking")),
       array_of({"gt_stock"}));
  term("gt_stock", none, "Stocking",
       engine::string("The goods a shop offers when you {0} it.", kv("visit")));
  term("gt_store", none, "Stored Damage",
       engine::string("Damage kept for later instead of being taken at once. Stored Damage can "
                      "be {0}.",
                      kw("Expelled")),
       array_of({"gt_expel"}));
  term("gt_expel", none, "Expelled Damage",
       engine::string("{0} released all at once onto enemies.", kw("Stored Damage")),
       array_of({"gt_store"}));
  term("gt_best_fit", none, "Best Fit",
       engine::string("The {0} for whom a bonus does the most good.", kw("Roster Dude")),
       array_of({"gt_roster_dude"}));
  term("gt_transfer", none, "Transferred Damage",
       engine::string("Damage moved from one combatant to another. It is not {0}.",
                      kw("Direct Damage")),
       array_of({"gt_direct_damage"}));
  // The numbers are a worked case and must stay consistent: the new 10% is cut by the 30% already
  // there, 10% x (1 - 0.30) = 7%, and 30% + 7% = 37%. The arguments fill {0} to {7} in order, so
  // the stat name appears twice, at {1} and {7}.
  term("gt_diminishing_stat", none, "Diminishing Stat",
       engine::string("These stats are reduced by the existing value when applied from each "
                      "independent source. For example, if you already have {0} {1} and get {2} "
                      "from a new source, the new {3} is reduced by {4}, resulting in a {5} "
                      "gain. Therefore, you end up with {6} {7}.",
                      kv("30%"), ks("toughness"), kv("10%"), kv("10%"), kv("30%"), kv("7%"),
                      kv("37%"), ks("toughness")),
       array_of({"toughness"}));
  term("gt_primary_target", none, "Primary Target",
       engine::string("The enemy that a combatant {0} and moves towards.", kv("Attacks")));
  // The text has no placeholders, so it is passed as a plain literal without engine::string.
  term("gt_independent", none, "Independent Stacking",
       "When a Buff stacks Independently, each stack of the Buff has its own timer and is "
       "considered an independent source of stats.",
       undefined);
  term("gt_chained", none, "Chained Effect",
       engine::string("An effect that jumps from its target to {0} nearby ones.", kv("further")),
       undefined);
  term("gt_true_damage", none, "True Damage",
       engine::string("Damage that ignores {0} and every other reduction.", ks("toughness")),
       array_of({"toughness"}));
  term("gt_direct_crit", none, "Direct Crit",
       engine::string("A {0} dealt as {1}.", kw("Critical Hit"), kw("Direct Damage")),
       array_of({"gt_critical_hit", "gt_direct_damage"}));
  term("gt_raw_healing", none, "Raw Healing",
       engine::string("{0} before any bonus or reduction is applied.", kw("Healing")),
       array_of({"gt_heal"}));
  term("gt_siphon", none, "Siphoning",
       engine::string("Takes {0} from one combatant and gives it to another.", kw("HP")),
       array_of({"gt_hp", "gt_transfer"}));
  term("gt_donation", none, "Donation",
       engine::string("Gives part of a Dude's {0} to an ally.", kw("HP")), array_of({"gt_hp"}));
  // Two kinds of placeholders meet here. {0} and {1} are filled now, while the {variables|...}
  // ones stay in the registered text until glossary_term_get_description fills them from the
  // synergy of the linked type, "warlock". A term that uses them needs that last argument, or they
  // are shown as written.
  term("gt_pact", icon("sp_stat_vulnerability"), "Pact",
       engine::string("When the {0} takes damage, he only takes {variables|pact_upfront|percent} "
                      "of the damage initially. The other {variables|pact_percentage|percent} of "
                      "the damage gets {1} in his Pact, and he takes this damage over the next "
                      "{variables|pact_duration} seconds.",
                      kd("warlock"), kw("Stored")),
       array_of({"gt_store"}), "warlock");
  // Unga and Bunga explain each other and share the linked type "cave", so their {variables|...}
  // names must both exist in that type's first synergy.
  term("gt_unga", icon("sp_stat_damage"), "Unga",
       engine::string("When the {0} deals {1}, he generates that amount of Unga. When his Unga "
                      "reaches {variables|unga_required|percent} of his {2}, he {3}.",
                      kd("cave"), kw("Direct Damage"), ks("damage"), kw("Bunga")),
       array_of({"gt_bunga", "gt_direct_damage", "damage"}), "cave");
  term("gt_bunga", icon("sp_stat_throw_chance"), "Bunga",
       engine::string("The Dude throws a big rock at one of the enemies with the highest {0}, "
                      "dealing damage equal to {variables|bunga_damage|percent} of his {1}.",
                      kw("HP"), ks("damage")),
       array_of({"gt_hp", "damage"}), "cave");
  // Mentions a dude type but has no {variables|...} placeholders, so no linked type is given. The
  // same holds for "gt_intern".
  term("gt_micromanage_target", icon("sp_stat_crit_chance"), "Micromanage Target",
       engine::string("A target enemy that a {0} has chosen. If the Micromanage Target dies, the "
                      "{1} immediately chooses a new one.",
                      kd("manager"), kd("manager")));
  term("gt_intern", none, "Intern",
       engine::string("When battle starts, each {0} chooses several {1} as Interns. Zarav can be "
                      "Interns for multiple {2} simultaneously.",
                      kd("manager"), kw("Roster Zarav"), kd("manager", true)),
       array_of({"gt_roster_dude"}));
  // Uses both names of the same type: kd gives the dude's own name, ka that of his ability.
  term("gt_revenant", undead_icon, "Revenant",
       engine::string("Granted to a Dude when a {0} deals {1} to him through his {2}. Grants a "
                      "stacking {variables|revenant_damage|percent} {3} and "
                      "{variables|revenant_cleave|percent} {4} for the rest of the battle.",
                      kd("lich"), kw("Fatal Damage"), ka("lich"), ks("damage"), ks("cleave")),
       array_of({"lich", "gt_fatal_damage", "damage", "cleave"}), "lich");
  term("gt_thrall", undead_icon, "Thrall",
       engine::string("The {0} below the {1} on the {2}. The {3} can {4} damage in a Thrall up to "
                      "{variables|thrall_storage_cap|percent} of the Thrall's {5}.",
                      kv("Dude Type"), kd("lich"), kw("Roster"), kd("lich"), kw("Store"),
                      ks("hpmax")),
       array_of({"lich", "gt_roster", "gt_store", "hpmax"}), "lich");
  term("gt_time_anomalies", icon("sp_stat_attack_speed"), "Time Anomalies",
       engine::string("A Time Anomaly copies and {0} {variables|damage|percent} of all damage "
                      "dealt by the Dude it is attached to. After some time, the Anomaly "
                      "detonates to {1} its {2} onto nearby enemies.",
                      kw("Stores"), kw("Expel"), kw("Stored Damage")),
       array_of({"gt_store", "gt_expel"}), "time");
}

// ---- Getters -----------------------------------------------------------------------------

Value glossary_term_get(const Value& id) {
  // Gives undefined for an id that is no string as well as for an unknown one, so callers need
  // just one test.
  if (!id.is_string()) return undefined;
  return struct_get(GLOSSARY_TERMS, engine::string(id));
}

// Only builds the key and does not check that the term exists. The constructor registers the name
// under this same key, so the two cannot drift apart.
std::string glossary_term_get_name_tag(const Value& id) {
  return "glossary_term_" + engine::string(id) + "_name";
}

// Asks the owner of the id first, according to its kind. An id without a kind, or with one not
// listed here, is looked up as a glossary term, and undefined comes back if it is not that either.
Value thing_id_get_glossary_terms(const Value& id) {
  const Value kind = thing_id_get_type(id);
  if (kind.is_string()) {
    const std::string k = engine::string(kind);
    if (k == "dude") return dude_type_get_glossary_terms(id);
    if (k == "relic") return relic_get_glossary_terms(id);
    if (k == "trinket") return trinket_get_glossary_terms(id);
    if (k == "consumable") return consumable_get_glossary_terms(id);
    // This getter is given the id as text, while the others take the Value itself.
    if (k == "combatstat") return stat_get_glossary_terms(engine::string(id));
    if (k == "arenamod") return arenamod_get_glossary_terms(id);
    if (k == "trait") return trait_get_glossary_terms(id);
  }
  const Value term = glossary_term_get(id);
  return term.is_undefined() ? Value() : term["glossary"];
}

double glossary_term_get_name_color() { return 0xA5AE75; }

Value glossary_term_get_icon(const Value& id) {
  // Dude types and stats come before terms here, whereas the name and description getters try
  // terms first. An id present in two registries could thus show the icon of one and the name of
  // the other.
  if (is_dude_type(id)) return dude_type_get_icon(id);
  if (is_stat(id)) {
    const Value sprite = stat_get(engine::string(id))["icon"];
    // A stat marks a missing sprite with -1; it is turned into undefined so that callers see one
    // form of "no icon".
    return sprite == Value(-1) ? Value() : sprite;
  }
  const Value term = glossary_term_get(id);
  // A term ends the search even when its icon is undefined, which is the case for the many terms
  // created with none.
  if (!term.is_undefined()) return term["icon"];
  if (is_consumable(id)) return consumable_get_icon(id);
  return undefined;
}

std::string glossary_term_get_name(const Value& id) {
  const Value term = glossary_term_get(id);
  // The field holds a key, so it goes through loctext; the stat's name field on the next line is
  // handled the same way.
  if (!term.is_undefined()) return loctext(engine::string(term["name"]));
  if (is_stat(id)) return loctext(engine::string(stat_get(engine::string(id))["name"]));
  if (is_dude_type(id)) return dude_synergy_get_name(id);
  if (is_consumable(id)) return consumable_get_name(id);
  // An unknown id stays visible instead of giving an empty text: "gt_foo" would read
  // "UNKNOWN:gt_foo".
  return "UNKNOWN:" + engine::string(id);
}

// A term's text takes one of three routes: without a linked type only its colors are replaced,
// with one its variables are filled in too, and if the type has no synergy it falls back to the
// colors alone.
std::string glossary_term_get_description(const Value& id) {
  const Value term = glossary_term_get(id);
  if (!term.is_undefined()) {
    const std::string key = engine::string(term["description"]);
    const Value linked = term["dude_type"];
    if (linked.is_undefined()) return string_replace_colors(loctext(key));
    const Value synergies = struct_get(dude_type_get(linked), "synergies");
    // The array test has to come first, so that array_empty and at(0) are only reached with an
    // array.
    if (!synergies.is_array() || array_empty(synergies)) {
      // A class this build does not register: show the text with its tokens unfilled.
      report_missing("dude type", engine::string(linked));
      return string_replace_colors(loctext(key));
    }
    // Only the first synergy supplies values. The names after "variables|" in the term's text must
    // be found there; later synergies of the type are not consulted.
    return skd_loctext_fill(key, synergies.at(0)["variables"], true);
  }
  // From here on the id is no glossary term, and the description comes from the registry that owns
  // it, in the same order as in glossary_term_get_name.
  if (is_stat(id)) return stat_get_description(engine::string(id));
  if (is_dude_type(id)) return dude_synergy_get_description(id);
  if (is_consumable(id)) return consumable_get_description(id);
  return "UNKNOWN:" + engine::string(id);
}

}  // namespace skirmada

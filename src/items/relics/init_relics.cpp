// The universal relics, in their fixed order, then the relic sets.

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/assets/sprites.h"
#include "src/assets/stand_ins.h"
#include "src/graphics/sprite_functions.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_info.h"
#include "src/items/relics/relic_sets.h"
#include "src/items/relics/universal_relic_hooks.h"
#include "src/run/run_map.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

using namespace engine;

namespace {

using Fields = std::initializer_list<std::pair<std::string_view, Value>>;

// Builds the relic definitions: init_relics resets the shared containers, makes one entry per
// relic through define, then calls the set initialisers. An entry joins a text, a picture,
// glossary ids, a struct of variables and, for most relics, hooks keyed by event name. Variables
// and hooks land in the same effects struct, which is how a hook made by grant or rebuild_buff
// finds its numbers through self["variables"] when it runs. Placeholders in the text name keys of
// that variables struct, so the wording and the behaviour share one set of numbers.
Value icon_of(const char* id) { return asset_get_index(assets_relic_icon_name(id)); }

// The sprite of the name, else the relic's stand-in picture.
Value icon_fallback(const char* id, const char* sprite) {
  return sprite_fallback(Value(sprite), asset_get_index(assets_relic_fallback_name(id)));
}

// Options end up on the relic itself and hooks inside its effects struct, so a key put in the
// wrong list lands at the wrong level. Both lists are views of temporary arrays that live until
// the end of the calling statement: they have to be turned into structs here and must not be kept.
void define(const char* id, const char* name, const std::string& description, const Value& icon,
            std::initializer_list<Value> glossary, const Value& variables, Fields options = {},
            Fields hooks = {}) {
  // The caller's options go in first and the fixed keys after them, so an icon, glossary or
  // effects key passed in options would be overwritten.
  const Value opts = struct_create(options);
  struct_set(opts, "icon", icon);
  struct_set(opts, "glossary", array_of(glossary));
  // The variables join the hooks under the key "variables", so no hook may use that name. A relic
  // without hooks, such as loyalty_card, still gets an effects struct that holds its numbers.
  const Value effects = struct_create(hooks);
  struct_set(effects, "variables", variables);
  struct_set(opts, "effects", effects);
  // Built last, once opts is complete. The id given here is the same string that picks the picture
  // in icon_of and icon_fallback, and it need not resemble the shown name.
  struct_new<RelicInfo>(Value(id), Value(name), Value(description), opts);
}

// The round number is stored under the key "week": week(8) gives a struct with week set to 8, the
// requirement of the relics below that grant a consumable and also cut its price.
Value week(const Value& round) { return struct_create({{"week", round}}); }

// The pickup of a consumable relic: the count variable's number of its consumable.
Value grant(const char* consumable_id, const char* count_variable) {
  // The hook outlives this call, so the lambda captures its own string copies and does not depend
  // on the passed pointers.
  const std::string consumable = consumable_id, count = count_variable;
  return function_value([consumable, count](const Value& self, Args) {
    // The count is looked up at pickup, not when the relic is defined. For pumpkin_latte the key
    // num_potions yields 2, so the call acquires health_potion with a count of 2. The key must be
    // spelled as in the relic's variables.
    consumable_acquire(Value(consumable), self["variables"][count]);
    return Value();
  });
}

// At each round start a new buff definition of the relic's one stat replaces `buff_struct`, so a
// holder of an earlier one never sees it change.
Value rebuild_buff(const char* relic_id, const char* stat) {
  // The stat name serves twice, as the key read from the variables and as the key written into the
  // buff's stats, so the relic's variable has to bear the exact name of the stat. The relic also
  // needs a duration variable.
  const std::string id = relic_id, stat_id = stat;
  return function_value([id, stat_id](const Value& self, Args) {
    const Value vars = self["variables"];
    // For pumpkin_latte the result has id pumpkin_latte, duration 5, stack_max 1 and stats with
    // toughness 0.2. The numbers are read again on each run, so a change to the variables reaches
    // the buff at the next round start.
    vars.set("buff_struct", struct_create({{"id", Value(id)},
                                           {"duration", vars["duration"]},
                                           {"stack_max", 1},
                                           {"stats", struct_create({{stat_id, vars[stat_id]}})}}));
    return Value();
  });
}

}  // namespace

// Amounts that the texts show through percent are stored as fractions, 0.3 for 30 percent, while
// durations and counts are plain numbers. The hooks are only attached here, as function values
// under their event names; none of them is called.
void init_relics() {
  // The three containers are made afresh before the first define, so a second call starts from
  // empty ones and does not add to the old entries.
  RELICS = struct_create();
  RELIC_IDS = array_create(0);
  RELIC_VARIABLES = struct_create();
  // A placeholder handed in as an argument: it takes the place of a numbered one such as {1} and
  // must still be in the text afterwards, to be resolved from the relic's own discount variable. A
  // relic that uses it therefore needs that variable.
  const Value discount_text = "{variables|discount|percent}";
  // One constant feeds the discount variable of the six relics that cut a consumable's price, so
  // they change together.
  const Value discount = CONSUMABLE_RELIC_DISCOUNT;
  // One more than ROUNDS_PER_SHOP: if that were 5, this would be 6. loyalty_card and mobius_strip
  // use it as their week.
  const Value shop_week = ROUNDS_PER_SHOP + Value(1);
  // Set ahead of the first define, so the key is in place before the relic texts are made.
  loctext_set_sort_key("relics");

  // The positional option goes with relics whose effect depends on a place in the roster, here its
  // end; captains_hat and black_sheep carry it too. It is an option and not a hook, so it sits
  // beside effects.
  define("caboose", "Caboose",
         engine::string("The {0} at the end of your {1} gains {variables|hp_bonus|percent} {2}.",
                        keyword_variable("Dude Type"), keyword("Roster"), keyword_stat("hpmax")),
         icon_of("caboose"), {"gt_roster", "hpmax"}, struct_create({{"hp_bonus", 0.3}}),
         {{"positional", true}}, {{"on_stat_push", function_value(caboose_stat_push)}});
  // The id winged_shoes goes with the shown name Rage Bait: code that looks the relic up needs the
  // id, not the name. By the text, falling below 30 percent health gives 100 percent cleave for 3
  // seconds.
  define("winged_shoes", "Rage Bait",
         engine::string("When a Dude takes damage that drops his {0} below "
                        "{variables|hp_threshold|percent}, he gains "
                        "{variables|cleave_bonus|percent} {1} for {variables|duration} seconds.",
                        keyword("HP"), keyword_stat("cleave")),
         icon_fallback("winged_shoes", "sp_relic_ragebait"), {"gt_hp", "cleave"},
         struct_create({{"hp_threshold", 0.3},
                        {"cleave_bonus", 1.0},
                        {"duration", 3},
                        {"buff_struct", struct_create()}}),
         {},
         {{"on_round_start", function_value(rage_bait_round_start)},
          {"on_dude_take_damage", function_value(rage_bait_take_damage)}});
  // buff_struct is an empty struct until the round-start hook fills it from toughness and
  // duration. The pickup hook grants the two potions and does not touch the buff, so the two hooks
  // need no order between them.
  define("pumpkin_latte", "Pumpkin Latte",
         engine::string("Immediately grants {variables|num_potions} {0} and reduces their price by "
                        "{variables|discount|percent}. {1} now {2} all of your {3} and grant "
                        "{variables|toughness|percent} {4} for {variables|duration} seconds.",
                        keyword_consumable("health_potion", true),
                        keyword_consumable("health_potion", true), keyword("Heal"),
                        keyword("Roster Zarav"), keyword_stat("toughness")),
         icon_of("pumpkin_latte"), {"health_potion", "gt_heal", "gt_roster_dude", "toughness"},
         struct_create({{"discount", discount},
                        {"num_potions", 2},
                        {"toughness", 0.2},
                        {"duration", 5},
                        {"buff_struct", struct_create()}}),
         {{"requirements", week(8)}},
         {{"on_round_start", rebuild_buff("pumpkin_latte", "toughness")},
          {"on_pickup", grant("health_potion", "num_potions")}});
  // The id dudeplicator goes with the shown name Splitting Headache. The count key here is
  // num_consumables, where pumpkin_latte has num_potions; grant takes the key by name, so either
  // works as long as both places agree.
  define("dudeplicator", "Splitting Headache",
         engine::string("Immediately grants {variables|num_consumables} {0} and reduces their "
                        "price by {1}. Zarav teleported by the {2} gain "
                        "{variables|damage_boost|percent} {3}, "
                        "{variables|attack_speed_boost|percent} {4}, and "
                        "{variables|crit_boost|percent} {5} for {variables|duration} seconds.",
                        keyword_consumable("clumpy_potion", true), discount_text,
                        keyword_consumable("clumpy_potion"), keyword_stat("damage"),
                        keyword_stat("attack_speed"), keyword_stat("crit_chance")),
         icon_of("dudeplicator"), {"clumpy_potion", "damage", "attack_speed", "crit_chance"},
         struct_create({{"attack_speed_boost", 0.5},
                        {"damage_boost", 0.5},
                        {"crit_boost", 0.1},
                        {"duration", 5},
                        {"num_consumables", 2},
                        {"discount", discount}}),
         {{"requirements", week(8)}}, {{"on_pickup", grant("clumpy_potion", "num_consumables")}});
  // The counterpart of caboose for the top of the roster: the same 0.3, option and event, but for
  // damage in place of hpmax.
  define("captains_hat", "Captain's Hat",
         engine::string("The {0} at the top of your {1} gains {variables|damage_bonus|percent} "
                        "{2}.",
                        keyword_variable("Dude Type"), keyword("Roster"), keyword_stat("damage")),
         icon_of("captains_hat"), {"gt_roster", "damage"}, struct_create({{"damage_bonus", 0.3}}),
         {{"positional", true}}, {{"on_stat_push", function_value(captains_hat_stat_push)}});
  // temp_health is a share of the Dude's own hpmax: by the text, a Dude with 200 gets 20 temporary
  // health. The one duration of 4 seconds covers that and both speed boosts.
  define("helmet", "Padded Helmet",
         engine::string("When a Dude gets {0}, he gains {variables|speed_boost|percent} {1}, "
                        "{variables|attack_speed_boost|percent} {2}, and {3} equal to "
                        "{variables|temp_health|percent} of his {4} for {variables|duration} "
                        "seconds.",
                        keyword("Thrown"), keyword_stat("speed"), keyword_stat("attack_speed"),
                        keyword("Temporary Health"), keyword_stat("hpmax")),
         icon_of("helmet"), {"gt_thrown", "gt_temphealth", "speed", "attack_speed", "hpmax"},
         struct_create({{"speed_boost", 1.0},
                        {"attack_speed_boost", 0.3},
                        {"duration", 4},
                        {"temp_health", 0.1},
                        {"buff_struct", struct_create()}}),
         {},
         {{"on_round_start", function_value(padded_helmet_round_start)},
          {"on_thrown_dude", function_value(padded_helmet_thrown)}});
  // hp_recovered is a share of hpmax, so by the text a Dude with 200 comes back with a heal of 80,
  // in 15 of 100 knockouts on average.
  define("smelling_salts", "Smelling Salts",
         engine::string("When a Dude gets {0}, he has a {variables|recovery_chance|percent} chance "
                        "to revive and instantly {1} for {variables|hp_recovered|percent} of his "
                        "{2}.",
                        keyword("Knocked Out"), keyword("Heal"), keyword_stat("hpmax")),
         icon_of("smelling_salts"), {"gt_knocked_out", "gt_heal", "hpmax"},
         struct_create({{"recovery_chance", 0.15}, {"hp_recovered", 0.4}}), {},
         {{"on_knockout", function_value(smelling_salts_knockout)}});
  // A flat bonus for all Zarav hangs on on_stat_refresh, and healthcare is built the same way.
  // Relics whose bonus depends on a roster place or on the other Dudes, such as caboose and
  // bonfire, use on_stat_push.
  define("motivational_poster", "Motivational Poster",
         engine::string("All Zarav gain {variables|damage_bonus|percent} {0}.",
                        keyword_stat("damage")),
         icon_of("motivational_poster"), {"damage"}, struct_create({{"damage_bonus", 0.1}}), {},
         {{"on_stat_refresh", function_value(motivational_poster_stat_refresh)}});
  define("healthcare", "Universal Healthcare",
         engine::string("All Zarav gain {variables|hp_bonus|percent} {0}.", keyword_stat("hpmax")),
         icon_of("healthcare"), {"hpmax"}, struct_create({{"hp_bonus", 0.1}}), {},
         {{"on_stat_refresh", function_value(healthcare_stat_refresh)}});
  // With 0.01 for each matching Dude and a cap of 0.2, the text's maximum is reached at 20: 12
  // Dudes give 0.12, and 25 still give 0.2. Raising bonus alone lowers the number of Dudes needed
  // for the cap.
  define("bonfire", "Bonfire",
         engine::string("Zarav gain {variables|bonus|percent} {0} for every Dude of the same {1} "
                        "on your {2}, up to a maximum of {variables|max_bonus|percent}.",
                        keyword_stat("hpmax"), keyword("Family"), keyword("Team")),
         icon_of("bonfire"), {"gt_family", "gt_team", "hpmax"},
         struct_create({{"per", 1}, {"bonus", 0.01}, {"max_bonus", 0.2}}), {},
         {{"on_stat_push", function_value(bonfire_stat_push)}});
  // heal_amount is a plain amount of health and not a share, which is why its placeholder has no
  // percent part. With ten Dudes at 20 each, one knockout heals 200 at most.
  define("living_will", "Living Will",
         engine::string("When any Dude gets {0}, the {variables|num_zuvov} most-injured {1} are "
                        "{2} for {variables|heal_amount}.",
                        keyword("Knocked Out"), keyword("Roster Zarav"), keyword("Healed")),
         icon_of("living_will"), {"gt_knocked_out", "gt_roster_dude", "gt_heal"},
         struct_create({{"heal_amount", 20}, {"num_zuvov", 10}}), {},
         {{"on_knockout", function_value(living_will_knockout)}});
  // Three numbers belong together: 15 stacks of 0.02 make 0.3, the maximum_boost in the text.
  // Change one and the others must follow, or the text and the stack limit disagree.
  // frame_callbacks is an option, so its callback sits on the relic and not among the hooks in
  // effects.
  define("death_rattle", "Death Rattle",
         engine::string("All Zarav gain {variables|damage_per_unconscious|percent} {0} during "
                        "battle per {1} Dude on your {2}, up to a maximum of "
                        "{variables|maximum_boost|percent}.",
                        keyword_stat("damage"), keyword("Unconscious"), keyword("Team")),
         icon_of("death_rattle"), {"gt_unconscious", "gt_team", "damage"},
         struct_create({{"damage_per_unconscious", 0.02},
                        {"maximum_boost", 0.3},
                        {"stack_max", 15},
                        {"buff_struct", struct_create()}}),
         {{"frame_callbacks",
           struct_create({{"events", "consumable_used"},
                          {"refresh", true},
                          {"callback", function_value(death_rattle_frame_callback)}})}},
         {{"on_round_start", function_value(death_rattle_round_start)},
          {"conscious_count_change", function_value(death_rattle_conscious_count_change)}});
  // The id keep_calm_poster goes with the shown name Brass Knuckles. By the text, 0.3 falling by
  // 0.03 each second is used up after 10 seconds. timer is not shown to the player; it lies in the
  // variables beside the settings.
  define("keep_calm_poster", "Brass Knuckles",
         engine::string("When battle starts, all Zarav gain {variables|damage_max|percent} {0}. "
                        "This bonus decays by {variables|decay_rate|percent} each second until "
                        "it runs out.",
                        keyword_stat("damage")),
         icon_of("keep_calm_poster"), {"damage"},
         struct_create({{"damage_max", 0.3}, {"decay_rate", 0.03}, {"timer", 0}}), {},
         {{"on_combat_start", function_value(brass_knuckles_combat_start)},
          {"on_gameplay_step", function_value(brass_knuckles_gameplay_step)}});
  // The heal is a share of hpmax, not of the damage taken: by the text, a Dude with 200 who drops
  // below 100 is healed for 30, then waits 5 seconds.
  define(
      "half_full_glass", "Half-Full Glass",
      engine::string("When a Dude takes damage that brings his {0} below "
                     "{variables|health_threshold|percent}, he {1} for "
                     "{variables|heal_fraction|percent} of his {2}. {variables|cooldown} "
                     "second {3}.",
                     keyword("HP"), keyword("Heals"), keyword_stat("hpmax"), keyword("Cooldown")),
      icon_of("half_full_glass"), {"gt_hp", "gt_heal", "gt_cooldown", "hpmax"},
      struct_create({{"health_threshold", 0.5}, {"heal_fraction", 0.15}, {"cooldown", 5}}), {},
      {{"on_setup_dude", function_value(half_full_glass_setup_dude)},
       {"on_dude_take_damage", function_value(half_full_glass_take_damage)}});
  // The limit is in stacks, not in percent: 20 stacks of 0.01 come to 0.2 attack speed, so
  // changing either number moves the real maximum.
  define("bloody_talisman", "Bloody Talisman",
         engine::string("When a Dude receives {0}, he gains {variables|attack_speed_boost|percent} "
                        "{1} for the rest of the battle. This effect can stack up to "
                        "{variables|max_stacks} times.",
                        keyword("Healing"), keyword_stat("attack_speed")),
         icon_of("bloody_talisman"), {"gt_heal", "attack_speed"},
         struct_create(
             {{"attack_speed_boost", 0.01}, {"max_stacks", 20}, {"buff_struct", struct_create()}}),
         {},
         {{"on_round_start", function_value(bloody_talisman_round_start)},
          {"on_heal", function_value(bloody_talisman_heal)}});
  // dps_multiplier is a factor shown as a percentage: 4 reads as 400 percent, so a dps of 50 means
  // 200 damage. range does not appear in the text, which says just "nearby".
  define("bean_burrito", "Bean Burrito",
         engine::string("When a Dude gets {0}, he creates a burst of toxic gas when he lands, "
                        "dealing damage equal to {variables|dps_multiplier|percent} of his {1} to "
                        "nearby enemies.",
                        keyword("Knocked Out"), keyword_stat("dps")),
         icon_of("bean_burrito"), {"gt_knocked_out", "dps"},
         struct_create({{"dps_multiplier", 4}, {"range", 200}}), {},
         {{"on_knockout", function_value(bean_burrito_knockout)}});
  // last_summon_time lies in the relic's variables and not on a Dude, in keeping with the text's
  // global cooldown: one value for the relic, whichever Dude taunts. The two skeletons at battle
  // start have their own count, apart from the 0.05 chance.
  define("ancient_sword", "Ancient Sword",
         engine::string("{variables|num_skeledudes} {0} are {1} when battle starts. When a Dude "
                        "{2}, there is a {variables|summon_chance|percent} chance he pierces into "
                        "the Underworld and {3} a {4}, with a {variables|cooldown} second {5}.",
                        keyword_dude("skeleton", true), keyword("Summoned"), keyword("Taunts"),
                        keyword("Summons"), keyword_dude("skeleton"), keyword("Global Cooldown")),
         icon_of("ancient_sword"), {"gt_taunt", "gt_summoned_zuvov", "gt_global_cooldown"},
         struct_create({{"summon_chance", 0.05},
                        {"num_skeledudes", 2},
                        {"cooldown", 1},
                        {"last_summon_time", 0}}),
         {},
         {{"on_round_start", function_value(ancient_sword_round_start)},
          {"on_taunt_dude", function_value(ancient_sword_taunt_dude)}});
  // Sets the key again right before a text entry is made by hand, so that entry does not depend on
  // what the defines above did with it.
  loctext_set_sort_key("relics");
  // The arguments are the entry's id, the text for the player and a note on where it appears. Code
  // that shows this line has to use the same id.
  skd_loctext_setup("relic_black_sheep_roster_text", "Taunts on Battle Start",
                    "This appears under the Dude in the roster who has the Black Sheep relic, "
                    "indicating that he will Taunt enemies at the start of the battle.");
  // The relic has two hooks for two moments: on_stat_push, as the other positional relics have,
  // and on_combat_start, the moment the text gives for the taunts. max_taunts is an upper limit,
  // so fewer enemies mean fewer taunts.
  define("black_sheep", "Black Sheep",
         engine::string("When battle starts, the {0} at the end of your {1} immediately {2} up to "
                        "{variables|max_taunts} random enemies for {variables|duration} seconds.",
                        keyword_variable("Dude Type"), keyword("Roster"), keyword("Taunts")),
         icon_of("black_sheep"), {"gt_taunt", "gt_roster"},
         struct_create({{"max_taunts", 5}, {"duration", 3}}), {{"positional", true}},
         {{"on_stat_push", function_value(black_sheep_stat_push)},
          {"on_combat_start", function_value(black_sheep_combat_start)}});
  // The one hook is the pickup. healing_bonus has no hook or buff_struct of its own here and is
  // held as plain data, where 1 stands for 100 percent.
  define("fairy_ring", "Fairy Ring",
         engine::string("Immediately grants {variables|num_consumables} {0} and reduces their "
                        "price by {1}. All Zarav gain {variables|healing_bonus|percent} {2} while "
                        "under the effects of {3}.",
                        keyword_consumable("socialism_potion"), discount_text,
                        keyword_stat("healing_surge"), keyword_consumable("socialism_potion")),
         icon_fallback("fairy_ring", "sp_relic_fairy_ring"), {"socialism_potion", "healing_surge"},
         struct_create({{"discount", discount}, {"healing_bonus", 1}, {"num_consumables", 2}}),
         {{"requirements", week(8)}},
         {{"on_pickup", grant("socialism_potion", "num_consumables")}});
  // With a 0.5 chance to be kept, a die lasts two uses on average, so the two granted ones give
  // about four. The chance is data in the variables; the hook deals with the grant alone.
  define(
      "loaded_dice", "Loaded Dice",
      engine::string("Immediately grants {variables|num_consumables} {0} and reduces their "
                     "price by {1}. {2} has a {variables|non_consume_chance|percent} chance to "
                     "not be consumed when used.",
                     keyword_consumable("cons_pocket_dice"), discount_text,
                     keyword_consumable("cons_pocket_dice")),
      icon_fallback("loaded_dice", "sp_relic_loaded_dice"), {"cons_pocket_dice"},
      struct_create({{"discount", discount}, {"non_consume_chance", 0.5}, {"num_consumables", 2}}),
      {{"requirements", week(8)}}, {{"on_pickup", grant("cons_pocket_dice", "num_consumables")}});
  // No hooks are passed, so effects holds nothing but the variables. amount is a sum of money,
  // shown through cash; the free first restock has no number to tune.
  define("loyalty_card", "Loyalty Card",
         engine::string("{0} the Merchant Dude's shop now costs {variables|amount|cash} less, and "
                        "the first {1} is always free.",
                        keyword("Restocking"), keyword("Restock")),
         icon_of("loyalty_card"), {"gt_restock"}, struct_create({{"amount", 25}}),
         {{"requirements", week(shop_week)}});
  // This one grants a consumable without cutting its price, so it has no discount variable and its
  // text must not use discount_text. Its week is shop_week and not 8, and its count key is
  // num_juice.
  define("mobius_strip", "Mobius Strip",
         engine::string("Immediately gain {variables|num_juice} {0}. All consumables used during "
                        "battle have a {variables|non_consume_chance|percent} chance to not be "
                        "consumed.",
                        keyword_consumable("dude_juice")),
         icon_fallback("mobius_strip", "sp_relic_mobius_strip"), {"dude_juice"},
         struct_create({{"non_consume_chance", 0.3}, {"num_juice", 2}}),
         {{"requirements", week(shop_week)}}, {{"on_pickup", grant("dude_juice", "num_juice")}});
  // The second user of rebuild_buff: at round start it makes a buff with id r_cosmic_geode,
  // duration 6 and vulnerability 0.5. extra_radius is an addition and not a factor, so by the text
  // 1 turns a radius of 100 into 200.
  define("r_cosmic_geode", "Cosmic Geode",
         engine::string("Immediately grants {variables|num_consumables} {0} and reduces their "
                        "price by {1}. The radius of {2} is {variables|extra_radius|percent} "
                        "larger, and they apply {variables|vulnerability|percent} {3} to enemies "
                        "struck for {variables|duration} seconds.",
                        keyword_consumable("meteor", true), discount_text,
                        keyword_consumable("meteor", true), keyword_stat("vulnerability")),
         icon_fallback("r_cosmic_geode", "sp_relic_cosmic_geode"), {"meteor", "vulnerability"},
         struct_create({{"discount", discount},
                        {"extra_radius", 1},
                        {"duration", 6},
                        {"vulnerability", 0.5},
                        {"num_consumables", 2},
                        {"buff_struct", struct_create()}}),
         {{"requirements", week(8)}},
         {{"on_round_start", rebuild_buff("r_cosmic_geode", "vulnerability")},
          {"on_pickup", grant("meteor", "num_consumables")}});
  // Both boosts are additions to the base: by the text, damage_boost 1 doubles the damage, and
  // stun_boost 3 makes a stun 300 percent longer, so 2 seconds become 8.
  define(
      "r_ion_storm", "Ion Storm",
      engine::string("Immediately grants {variables|num_consumables} {0} and reduces their "
                     "price by {1}. {2} deals {variables|damage_boost|percent} increased damage "
                     "and {3} enemies for {variables|stun_boost|percent} longer.",
                     keyword_consumable("lightning_potion", true), discount_text,
                     keyword_consumable("lightning_potion"), keyword("Stuns")),
      icon_fallback("r_ion_storm", "sp_relic_ion_storm"), {"lightning_potion", "gt_stun"},
      struct_create(
          {{"discount", discount}, {"damage_boost", 1}, {"stun_boost", 3}, {"num_consumables", 2}}),
      {{"requirements", week(8)}}, {{"on_pickup", grant("lightning_potion", "num_consumables")}});

  // The set initialisers run after the containers have been reset and the universal relics
  // defined. Called before the reset above, whatever they put in those containers would be lost.
  init_promoter_relics();
  init_warrior_relics();
  init_undead_relics();
  init_fantasy_relics();
  init_employed_relics();
  init_scifi_relics();
  init_action_relics();
  init_druid_relics();
  init_ranger_relics();
}

}  // namespace skirmada

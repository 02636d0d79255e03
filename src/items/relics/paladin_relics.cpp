// The Paladin Dude's seven class relics. Golden Shield, Oversized Pauldrons and Battle Hymn tune
// the Blessing, which the paladin's own set-up and cast read (paladin.cpp); Book of Life saves a
// paladin from the killing blow of his own Blessing release, the Medallion of Vengeance from any
// other killing blow (once every ten seconds for each paladin) with a stacking damage buff for
// every paladin; Hammer of Smiting strikes and stuns whoever hits a blessed dude directly; Ruby
// Scepter and Golden Shield raise the paladin type's stats.

#include <string>

#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/damage.h"
#include "src/combat/damage_predicates.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/global_buffs.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/core/random/chance.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_info.h"
#include "src/items/relics/relic_set_define.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/paladin.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

// Registers the paladin relics through relic_set_define and supplies their hooks. A hook takes its
// numbers from self["variables"], the struct given at registration, and its subject from args[0],
// which is a stat template, a paladin or a hit record depending on the event. The two death hooks
// share one event and split it by damage_is_from_bless, so a blow gets past that test in just one
// of them. The Medallion needs an order of calls: round start builds its buff and set-up writes a
// paladin's cooldown fields before the death hook uses either.
const Value kPaladin("paladin");
// The yellow of a paladin's rescue heal: red 255, green 255, blue 0.
const Value kRescueHealColour(65535);
// The Medallion's glow on every paladin: red 255, green 254, blue 200.
const Value kVengeanceColour(13172479);

// Reads an instance variable as a double for arithmetic. The variable has to be set beforehand:
// medallion_killed counts on medallion_setup having written both of its fields.
double number_of(const Value& self, const char* name) {
  return real(variable_instance_get(self, name));
}

// Here args[0] is the stat template under refresh, and a call without it changes nothing. The
// variable healing_boost, 0.1, feeds the stat healing_surge; the two names differ.
Value book_of_life_refresh(const Value& self, Args args) {
  if (!args.empty()) {
    stat_template_stat_change(args[0], "healing_surge", self["variables"]["healing_boost"]);
  }
  return undefined;
}

// A paladin felled by his own Blessing release gets up again with half his health.
Value book_of_life_killed(const Value& self, Args args) {
  // The empty test has to come first: it stops the condition before args[0] is read.
  if (args.empty() || !damage_is_from_bless(args[0])) return undefined;
  const Value me = args[0]["target"];
  o_combatant* f = combatant_instance(me);
  // Without a combatant behind the target there is nobody to heal, and f is dereferenced below.
  if (!f) return undefined;
  // The body runs with the paladin as the current instance, for calls such as the sound that are
  // not told whom they are for.
  with(me, [&] {
    gameplay_frame_flash("r_book_of_life");
    scoreboard_save_increment_relic(kPaladin, "r_book_of_life");
    combatant_sound_play("sfx_combat_book_of_life_activate");
    // The heal comes before alive_refresh, so that the refresh finds the restored health. A
    // heal_amount of 0.5 asks for 150 on a maximum of 300.
    heal_percent(me, me, self["variables"]["heal_amount"], "r_book_of_life");
    eff_spawn_healing(me, kRescueHealColour);
    f->alive_refresh();
  });
  return undefined;
}

// Builds the buff that medallion_killed later applies. Until this has run, buff_struct is the
// empty struct from the registration.
Value medallion_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  // global_type aims the buff at the paladin type and not at one instance. stack_max and duration
  // are both 0, beside a text that promises stacking for the rest of the battle. damage_increase
  // is read now, so a later change to it counts from the next round start.
  struct_set(v, "buff_struct",
             struct_create({{"id", "r_medallion_of_vengeance"},
                            {"stack_max", 0},
                            {"duration", 0},
                            {"global_type", kPaladin},
                            {"color", kVengeanceColour},
                            {"stats", struct_create({{"damage", v["damage_increase"]},
                                                     {"visual_scale_modifier", 0.04}})}}));
  return undefined;
}

// Gives a paladin his own cooldown and timestamp, so one paladin's rescue does not use up
// another's.
Value medallion_setup(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value cooldown = self["variables"]["cooldown"];
  variable_instance_set(args[0], "medallion_of_vengeance_cooldown", cooldown);
  // Starting one full cooldown in the past makes the rescue ready at once: at timer 0 the gap is 0
  // - (-10) = 10, which is not below the cooldown of 10.
  variable_instance_set(args[0], "medallion_of_vengeance_timestamp", -real(cooldown));
  return undefined;
}

// Any killing blow but the Blessing's: a full heal and one more damage stack for every paladin,
// at most once in each paladin's cooldown.
Value medallion_killed(const Value& self, Args args) {
  if (args.empty() || damage_is_from_bless(args[0])) return undefined;
  const Value me = args[0]["target"];
  const o_combatant* f = combatant_instance(me);
  if (!f) return undefined;
  const double now = real(MATCH_TIMER_SLOMO);
  // After a rescue at 25 with a cooldown of 10, a blow at 34 gives 9 and is turned away, while one
  // at 35 gives 10 and goes through.
  if (real_lt(now - number_of(me, "medallion_of_vengeance_timestamp"),
              number_of(me, "medallion_of_vengeance_cooldown"))) {
    return undefined;
  }
  // If his health is above zero by now, he needs no rescue, and returning here leaves the cooldown
  // unspent and adds no stack.
  if (real_gt(real(f->combatant_struct["hp"]), 0)) return undefined;
  with(me, [&] {
    // Stamped before the buff and the heal, so a killing blow handled while those calls run would
    // already find the cooldown started.
    variable_instance_set(me, "medallion_of_vengeance_timestamp", now);
    // Applied once per rescue, which is what adds one stack of 0.15 damage for the paladins.
    global_buff_apply(self["variables"]["buff_struct"]);
    scoreboard_save_increment_relic(kPaladin, "r_medallion_of_vengeance");
    gameplay_frame_increment_counter("r_medallion_of_vengeance");
    heal_percent(me, me, 1, "r_medallion_of_vengeance");
    eff_spawn_healing(me, kRescueHealColour);
    combatant_sound_play("sfx_combat_vengeance");
  });
  return undefined;
}

// Does two jobs in one refresh: it raises hpmax on the template and renews the line shown under
// the paladin in the roster.
Value golden_shield_refresh(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value v = self["variables"];
  stat_template_stat_change(args[0], "hpmax", v["hpmax_increase"]);
  // The text is filled from the entry that init_paladin_relics sets up under the same id, so that
  // entry must exist first. The struct key has to match the placeholder's name: with 2 extra
  // targets the line reads "+2 Bless Targets".
  dude_bonus_add_relic(
      kPaladin, "r_golden_shield",
      Value(loctext_fill(
          "relic_golden_shield_roster_text",
          struct_create({{"additional_bless_targets", v["additional_bless_targets"]}}))));
  return undefined;
}

// A direct hit on a blessed dude: by chance his living paladin smites and stuns the enemy.
Value hammer_of_smiting_take_damage(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value hit = args[0];
  // Self-inflicted and indirect damage is dropped before the roll, so it uses up no random number.
  if (static_cast<bool>(hit["self_inflicted"]) || !static_cast<bool>(hit["direct_attack"])) {
    return undefined;
  }
  const Value v = self["variables"];
  // The roll comes before the blessing is looked up, so direct hits on unblessed dudes use a roll
  // as well. Moving it further down would keep the odds but change the sequence of random results.
  if (!random_roll(v["smite_chance"])) return undefined;
  // The cast gives null both for a target that is gone and for a combatant that is not an o_dude,
  // so one test covers the two cases.
  const auto* target = dynamic_cast<const o_dude*>(combatant_instance(hit["target"]));
  if (!target) return undefined;
  const Value paladin = target->blessing_source;
  const o_combatant* p = combatant_instance(paladin);
  // Also ends the hook for a dude without a blessing source that is a combatant. A dead paladin
  // does not smite, even if his blessing is still recorded on the target.
  if (!p || !p->alive) return undefined;
  const Value attacker = hit["source"];
  const o_combatant* a = combatant_instance(attacker);
  // An attacker that is gone, or that belongs to team 0, is left alone.
  if (!a || real_eq(a->team, 0)) return undefined;
  with(paladin, [&] {
    // The damage comes from the paladin's dps and not from the hit received: with a dps of 40 and
    // a multiplier of 1 the smite deals 40. The paladin is named as the source, and the relic id
    // goes along with the damage.
    deal_damage(attacker, paladin, p->dps_realtime * real(v["smite_damage_multiplier"]), -1, "",
                "r_hammer_of_smiting", false);
    stun_target(attacker, 1, 1);
  });
  return undefined;
}

// Changes two stats on the one template. The variable hpmax has the name of its stat, but
// healing_received feeds healing_surge, so the keys cannot be taken from the stat names.
Value ruby_scepter_refresh(const Value& self, Args args) {
  if (args.empty()) return undefined;
  stat_template_stat_change(args[0], "hpmax", self["variables"]["hpmax"]);
  stat_template_stat_change(args[0], "healing_surge", self["variables"]["healing_received"]);
  return undefined;
}

}  // namespace

// The texts are put together once, when this runs, while the numbers in them stay as placeholders
// that name keys of the variables. Renaming a variable means changing the text, the struct and any
// hook that reads it.
void init_paladin_relics() {
  const std::string paladin = keyword_dude(kPaladin);
  const std::string paladins = keyword_dude(kPaladin, true);
  const std::string paladins_own = keyword_variable(dude_type_get_name(kPaladin) + "'s");
  const std::string blessing = keyword("Blessing");
  const std::string bless = keyword("Bless");
  // One requirement value is shared by the seven registrations, so the relics are tied to the
  // paladin type in a single place.
  const Value req = struct_create({{"dude_types", kPaladin}});
  // The paladin keyword is passed twice because it fills both {0} and {2}; the arguments follow
  // the order of the numbers. This entry looks its icon up directly, where the others name a
  // sprite through relic_set_icon.
  relic_set_define(
      "r_book_of_life", "Book of Life",
      engine::string("The {0} gains {variables|healing_boost|percent} {1}. When a {2} takes {3} "
                     "from his {4}, he {5} for {variables|heal_amount|percent} of his {6}.",
                     paladin, keyword_stat("healing_surge"), paladin, keyword("Fatal Damage"),
                     blessing, keyword("Heals"), keyword_stat("hpmax")),
      asset_get_index(assets_relic_icon_name("r_book_of_life")),
      {"paladin", "gt_fatal_damage", "gt_heal", "healing_surge", "hpmax"}, {{"requirements", req}},
      struct_create({{"healing_boost", 0.1}, {"heal_amount", 0.5}}),
      {{"on_killed_paladin", function_value(book_of_life_killed)},
       {"on_stat_refresh_paladin", function_value(book_of_life_refresh)}});
  // No hook list is passed: the two increases are plain data in the variables, so their key names
  // are what other code has to rely on.
  relic_set_define(
      "r_battle_hymn", "Battle Hymn",
      engine::string("The {0} {1} now grants {variables|damage_increase|percent} {2} and "
                     "{variables|speed_increase|percent} {3}.",
                     paladins_own, blessing, keyword_stat("damage"), keyword_stat("speed")),
      relic_set_icon("r_battle_hymn", "sp_relic_battle_hymn"), {"paladin", "damage", "speed"},
      {{"requirements", req}}, struct_create({{"damage_increase", 0.2}, {"speed_increase", 0.3}}));
  // The three hooks are needed together. Without on_setup_paladin the death hook would read
  // cooldown fields that were not written, and without on_round_start it would apply an empty
  // buff.
  relic_set_define(
      "r_medallion_of_vengeance", "Medallion of Vengeance",
      engine::string("When the {0} takes {1} from something other than his {2}, he fully {3}, "
                     "and all {4} gain a stacking {variables|damage_increase|percent} {5} for the "
                     "rest of the battle. {variables|cooldown} second {6}.",
                     paladin, keyword("Fatal Damage"), blessing, keyword("Heals"), paladins,
                     keyword_stat("damage"), keyword("Cooldown")),
      relic_set_icon("r_medallion_of_vengeance", "sp_relic_medallion_of_vengeance"),
      {"paladin", "gt_fatal_damage", "gt_heal", "gt_cooldown", "damage"}, {{"requirements", req}},
      struct_create(
          {{"damage_increase", 0.15}, {"cooldown", 10}, {"buff_struct", struct_create()}}),
      {{"on_round_start", function_value(medallion_round_start)},
       {"on_setup_paladin", function_value(medallion_setup)},
       {"on_killed_paladin", function_value(medallion_killed)}});
  // The default sort key is set right before the roster text is made, so that text is filed with
  // the relics.
  LOCTEXT->sort_key_default = "relics";
  skd_loctext_setup("relic_golden_shield_roster_text", "+{additional_bless_targets} Bless Targets",
                    "This appears under the Paladin Dude in the roster when he has the Golden "
                    "Shield relic. It conveys how many additional dudes he will bless.");
  // Of the two variables, hpmax_increase changes a stat in the refresh hook, while
  // additional_bless_targets is used there just for the roster line.
  relic_set_define(
      "r_golden_shield", "Golden Shield",
      engine::string("The {0} gains {variables|hpmax_increase|percent} {1} and can {2} "
                     "{variables|additional_bless_targets} additional Zarav.",
                     paladin, keyword_stat("hpmax"), bless),
      relic_set_icon("r_golden_shield", "sp_relic_golden_shield"), {"paladin", "hpmax"},
      {{"requirements", req}},
      struct_create({{"hpmax_increase", 0.3}, {"additional_bless_targets", 2}}),
      {{"on_stat_refresh_paladin", function_value(golden_shield_refresh)}});
  // The hook hangs on on_dude_take_damage and not on a paladin event, since the one being hit is
  // the blessed dude. It therefore runs for unblessed dudes too and has to sort them out itself.
  relic_set_define(
      "r_hammer_of_smiting", "Hammer of Smiting",
      engine::string("When a {0} {1} target takes {2}, the {3} has a "
                     "{variables|smite_chance|percent} chance to smite the attacker, {4} it and "
                     "dealing damage equal to his {5}.",
                     paladins_own, bless, keyword("Direct Damage"), paladin, keyword("Stunning"),
                     keyword_stat("dps")),
      relic_set_icon("r_hammer_of_smiting", "sp_relic_hammer_of_smiting"),
      {"paladin", "gt_direct_damage", "gt_stun", "dps"}, {{"requirements", req}},
      struct_create({{"smite_chance", 0.1}, {"smite_damage_multiplier", 1}}),
      {{"on_dude_take_damage", function_value(hammer_of_smiting_take_damage)}});
  // Both amounts are 0.2 but are separate variables, so health and healing can be tuned apart.
  relic_set_define("r_ruby_scepter", "Ruby Scepter",
                   engine::string("The {0} gains {variables|hpmax|percent} {1} and "
                                  "{variables|healing_received|percent} {2}.",
                                  paladin, keyword_stat("hpmax"), keyword_stat("healing_surge")),
                   relic_set_icon("r_ruby_scepter", "sp_relic_ruby_scepter"),
                   {"hpmax", "healing_surge"}, {{"requirements", req}},
                   struct_create({{"hpmax", 0.2}, {"healing_received", 0.2}}),
                   {{"on_stat_refresh_paladin", function_value(ruby_scepter_refresh)}});
  // Like Battle Hymn, an entry of variables without hooks. The two numbers are additions of ten
  // percentage points each, as the word "additional" in the text says, and not replacements for
  // the Blessing's own values.
  relic_set_define(
      "r_oversized_pauldrons", "Oversized Pauldrons",
      engine::string("The {0} {1} reduces damage taken by an additional "
                     "{variables|damage_reduction_increase|percent} and {2} an additional "
                     "{variables|damage_transfer_increase|percent} of damage taken to the {3}.",
                     paladins_own, blessing, keyword("Transfers"), paladin),
      relic_set_icon("r_oversized_pauldrons", "sp_relic_oversized_pauldrons"),
      {"paladin", "gt_transfer"}, {{"requirements", req}},
      struct_create({{"damage_reduction_increase", 0.1}, {"damage_transfer_increase", 0.1}}));
}

}  // namespace skirmada

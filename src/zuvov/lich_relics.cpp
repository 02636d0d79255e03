// The Lich Dude's seven class relics. Marrow Leech, Soul Chain and Spirit Bomb have no hooks: the
// lich's own code reads their variables; Bag of Bones revives knocked-out thralls on the way back
// to the ranch; Scythe and Scales of Death raise his health; Scales of Death taunts at combat
// start; the Unholy Grail marks the type above him on the roster.

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/stats.h"
#include "src/combat/taunting.h"
#include "src/core/random/chance.h"
#include "src/items/consumables/dude_revive.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_set_define.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui_kit/skd_infostream.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/lich.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/undead_battle.h"
#include "src/zuvov/zuvov_recalculate_stats.h"

namespace skirmada {

using namespace engine;

namespace {

// Rolls once for each knocked-out thrall on his own, so with a chance of 0.5 three of them may
// yield anything from no revival to three. Without a dude type after the lich there are no thralls
// and nothing happens.
Value bag_of_bones_ranch_return(const Value& self, Args) {
  const Value thrall = lich_get_thrall_target();
  if (thrall.is_undefined()) return undefined;
  double count = 0;
  // The ids are copied first because the loop revives dudes while it walks them.
  for (const Value& id : std::vector<Value>(array_items(dude_type_get_dude_ids(thrall)))) {
    // Conscious thralls and temporary dudes are passed over before the roll, so they use up no
    // chance and never count in the popup.
    if (!dude_is_knocked_out(id) || dude_is_temporary(id)) continue;
    if (!random_roll(self["variables"]["chance"])) continue;
    dude_revive(id, 1);
    count += 1;
  }
  // The popup, the recalculation and the event come once after all revivals, so they reflect the
  // final number and are left out when nobody was revived.
  if (count > 0) {
    skd_infostream_spawn(
        Value(loctext_fill("lich_bag_of_bones_revive", struct_create({{"number", count}}))),
        13887992, relic_get_icon("r_bag_of_bones"));
    zuvov_recalculate_stats();
    tl_event_emit("dude_tally_change");
  }
  return undefined;
}

// Acts on the stat template handed in by the hook, and does nothing when none is. This covers the
// Scythe's health alone; its damage and crit chance are read by lich_setup, which writes them into
// the Revenant buff.
Value scythe_refresh(const Value& self, Args args) {
  if (!args.empty()) stat_template_stat_change(args[0], "hpmax", self["variables"]["hpmax"]);
  return undefined;
}

// Unlike scythe_refresh it is given no template and reaches the lich's by type name, which is why
// it has to check first that the template was rebuilt.
Value scales_push(const Value& self, Args) {
  // With no lich on the roster his template is not rebuilt, and the raise would gather on it.
  if (!stat_template_is_rebuilt("lich")) return undefined;
  dude_type_stat_change("lich", "hpmax", self["variables"]["hpmax"]);
  return undefined;
}

// The taunt runs with the starting lich as the current instance, so the range is measured from
// him. Each lich that starts combat taunts on his own account, up to 6 enemies for 6 seconds.
Value scales_combat_start(const Value& self, Args args) {
  if (args.empty()) return undefined;
  const Value v = self["variables"];
  with(args[0], [&] { taunt_enemies_in_range(800, v["num_enemies"], v["duration"], false, true); });
  return undefined;
}

// Puts the relic's name on the roster entry of the type before the lich and changes no stat. The
// share itself is applied in lich_intercept_damage. A lich at the top of the roster has nobody
// above him, so no entry is made.
Value unholy_grail_push(const Value&, Args) {
  const Value above = roster_get_prior_dude_type("lich");
  if (above.is_undefined()) return undefined;
  dude_bonus_add_relic(above, "r_unholy_grail", Value(relic_get_name("r_unholy_grail")), -1);
  return undefined;
}

}  // namespace

// The lich type must exist before this runs, since his name is looked up for the texts. Numbered
// slots in a description are filled here in argument order, while a {variables|name} part refers
// to a key of the struct given with the same relic; a key renamed in one place must be renamed in
// the other.
void init_lich_relics() {
  const std::string lich = keyword_dude("lich");
  const std::string lichs = keyword_variable(dude_type_get_name("lich") + "'s");
  const std::string ability = keyword_ability("lich");
  const std::string thralls = keyword("Thralls");
  const std::string revenant = keyword("Revenant");
  // All seven relics share this one requirements struct, so a change made to it later would reach
  // every one of them.
  const Value req = struct_create({{"dude_types", "lich"}});
  relic_set_define(
      "r_bag_of_bones", "Bag of Bones",
      engine::string("{0} {1} have a {variables|chance|percent} chance to revive when entering "
                     "the Ranch after battle. In addition, there is a "
                     "{variables|skele_chance|percent} chance for a {2} to be {3} when a {4} "
                     "gains a stack of {5}.",
                     keyword("Unconscious"), thralls, keyword_dude("skeleton"), keyword("Summoned"),
                     keyword("Thrall"), revenant),
      relic_set_icon("r_bag_of_bones", "sp_relic_bag_of_bones"),
      {"gt_unconscious", "gt_thrall", "gt_summoned_zuvov", "gt_revenant"}, {{"requirements", req}},
      struct_create({{"chance", 0.5}, {"skele_chance", 0.2}}),
      {{"on_ranch_return", function_value(bag_of_bones_ranch_return)}});
  // No hook is given: lich_damage_deliver checks ownership and reads num_enemies and duration at
  // each pulse, and the siphon needs no number of its own.
  relic_set_define(
      "r_marrow_leech", "Marrow Leech",
      engine::string("The {0} {1} {variables|num_enemies} enemies for {variables|duration} "
                     "seconds when his {2} damage pulses. Before the damage pulse, he also {3} as "
                     "much {4} from his {5} as possible.",
                     lich, keyword("Taunts"), ability, keyword("Siphons"), keyword("HP"), thralls),
      relic_set_icon("r_marrow_leech", "sp_relic_marrow_leech"),
      {"lich", "gt_taunt", "gt_siphon", "gt_thrall", "gt_hp"}, {{"requirements", req}},
      struct_create({{"num_enemies", 5}, {"duration", 5}}));
  // The chance is rolled again after each success in apply_revenant, so at 0.3 a second extra
  // stack comes with a chance of 0.3 * 0.3 = 0.09.
  relic_set_define(
      "r_soul_chain", "Soul Chain",
      engine::string("When a {0} gains a stack of {1}, he has a {variables|chance|percent} chance "
                     "to gain an additional stack. {2}.",
                     keyword("Thrall"), revenant, keyword("Chained Effect")),
      relic_set_icon("r_soul_chain", "sp_relic_soul_chain"),
      {"gt_thrall", "gt_revenant", "gt_chained"}, {{"requirements", req}},
      struct_create({{"chance", 0.3}}));
  // The 3 is a multiplier on the thrall's dps, shown as 300 percent, and apply_revenant multiplies
  // it again by the number of stacks gained at once.
  relic_set_define(
      "r_spirit_bomb", "Spirit Bomb",
      engine::string("When a {0} gains a stack of {1}, he causes a necrotic explosion that "
                     "damages surrounding enemies for {variables|damage|percent} of his {2}, "
                     "split among them.",
                     keyword("Thrall"), revenant, keyword_stat("dps")),
      relic_set_icon("r_spirit_bomb", "sp_relic_spirit_bomb"), {"gt_thrall", "gt_revenant", "dps"},
      {{"requirements", req}}, struct_create({{"damage", 3}}));
  relic_set_define(
      "r_scythe", "Scythe",
      engine::string("The {0} gains {variables|hpmax|percent} {1}, and {2} now grants an "
                     "additional {variables|damage|percent} {3} and "
                     "{variables|crit_chance|percent} {4} per stack.",
                     lich, keyword_stat("hpmax"), revenant, keyword_stat("damage"),
                     keyword_stat("crit_chance")),
      relic_set_icon("r_scythe", "sp_relic_scythe"),
      {"gt_revenant", "hpmax", "damage", "crit_chance"}, {{"requirements", req}},
      struct_create({{"hpmax", 0.3}, {"damage", 0.05}, {"crit_chance", 0.01}}),
      {{"on_stat_refresh_lich", function_value(scythe_refresh)}});
  // The two hooks cover different moments: the push raises health while stats are being built, and
  // the combat start hook, tied to the lich by its suffix, does the taunting.
  relic_set_define(
      "r_scales_of_death", "Scales of Death",
      engine::string("The {0} gains {variables|hpmax|percent} {1}, and he {2} "
                     "{variables|num_enemies} enemies for {variables|duration} seconds when "
                     "battle starts.",
                     lich, keyword_stat("hpmax"), keyword("Taunts")),
      relic_set_icon("r_scales_of_death", "sp_relic_scales_of_death"), {"gt_taunt", "hpmax"},
      {{"requirements", req}}, struct_create({{"hpmax", 0.3}, {"num_enemies", 6}, {"duration", 6}}),
      {{"on_stat_push", function_value(scales_push)},
       {"on_combat_start_lich", function_value(scales_combat_start)}});
  // The displayed number comes from the same constant that lich_intercept_damage uses, so the text
  // and the effect agree. Changing the relic's damage variable alone would alter the text and not
  // the share stored.
  relic_set_define(
      "r_unholy_grail", "Unholy Grail",
      engine::string("The {0} above the {1} on the {2} now also {3} {variables|damage|percent} of "
                     "his damage taken in the {4} {5} instead of taking that damage himself.",
                     keyword_variable("Dude Type"), lich, keyword("Roster"), keyword("Stores"),
                     lichs, thralls),
      relic_set_icon("r_unholy_grail", "sp_relic_unholy_grail"),
      {"gt_roster", "gt_store", "gt_thrall"}, {{"requirements", req}},
      struct_create({{"damage", UNHOLY_GRAIL_TRANSFER_AMOUNT}}),
      {{"on_stat_push", function_value(unholy_grail_push)}});
}

}  // namespace skirmada

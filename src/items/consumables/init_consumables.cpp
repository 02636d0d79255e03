// The seven consumables in their fixed order, with the texts they share.

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/items/consumables/burner_phone.h"
#include "src/items/consumables/consumable_info.h"
#include "src/items/consumables/consumable_lightning.h"
#include "src/items/consumables/consumable_meteor.h"
#include "src/items/consumables/consumable_targeting_overlay.h"
#include "src/items/consumables/consumables.h"
#include "src/items/consumables/dude_juice.h"
#include "src/items/consumables/health_potion.h"
#include "src/items/consumables/pocket_dice.h"
#include "src/items/consumables/strange_spores.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

using namespace engine;

namespace {

// Each definer below calls this again before registering its texts, so they get this key whatever
// setup ran before it.
void sort_key() { loctext_set_sort_key("consumables"); }

// Puts the words into the numbered placeholders by position: the first replaces {0}, the second
// {1}. Named placeholders such as {variables|duration} match no number and stay in the text, to be
// filled from the definition's variables when consumable_get_description is called.
std::string fill(const char* text, std::initializer_list<std::string> words) {
  std::string out = text;
  int i = 0;
  for (const std::string& w : words) {
    // Replaces every occurrence of the number, so a word may be used more than once in a text. A
    // number without a word stays as it is.
    out = engine::string_replace_all(out, "{" + std::to_string(i++) + "}", w);
  }
  return out;
}

// Registers texts that the definitions refer to by key, in "description" or "failure_message". A
// key renamed here must be renamed in those definitions too.
void shared_texts() {
  skd_loctext_setup("consumable_generic_target_location", "Select a target location.",
                    "This is a generic message used for targeted consumables.");
  // The 10 and 5 are written out by hand and have to agree with
  // dude_juice_get_num_revivable_zuvov, which sets the real limits.
  skd_loctext_setup(
      "consumable_dude_juice_description",
      fill("Revives {0} Zarav! If used in the Ranch, revives {1} Zarav. If used "
           "during battle, revives {2} Zarav with full {3}.",
           {keyword("Unconscious"), keyword_variable("10"), keyword_variable("5"), keyword("HP")}),
      "This is the description for the Dude Juice consumable.");
  skd_loctext_setup("consumable_failure_battle_only", "Only usable during battle.",
                    "This is the failure message for attempting to use Consumables that can only "
                    "be used during battle when you are not currently in a Battle.");
  skd_loctext_setup("consumable_failure_dude_juice", "No unconscious dudes to revive.",
                    "This is the failure message for attempting to use the Dude Juice consumable "
                    "when there are no unconscious Zarav to revive.");
  // The Pocket Dice uses this one, since its use depends on an open window and not on a battle.
  skd_loctext_setup("consumable_failure_generic", "Can't use at this time.",
                    "This is the failure message for attempting to use a Consumable when it can't "
                    "be used at the current time.");
}

// Registers the description before the definition that names its key. The word "half" in the text
// stands for the share without the Pumpkin Latte in consumable_health_potion_use.
void health_potion() {
  sort_key();
  skd_loctext_setup(
      "consumable_health_potion_description",
      fill("{0} half of your {1} for {variables|healing_percent|percent} of their {2}, "
           "prioritizing those that are the most injured. Any {3} is converted to {4}.",
           {keyword("Heals"), keyword("Roster Zarav"), keyword_stat("hpmax"),
            keyword("Overhealing"), keyword("Temporary Health")}),
      "This is the description for the Health Potion consumable.");
  // The new struct isn't kept here, because constructing a ConsumableInfo is what registers it.
  // The pumpkin_latte fills two roles: owning it takes CONSUMABLE_RELIC_DISCOUNT off the price and
  // makes consumable_is_empowered true. The healing_percent of 0.5 feeds the description, while
  // the heal has its own 0.5 in consumable_health_potion_use, so the two must be changed together.
  struct_new<ConsumableInfo>(struct_create(
      {{"id", "health_potion"},
       {"name", "Health Potion"},
       {"icon", asset_get_index("sp_consumable_health_potion")},
       {"input_id", "c_healthpot"},
       {"description", "consumable_health_potion_description"},
       {"glossary",
        array_of({"gt_heal", "gt_roster_dude", "gt_overhealing", "gt_temphealth", "hpmax"})},
       {"failure_message", "consumable_failure_battle_only"},
       {"discount_relic", "pumpkin_latte"},
       {"empowerment_relic", "pumpkin_latte"},
       {"variables", struct_create({{"healing_percent", 0.5}})},
       {"usable_function", consumable_battle_only_usable()},
       {"use_function", function_value([](const Value&, Args) {
          // The use takes no arguments and returns nothing, so this wrapper gives it the signature
          // that function_value needs. It also calls consumable_consume itself, so nothing is
          // taken from the stock here.
          consumable_health_potion_use();
          return Value();
        })}}));
}

void strange_spores() {
  sort_key();
  skd_loctext_setup("cons_strange_spores_description",
                    fill("Your Zarav attune their spirits. For the next {variables|duration} "
                         "seconds, their {0} is {1} every second.",
                         {keyword("HP"), keyword("Equalized")}),
                    "This is the description for the Strange Spores consumable.");
  // The id differs from the displayed name: stock, lookup and price go by "socialism_potion", and
  // asking for "strange_spores" would not find this definition. The duration of 3 is what the
  // {variables|duration} placeholder in the description reads.
  struct_new<ConsumableInfo>(
      struct_create({{"id", "socialism_potion"},
                     {"name", "Strange Spores"},
                     {"icon", asset_get_index("sp_consumable_strange_spores")},
                     {"input_id", "c_spores"},
                     {"description", "cons_strange_spores_description"},
                     {"glossary", array_of({"gt_hp", "gt_hp_equalizing"})},
                     {"failure_message", "consumable_failure_battle_only"},
                     {"discount_relic", "fairy_ring"},
                     {"empowerment_relic", "fairy_ring"},
                     {"variables", struct_create({{"duration", 3}})},
                     {"usable_function", consumable_battle_only_usable()},
                     {"use_function", function_value([](const Value&, Args) {
                        consumable_strange_spores_use();
                        return Value();
                      })}}));
}

// Defines the one consumable of this group that is meant for menus instead of combat, so it has
// its own usability check in place of consumable_battle_only_usable.
void pocket_dice() {
  sort_key();
  skd_loctext_setup("cons_pocket_dice_description",
                    "Rerolls the Relics and Trinkets found in Stashes, rerolls Flyers, and "
                    "restocks the inventory of the Merchant Dude.",
                    "This is the description for the Pocket Dice consumable.");
  // Usable while a stash, the shop, the flyers or the trinket chooser is open.
  const Value usable = function_value([](const Value&, Args) {
    // Looked up at each call, since these windows open and close long after registration. One of
    // the four is enough.
    return Value(tl_exists("relic_chooser_ui") || tl_exists("ranch_shop_ui") ||
                 tl_exists("flyer_chooser_ui") || tl_exists("trinket_chooser_ui"));
  });
  // With show_in_battle false, consumable_shows_in_hotbar is true only at the ranch, and with
  // uses_cooldown false a use in the battle room leaves the shared timer alone. The id is also
  // written out in consumable_consume, where it exempts the dice from the boss-fight mark and the
  // Mobius Strip, so a new id has to be changed there as well.
  struct_new<ConsumableInfo>(struct_create({{"id", "cons_pocket_dice"},
                                            {"name", "Pocket Dice"},
                                            {"icon", asset_get_index("sp_consumable_pocket_dice")},
                                            {"description", "cons_pocket_dice_description"},
                                            {"failure_message", "consumable_failure_generic"},
                                            {"discount_relic", "loaded_dice"},
                                            {"empowerment_relic", "loaded_dice"},
                                            {"show_in_battle", false},
                                            {"uses_cooldown", false},
                                            {"usable_function", usable},
                                            {"use_function", function_value([](const Value&, Args) {
                                               pocket_dice_use();
                                               return Value();
                                             })}}));
}

}  // namespace

void init_consumables() {
  // Both registries start afresh, so a second call would not list the ids twice.
  CONSUMABLES = struct_create();
  CONSUMABLE_IDS = array_create(0);
  sort_key();
  // Comes before the definers, as the Dude Juice has its description registered here and not in
  // its own setup.
  shared_texts();
  // The order of these calls is the order of CONSUMABLE_IDS, so moving one moves that consumable
  // wherever the list is walked.
  consumable_dude_juice_define();
  health_potion();
  strange_spores();
  consumable_burner_phone_setup();
  consumable_lightning_setup();
  consumable_asteroid_setup();
  pocket_dice();
}

}  // namespace skirmada

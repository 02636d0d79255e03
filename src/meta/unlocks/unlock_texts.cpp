// The unlock texts and the display names of the rewards.

#include "engine/core/struct.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/meta/unlockables.h"
#include "src/run/game_modes.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/text/skd_loctext_phrases.h"

namespace skirmada {

using namespace engine;

// Each call gives a key, the English text and a note on where it is shown. The words in braces
// must match the field names passed to loctext_fill, so a placeholder renamed here has to be
// renamed in unlockable_item_get_name or unlock_popup_spawn as well.
void init_unlocks_loctext() {
  // Has to come before the first registration, since the texts below take their section from it.
  // Whoever registers texts next must set a section of their own.
  LOCTEXT->sort_key_default = "unlocks";
  // The plus sign belongs to the text, so the filled-in amount carries only the number and its
  // currency format.
  skd_loctext_setup("unlock_name_starting_cash", "+{cash_amount} Starting Cash",
                    "This displays in the Unlocks UI as the name of an unlock that gives you an "
                    "amount of starting cash. The cash value will be auto-formatted by locale.");
  skd_loctext_setup("unlock_name_consumable", "+1 Free {consumable_name} on Run Start",
                    "This displays in the Unlocks UI as the name of an unlock that gives you a "
                    "free consumable at the start of your runs.");
  // The note's figures depend on the reward table: 2 flyers at first plus its three slot rewards
  // make 5. Adding or removing such a reward makes the note untrue.
  skd_loctext_setup(
      "unlock_name_ensemble_slot", "+1 Ensemble Flyer Slot",
      "This displays in the Unlocks UI as the name of an unlock that unlocks another Flyer slot "
      "for Ensemble Mode. Ensemble Mode lets you pre-post Flyers before the start of the run. At "
      "the beginning, you can only post 2 Flyers in Ensemble Mode, but you can unlock this item "
      "several times and can eventually post all 5 Flyers.");
  skd_loctext_setup("unlock_name_game_mode", "New Game Mode: {gamemode_name}",
                    "This displays in the Unlocks UI as the name of an unlock that grants access "
                    "to a new game mode.");
  skd_loctext_setup("unlock_name_relic", "Bonus Starting Relic: {relic_name}",
                    "This displays in the Unlocks UI as the name of an unlock that gives you a "
                    "specific Relic at the start of your future runs.");
  skd_loctext_setup("unlocks_header", "MY UNLOCKS",
                    "This header appears at the top of the MY UNLOCKS interface in which you can "
                    "see all the things you have unlocked (or have yet to unlock).");
  skd_loctext_setup("unlocks_subsection_header", "Tier {tier} {state_name}",
                    "This appears in a subsection of the Unlocks UI. It may say things like 'Tier "
                    "3 Gold Stars' or 'Tier 1 Silver Stars'.");
  skd_loctext_setup(
      "unlocks_amt_to_next_unlock", "{remaining} To Next Unlock",
      "When viewing a subcategory in the Unlocks UI (such as 'Tier 1 Silver Stars' or "
      "'Discoveries'), this text appears above your next unlock and tells you how many more of "
      "the current collectible type you need to unlock the next thing. So it will say stuff like "
      "'27 To Next Unlock'.");
  skd_loctext_setup("unlocks_new_reward_popup", "Reward Unlocked!",
                    "When you unlock a new reward, this appears as the header for a popup that "
                    "shows you what you just unlocked.");
  // Discoveries are counted over the whole collection, so this text names no tier, unlike the one
  // for stars below.
  skd_loctext_setup(
      "unlocks_reward_explanation_discoveries", "For reaching {num_items} {item_type}!",
      "When you unlock a new reward, this appears as the explainer text to explain how you just "
      "unlocked it. In this case, it is for discoveries, and the {item_type} text gets populated "
      "with the word 'Discoveries' (used elsewhere).");
  skd_loctext_setup(
      "unlocks_reward_explanation_stars",
      "For reaching {num_items} {item_type} in Tier {tier_number}!",
      "When you unlock a new reward for earning Gold or Silver stars, this appears as the "
      "explainer text to explain how you just unlocked it. The {item_type} text gets populated "
      "with the phrase 'Gold Stars' or 'Silver Stars' (used elsewhere).");
}

// The name is put together anew on each call, so it follows a change of language as soon as it is
// asked for again. What value means depends on the type: an amount for cash, an id for a
// consumable, game mode or relic.
std::string unlockable_item_get_name(const Value& item) {
  const Value type = item.get("type");
  const Value value = item.get("value");
  if (type == Value("cash")) {
    return loctext_fill("unlock_name_starting_cash",
                        struct_create({{"cash_amount", cash_to_text(value)}}));
  }
  // The text says "+1" outright, which agrees with the single piece unlockables_add_to_run_start
  // grants per reward. Several rewards of the same consumable therefore show the same name.
  if (type == Value("consumable")) {
    return loctext_fill("unlock_name_consumable",
                        struct_create({{"consumable_name", consumable_get_name(value)}}));
  }
  // The value is not used: "+1" is part of the text, so a reward worth more than one slot would
  // still read as one.
  if (type == Value("ensemble_slot")) return loctext("unlock_name_ensemble_slot");
  if (type == Value("game_mode")) {
    return loctext_fill("unlock_name_game_mode",
                        struct_create({{"gamemode_name", gamemode_get_name(value)}}));
  }
  if (type == Value("relic")) {
    return loctext_fill("unlock_name_relic",
                        struct_create({{"relic_name", relic_get_name(value)}}));
  }
  // This fallback is not translated. A new kind of reward needs a branch here, one in the
  // UnlockableItem constructor for its icons and, if it is given at run start, one in
  // unlockables_add_to_run_start.
  return "NO IDEA";
}

}  // namespace skirmada

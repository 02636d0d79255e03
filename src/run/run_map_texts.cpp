/*
 * Registers the English texts of the run map's tooltips, each under a key and with a note on where
 * it appears. The table is plain constant data, and init_run_map_loctext passes its rows one by
 * one to skd_loctext_setup. run_map_cell and _run_map_hover_frame refer to the texts by key alone,
 * so a key must be spelled alike in the table and at its use.
 */
#include "src/run/run_map_texts.h"

#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"

namespace skirmada {

namespace {

// One row of the table. The members point at string literals, which live as long as the program,
// so nothing here is owned or freed.
struct RunMapText {
  // Unique within the table. The compiler does not compare it with the strings in kKinds, so
  // renaming a key means changing both places by hand.
  const char* key;
  // Names in braces are placeholders that loctext_fill replaces from struct fields of the same
  // name. "round_title" needs {round_number} and {round_type}, and the latter receives another
  // row's text: round 12 with "Merchant" becomes "Round 12: Merchant". Renaming a placeholder here
  // without its field in _run_map_hover_frame would break the match.
  const char* text;
  // Explains the context of the text and is not part of what the tooltip shows. Long notes and
  // texts are split into adjacent literals that the compiler joins without a separator, so a piece
  // that ends between two words must keep its trailing space.
  const char* note;
};

// A kind of round in kKinds needs two rows here, one for its title and one for its description,
// the latter's key ending in "_desc". The boss title, the normal description and the two star
// texts are used by run_map_cell directly: a star text replaces the description, while the title
// stays "Boss Encounter". Row order sets just the order of registration; which kind a round shows
// is decided by the order of kKinds. The number-only title's key, "round_number", is not among
// these rows.
constexpr RunMapText kTexts[] = {
    {"round_title", "Round {round_number}: {round_type}",
     "The title of a round in the hover text of a round in the run map: the round's number and the "
     "kind of round it is."},
    {"round_type_boss", "Boss Encounter",
     "In the hover text of a round in the run map: the round brings a boss encounter."},
    {"round_normal_description", "Fight stuff! Earn cash!",
     "In the hover text of a round in the run map: the description of a round that brings nothing "
     "special."},
    {"round_type_flyer", "Flyer",
     "In the hover text of a round in the run map: the round brings a flyer."},
    {"round_type_flyer_desc",
     "Completing this round will let you post a Flyer to begin recruiting new types of Zarav!",
     "In the hover text of a round in the run map: what completing a flyer round gives."},
    {"round_type_relic", "Relic",
     "In the hover text of a round in the run map: the round brings a free relic."},
    {"round_type_relic_desc", "Completing this round will earn you a powerful Relic!",
     "In the hover text of a round in the run map: what completing a relic round gives."},
    {"round_type_shop", "Merchant",
     "In the hover text of a round in the run map: the round brings the merchant's shop."},
    {"round_type_shop_desc", "A Merchant Dude will stop by your Dude Ranch this round.",
     "In the hover text of a round in the run map: what happens on a shop round."},
    {"round_type_dude_trainer", "Dude Whisperer",
     "In the hover text of a round in the run map: the round brings the Dude Whisperer."},
    {"round_type_dude_trainer_desc",
     "A Dude Whisperer will visit your Dude Ranch this round, allowing you to send off your "
     "Regular "
     "Zarav for training!",
     "In the hover text of a round in the run map: what happens on a Dude Whisperer round."},
    {"round_type_trained_zuvov_return", "Trained Zarav Return",
     "In the hover text of a round in the run map: the trained Zarav return this round."},
    {"round_type_trained_zuvov_return_desc",
     "Any Regular Zarav you sent for training will return to your Dude Ranch this round with new "
     "skills!",
     "In the hover text of a round in the run map: what happens when the trained Zarav return."},
    {"round_type_business", "Business Dude",
     "In the hover text of a round in the run map: the round brings the Business Dude."},
    {"round_type_business_desc",
     "A Business Dude will visit your Dude Ranch this round, allowing you to make a totally legit "
     "investment that will definitely pay off!",
     "In the hover text of a round in the run map: what happens on a Business Dude round."},
    {"round_type_investment_matures", "Investment Matures!",
     "In the hover text of a round in the run map: an investment with the Business Dude matures "
     "this round."},
    {"round_type_investment_matures_desc",
     "If you made an investment with the Business Dude, he'll return this round with your profits!",
     "In the hover text of a round in the run map: what happens when the investment matures."},
    {"round_type_scavenger", "Scavenger Dude",
     "In the hover text of a round in the run map: the round brings the Scavenger Dude."},
    {"round_type_scavenger_desc",
     "A Scavenger Dude will visit your Dude Ranch this round. If you lend him some Relics, he'll "
     "bring them back with a bonus Relic as thanks!",
     "In the hover text of a round in the run map: what happens on a Scavenger Dude round."},
    {"round_type_scavenger_return", "Scavenger Dude Returns",
     "In the hover text of a round in the run map: the Scavenger Dude returns this round."},
    {"round_type_scavenger_return_desc",
     "The Scavenger Dude is returning this round. If you loaned him any Relics, he'll bring them "
     "back with a bonus!",
     "In the hover text of a round in the run map: what happens when the Scavenger Dude returns."},
    {"round_type_food_dude", "Food Dude",
     "In the hover text of a round in the run map: shown when hovering the round where the Food "
     "Dude comes."},
    {"round_type_food_dude_desc",
     "A Food Dude will visit your Dude Ranch this round with a selection of delicious meals!",
     "In the hover text of a round in the run map: what happens when the Food Dude comes."},
    {"round_type_promoter_dude", "Promoter Dude",
     "In the hover text of a round in the run map: shown when hovering the round where the "
     "Promoter Dude comes."},
    {"round_type_promoter_dude_desc",
     "The Promoter Dude will visit your Ranch this round with an opportunity to win a bonus Relic!",
     "In the hover text of a round in the run map: what happens when the Promoter Dude comes."},
    {"round_type_smuggler_dude", "Smuggler Dude",
     "In the hover text of a round in the run map: shown when hovering the round where the "
     "Smuggler Dude comes."},
    {"round_type_smuggler_dude_desc",
     "The Smuggler Dude will visit your Dude Ranch this round. If you give him some cash, he'll "
     "get you a Relic that you can't get on your own!",
     "In the hover text of a round in the run map: what happens when the Smuggler Dude comes."},
    {"round_type_smuggler_return", "Smuggler Dude Returns",
     "In the hover text of a round in the run map: shown when hovering the round where the "
     "Smuggler Dude returns."},
    {"round_type_smuggler_return_desc",
     "The Smuggler Dude will return to your Dude Ranch this round. If you gave him some cash, "
     "he'll return with a Relic that you can't get on your own!",
     "In the hover text of a round in the run map: what happens when the Smuggler Dude returns."},
    {"runmap_silver_star", "Pass this round to earn Silver Stars!",
     "In the hover text of a star boss's icon in the run map: shown when hovering the icon of the "
     "round with the Silver Star boss."},
    {"runmap_gold_star", "The final boss. Defeat it to win the run and earn Gold Stars!",
     "In the hover text of a star boss's icon in the run map: shown when hovering the icon of the "
     "round with the Gold Star boss."},
};

}  // namespace

// Reads no run state, so it does not depend on a run having been started or loaded. It does need
// LOCTEXT to point at a live object, since the pointer is used without a test.
void init_run_map_loctext() {
  // Set ahead of the loop so that it is in place while the rows are registered. It is not restored
  // afterwards: "run_map" remains the default until other code assigns a new one, so a group of
  // texts registered later has to set its own.
  LOCTEXT->sort_key_default = "run_map";
  // Goes through the whole table, so a new row is registered without any change here.
  for (const RunMapText& t : kTexts) skd_loctext_setup(t.key, t.text, t.note);
}

}  // namespace skirmada

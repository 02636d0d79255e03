/*
 * Makes the scavenger's offers, decides when he visits or returns, registers his texts and builds
 * the tooltip of accepted offers. scavenger_populate starts the list afresh and calls
 * scavenger_offer_make once per wanted offer; each complete offer joins SCAVENGER_OFFERS, which
 * the next call reads to keep its relics out of the pools. scavenger_can_spawn then asks for a
 * full list, so populate has to run before it. Accepted offers are read from
 * SCAVENGER_OFFERS_ACCEPTED, a separate list that this code does not fill.
 */
#include "src/ranch/scavenger.h"

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/items/relics.h"
#include "src/ranch/scavenger_popup.h"
#include "src/run/round_schedule.h"
#include "src/run/scavenger_offers.h"
#include "src/screens/relic_offers.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext.h"
#include "src/ui_kit/background_renderer.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

// The static is built on the first call and shared by all offers. Offers are read by field name
// below, as in earlier["relic_to_gain"], so a field renamed here must be renamed there too.
const StructType& ScavengerOffer::type_info() {
  static const StructType t(
      "ScavengerOffer", nullptr,
      {ENGINE_FIELD(ScavengerOffer, relics_to_borrow), ENGINE_FIELD(ScavengerOffer, relic_to_gain),
       ENGINE_FIELD(ScavengerOffer, accepted)},
      struct_factory<ScavengerOffer>);
  return t;
}

// Each offer gets its own array, as scavenger_offer_make pushes the drawn relics into it.
ScavengerOffer::ScavengerOffer() : Struct(type_info()) { relics_to_borrow = array_create(0); }

namespace {

// A relic whose first group is a dude type: the relics tied to one dude class.
bool relic_is_class_relic(const Value& relic_id) {
  // Only the first group counts. An unknown relic, a missing or empty group list and a first group
  // that is not a string all give false.
  const Value relic = relic_get(relic_id);
  if (relic.is_undefined()) return false;
  const Value groups = relic["groups"];
  if (!groups.is_array() || array_length(groups) == 0) return false;
  const Value first = groups.at(0);
  return first.is_string() && struct_exists(DUDE_TYPES, first.str());
}

}  // namespace

// Returns the offer in every case, but adds it to SCAVENGER_OFFERS only when it has a relic to
// gain and its full number to borrow. An offer given up halfway comes back incomplete and
// unlisted, so the list, not the returned value, shows whether one was made.
Value scavenger_offer_make() {
  const Value made = Value(struct_new<ScavengerOffer>());
  auto* offer = struct_cast<ScavengerOffer>(made);
  Value gain_pool = relics_get_available_ids(WEEK);
  // A copy, because relics are deleted from it below; deleting from RELIC_ACQUISITION_ORDER itself
  // would take them off the run's own list.
  const Value borrow_pool = array_clone_shallow(RELIC_ACQUISITION_ORDER);
  const Value fallback = array_create(0);
  // Splits the pool: class relics stay, the others move to the fallback. Going from the back keeps
  // each deletion from shifting an index still to be visited: with A and C as class relics, [A, B,
  // C, D] leaves [A, C] and a fallback of [D, B].
  for (int64_t i = static_cast<int64_t>(array_length(gain_pool)) - 1; i >= 0; --i) {
    const Value id = gain_pool.at(i);
    if (relic_is_class_relic(id)) continue;
    array_push(fallback, id);
    array_delete(gain_pool, static_cast<double>(i), 1);
  }
  // Takes out what earlier offers use. A relic to gain is removed from both lists, since it may
  // have been drawn from either.
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(SCAVENGER_OFFERS)); ++i) {
    const Value earlier = SCAVENGER_OFFERS.at(i);
    array_delete_element(gain_pool, earlier["relic_to_gain"]);
    array_delete_element(fallback, earlier["relic_to_gain"]);
    const Value borrowed = earlier["relics_to_borrow"];
    for (int64_t j = 0; j < static_cast<int64_t>(array_length(borrowed)); ++j) {
      array_delete_element(borrow_pool, borrowed.at(j));
    }
  }
  // Class relics are preferred; the others get their turn only when no class relic is left.
  if (array_length(gain_pool) == 0) gain_pool = fallback;
  if (array_length(gain_pool) == 0) return made;
  offer->relic_to_gain = array_get_random(gain_pool);
  for (int n = 0; n < SCAVENGER_NUM_RELICS_BORROWED.number(); ++n) {
    // An owner of too few relics gets no offer: an offer must lend all it asks for.
    if (array_length(borrow_pool) == 0) return made;
    const Value id = array_get_random(borrow_pool);
    array_push(offer->relics_to_borrow, id);
    // Removed at once, so the next draw for this offer works on what is left.
    array_delete_element(borrow_pool, id, false);
  }
  // Reached only by a complete offer. If two offers of two relics are wanted and the player owns
  // three, the first takes two, the second runs out after one and is not listed, so the list holds
  // 1 and no visit follows.
  array_push(SCAVENGER_OFFERS, made);
  return made;
}

void scavenger_populate() {
  // Emptied before the round test, so a round without the scavenger keeps no offers from an
  // earlier one.
  SCAVENGER_OFFERS = array_create(0);
  if (!round_has_scavenger(WEEK)) return;
  for (int n = 0; n < SCAVENGER_NUM_OFFERS.number(); ++n) scavenger_offer_make();
}

void init_scavenger_loctext() {
  loctext_set_sort_key("scavenger_ui");
  skd_loctext_setup("scavenger_header", "The Scavenger Dude Arrives!",
                    "Header text for the Scavenger UI.");
  skd_loctext_setup("scavenger_intro",
                    "DUDE! You've got some nice RELICS there! I know where to find more, but it's "
                    "dangerous to venture out into the Daredador... unprotected.",
                    "This is the introductory text for when the Scavenger appears.");
  // {num_rounds} is a placeholder to be filled in, so a reworded text has to keep it.
  skd_loctext_setup("scavenger_rounds_desc",
                    "Let me borrow some Relics for {num_rounds} rounds, and I'll repay you by "
                    "bringing them back with a bonus Relic!",
                    "This appears after the Scavenger's intro text to convey what he is asking "
                    "for.");
  skd_loctext_setup("scavenger_desc_ending",
                    "How about it? You can part with those Relics for a LITTLE while, can't ya? "
                    "Eh? EHHH?",
                    "This is the outro text for the Scavenger after he tells you what he's asking "
                    "for.");
  skd_loctext_setup("scavenger_take_offer", "ACCEPT",
                    "Text for the button that accepts the Scavenger's offer.");
  skd_loctext_setup("button_scavenger_claim", "DUDE. Thanks!",
                    "This text appears on the button that lets you reclaim your loaned relics "
                    "from the Scavenger Dude, plus acquire the bonus relic or relics he brought "
                    "back.");
  skd_loctext_setup("scavenger_tooltip_you_loaned", "You Loaned",
                    "Header text for the 'You Loaned' section of the Scavenger summary tooltip "
                    "for when you loaned a single relic.");
  skd_loctext_setup("scavenger_tooltip_youll_get", "You'll Get",
                    "Header text for the 'You'll Get' section of the Scavenger summary tooltip "
                    "for when you will receive a single relic.");
  // The English is the same as for one relic; the separate key lets a translation use another form
  // for two.
  skd_loctext_setup("scavenger_tooltip_you_loaned_two", "You Loaned",
                    "Header text for the 'You Loaned' section of the Scavenger summary tooltip "
                    "for when you loaned TWO relics.");
  skd_loctext_setup("scavenger_tooltip_youll_get_two", "You'll Get",
                    "Header text for the 'You'll Get' section of the Scavenger summary tooltip "
                    "for when you will receive TWO relics.");
  skd_loctext_setup("scavenger_im_back", "I'm back!",
                    "Text for when the Scavenger returns to give back relics.");
  skd_loctext_setup("scavenger_lend_me", "Lend me...",
                    "Text shown next to the relic the Scavenger is asking to borrow.");
  skd_loctext_setup("scavenger_and_youll_get", "And you'll get...",
                    "Text shown next to the relic the Scavenger is offering in return.");
  skd_loctext_setup("scavenger_item_return", "You can have these back...",
                    "Text shown when the Scavenger returns multiple relics that you loaned him.");
  skd_loctext_setup("scavenger_item_return_single", "You can have this back...",
                    "Text shown when the Scavenger returns a singular relic that you loaned him.");
  skd_loctext_setup("scavenger_item_bonus", "And here's your bonus!",
                    "Text shown when the Scavenger grants you the bonus relic (or relics) that he "
                    "promised.");
  skd_loctext_setup("scavenger_prompt_grab_relics", "Grab your Relics first!",
                    "Prompt shown if the player tries to fight while the Returning Scavenger UI "
                    "is open, reminding them to grab their relics first.");
  skd_loctext_setup("scavenger_prompt_cant_fight",
                    "Can't fight during Scavenger Dude negotiations!",
                    "Prompt shown if the player tries to fight while the Scavenger UI is open, "
                    "reminding them that they can't fight right now.");
}

bool scavenger_can_spawn() {
  return round_has_scavenger(WEEK) && Value(array_length(SCAVENGER_OFFERS)) >= SCAVENGER_NUM_OFFERS;
}

// Looks at the accepted offers, not the open ones: if the player accepted none, he does not come
// back.
bool returning_scavenger_can_spawn() {
  return round_has_returning_scavenger(WEEK) && !array_empty(SCAVENGER_OFFERS_ACCEPTED);
}

Value scavenger_summary_tooltip_frame(const Value& scale) {
  if (array_length(SCAVENGER_OFFERS_ACCEPTED) == 0) return undefined;
  const double s = scale.is_undefined() ? 1 : real(scale);
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const Value lent = array_create(0), gain = array_create(0);
  // An offer adds all its borrowed relics to one row but a single relic to the other: two offers
  // of two relics give 4 lent and 2 gained.
  for (const Value& offer : array_items(SCAVENGER_OFFERS_ACCEPTED)) {
    for (const Value& relic : array_items(offer["relics_to_borrow"])) {
      array_push(lent, scavenger_relic_frame(relic, 130 * s));
    }
    array_push(gain, scavenger_relic_frame(offer["relic_to_gain"], 130 * s));
  }
  // The wording follows the number of accepted offers, not of relics shown: exactly 2 takes the
  // keys ending in _two.
  const bool two = array_length(SCAVENGER_OFFERS_ACCEPTED) == 2;
  // Captures by reference, which holds because both calls are made below, before the function
  // returns.
  const auto panel = [&](const char* key, const Value& relics) {
    const Value heading = struct_create(
        {{"size", array_of({1, -1})},
         {"renderers", array_of({struct_create({{"text", Value(loctext(key))},
                                                {"font", FONT_HEADER},
                                                {"scale", FONT_HEADER_BASE_SCALE * 0.6 * s},
                                                {"color", 13887992},
                                                {"alignment", array_of({1, 1})}})})}});
    const Value row = struct_create({{"size", array_of({1, -1})},
                                     {"cells_type", "row"},
                                     {"cells_gap", engine::round(10 * s)},
                                     {"cells_alignment", array_of({1, 1})},
                                     {"cells", relics}});
    return struct_create({{"size", array_of({0.5, -1})},
                          {"padding", engine::round(10 * s)},
                          {"cells_type", "column"},
                          {"cells_gap", engine::round(10 * s)},
                          {"renderers", array_of({background_renderer(dark ? 1513239 : 458873)})},
                          {"cells", array_of({heading, row})}});
  };
  return struct_create(
      {{"size", array_of({1, -1})},
       {"padding", engine::round(20 * s)},
       {"cells_type", "row"},
       {"cells_gap", engine::round(10 * s)},
       {"cells_alignment", array_of({1, 1})},
       {"renderers", array_of({background_renderer(dark ? 2565927 : 2624925, dark ? 263172 : 74,
                                                   undefined, false)})},
       {"cells",
        array_of(
            {panel(two ? "scavenger_tooltip_you_loaned_two" : "scavenger_tooltip_you_loaned", lent),
             panel(two ? "scavenger_tooltip_youll_get_two" : "scavenger_tooltip_youll_get",
                   gain)})}});
}

}  // namespace skirmada

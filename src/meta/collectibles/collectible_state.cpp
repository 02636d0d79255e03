/*
 * Each function turns a collectible state into something a screen can show, comparing it with the
 * known state names in turn and falling through to a default. The functions share no state and can
 * be called in any order; the words come from loctext, with rounds and roster sizes filled in for
 * the two stars.
 */
#include "src/meta/collectibles/collectible_state.h"

#include "engine/core/struct.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

double collectible_state_get_text_color(const Value& state) {
  if (state == Value("gold_star")) return 0x21A0E4;
  if (state == Value("silver_star")) return 0xA5AE75;
  // Covers "discovered" and any unknown state alike, so the colour, unlike the title, does not
  // show that a state was unknown.
  return 0xD3E9F8;
}

namespace {

// What a state that is none of the three shows, in every language.
constexpr const char* kNoIdea = "NO IDEA";

}  // namespace

std::string collectible_state_get_title(const Value& state) {
  if (state == Value("discovered")) return loctext("collectibles_discovered_label");
  if (state == Value("silver_star")) return loctext("collectibles_silver_label");
  if (state == Value("gold_star")) return loctext("collectibles_gold_label");
  return kNoIdea;
}

std::string collectible_state_get_explainer_text(const Value& state, const Value& tier) {
  if (state == Value("discovered")) return loctext("collections_discovered_bar");
  if (state == Value("silver_star")) {
    return loctext_fill("collections_silver_bar",
                        struct_create({{"relic_round_number", SILVER_STAR_ROUND},
                                       {"dude_round_number", SILVER_STAR_ROUND},
                                       {"num_zuvov_required", DUDE_SILVER_ROSTER_REQUIREMENT}}));
  }
  if (state == Value("gold_star")) {
    // Only the gold text depends on the tier; silver names SILVER_STAR_ROUND whatever tier is
    // passed. One round fills both placeholders, so relics and dude types quote the same number.
    const Value round = gold_star_round(tier);
    return loctext_fill("collections_gold_bar",
                        struct_create({{"relic_round_number", round},
                                       {"dude_round_number", round},
                                       {"num_zuvov_required", DUDE_MASTERY_ROSTER_REQUIREMENT}}));
  }
  return kNoIdea;
}

}  // namespace skirmada

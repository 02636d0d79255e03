/*
 * Chooses the relics of a reward offer and builds the frame definition of each card. The stash
 * comes from the stored round-end rewards or from a fresh draw, its unusable entries are replaced
 * or dropped, and what remains is turned into cards in order. The stored rewards are only read, so
 * asking again for the same reroll starts from the same stash, though replacements are drawn anew.
 * The callbacks in a card capture nothing: they find their relic and timing through the frame's
 * properties, which must therefore stay filled in.
 */
#include "src/items/relics/relic_reward_cards.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "src/battle/round_end_rewards.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_random.h"
#include "src/core/log/tracelet.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_offers.h"
#include "src/items/relics/relic_source_frame.h"
#include "src/ranch/flyers.h"
#include "src/run/tiers.h"
#include "src/screens/clickable_description_frame.h"
#include "src/screens/flyer_kit.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kNameColor = 0xD3E9F8;

// The framework's clock, in seconds.
double ui_seconds() { return TRELLANEFRAMES ? TRELLANEFRAMES->total_seconds.number() : 0.0; }

// A frame or properties value that is not a struct gives offset 0, so the icon still moves, just
// without a phase of its own.
double timer_offset_of(const Value& frame) {
  const Value properties = frame.is_struct_value() ? frame["properties"] : Value();
  return properties.is_struct_value() ? properties["timer_offset"].number() : 0.0;
}

// Whether a stashed entry cannot be shown as it is.
bool needs_replacing(const Value& relic_id) {
  // Tested first, so an id with no record never reaches the ownership and scavenger checks.
  // Without TRACELET nothing is logged, but the entry is still replaced.
  if (!relic_get(relic_id).is_struct_value()) {
    if (TRACELET) {
      tracelet("relics",
               "The relic stash names a relic this build lacks: " + engine::string(relic_id));
    }
    return true;
  }
  return relic_owned(relic_id) || relic_is_in_scavenger(relic_id);
}

}  // namespace

// Works in three steps: pick the stash, repair it in place on a private array, then build the
// cards. The result can hold fewer than three cards, or none, when the pool runs short.
Value _relic_reward_cells(const Value& reroll_number) {
  const double n = reroll_number.is_numeric() ? reroll_number.number() : 0.0;
  Value stored = ROUND_END_REWARDS.is_struct_value() ? ROUND_END_REWARDS["relics"] : Value();
  if (!stored.is_array()) stored = array_create(0);
  Value stash;
  // The index n needs at least n + 1 stored stashes: with two stored, reroll 1 reads the second,
  // while reroll 2 finds 2 < 3 and draws a fresh stash. The test also keeps a negative number from
  // reaching the array.
  if (array_length(stored) == 0 || array_length(stored) < n + 1 || n < 0) {
    stash = relics_get_stash_contents();
  } else {
    // A copy: the stored stash stays as it was rolled.
    const Value kept = stored.at(static_cast<int64_t>(n));
    // A stored entry that is not an array counts as an empty stash and gives no cards; it does not
    // cause a fresh draw.
    stash = kept.is_array() ? array_clone_shallow(kept) : array_create(0);
  }
  // Runs backwards because entries may be deleted on the way: removing entry 1 of three moves only
  // entry 2, which has already been checked, and the loop goes on to 0.
  for (int64_t i = static_cast<int64_t>(array_length(stash)) - 1; i >= 0; --i) {
    if (!needs_replacing(stash.at(i))) continue;
    // The first rounds' pool is the starter set, owned relics and all: a replacement is never
    // one that would itself need replacing.
    const Value others = array_create(0);
    // The whole current stash is excluded, including replacements already put in, so one relic
    // cannot appear on two cards.
    for (const Value& id : array_items(relics_get_stash_contents(stash))) {
      if (!needs_replacing(id)) array_push(others, id);
    }
    if (array_length(others) == 0) {
      array_delete(stash, static_cast<double>(i), 1);
    } else {
      // The new entry is not checked again, since others holds only ids that passed
      // needs_replacing.
      array_set(stash, static_cast<double>(i), array_get_random(others));
    }
  }
  const Value cards = array_create(0);
  for (const Value& id : array_items(stash)) array_push(cards, free_relic_frame(id));
  return cards;
}

// Builds the card from the inside out: name plate and row, icon with its badges, then the column
// that holds them above the description.
Value free_relic_frame(const Value& relic_id, const Value& width, const Value& height) {
  const Value w = width.is_undefined() ? FLYER_WIDTH : width;
  const Value h = height.is_undefined() ? Value(350) : height;
  // Read once while the card is built: the colours go into the definition as plain numbers, so a
  // later change of mode needs a new card.
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const double plate = dark ? 0x272727 : 0x280D9D;
  const double edge = dark ? 0x040404 : 0x00004A;
  const double panel = dark ? 0x171717 : 0x070079;

  const Value name_plate = struct_create(
      {{"size", array_of({-1, -1})},
       {"size_max", array_of({0.9, std::numeric_limits<double>::infinity()})},
       {"padding", array_of({10, 10})},
       {"properties", struct_create({{"relic_id", relic_id}})},
       {"priority", 1},
       {"callbacks",
        array_of({struct_create({{"event", "language_change"},
                                 {"persistent", true},
                                 {"callback", function_value([](const Value& self, Args) {
                                    // The text renderer must stay at index 1, after the
                                    // background, because this handler rewrites it by position. It
                                    // asks for the name again through the relic_id kept in the
                                    // plate's own properties.
                                    const Value renderers = self["renderers"];
                                    if (renderers.is_array() && array_length(renderers) > 1) {
                                      renderers.at(1).set(
                                          "text", relic_get_name(self["properties"]["relic_id"]));
                                    }
                                    return Value();
                                  })}})})},
       {"renderers", array_of({background_renderer(plate),
                               struct_create({{"text", relic_get_name(relic_id)},
                                              {"font", function_value([](const Value&, Args) {
                                                 // Supplied as a function, so FONT_HEADER is read
                                                 // when the font is asked for and not when the card
                                                 // is built.
                                                 return FONT_HEADER;
                                               })},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.9},
                                              {"color", kNameColor}})})}});
  const Value name_row =
      struct_create({{"name", "Name and Filigree"},
                     {"size", array_of({1, -1})},
                     {"attachments", array_of({horizontal_filigree_frame(1, panel)})},
                     {"cells_alignment", array_of({1, 1})},
                     {"cells", array_of({name_plate})}});

  // The random timer_offset is drawn once per card and shifts the phase of its sine waves, so
  // icons side by side do not move in step although they share one clock.
  const Value icon = struct_create(
      {{"name", "Relic Icon Attachment"},
       {"anchor", array_of({0.5, 0.5})},
       {"origin", array_of({0.5, 0.5})},
       {"attachment_box", "edge"},
       {"size", 250},
       {"padding", 0.08},
       {"properties", struct_create({{"timer_offset", random(20)}})},
       {"renderers",
        array_of(
            {struct_create({{"type", "circle"}, {"color", edge}, {"box", "canvas"}}),
             struct_create(
                 {{"sprite", relic_get_icon(relic_id)},
                  {"box", "edge"},
                  {"offset", function_value([](const Value&, Args args) {
                     const double o = timer_offset_of(args.size() > 0 ? args[0] : Value());
                     const double t = ui_seconds();
                     // Both axes stay within 5 of the centre. Their different speeds, 0.7 and 0.9,
                     // keep the path from being a simple back-and-forth line: with t and o at 0
                     // the offset is 0 across and about 4.56 on the second axis.
                     return array_of({5 * std::sin(0.7 * t + o), 5 * std::sin(0.9 * t + o + 20)});
                   })},
                  {"rotation", function_value([](const Value&, Args args) {
                     const double o = timer_offset_of(args.size() > 0 ? args[0] : Value());
                     // The tilt swings between -5 and 5 with the same phase offset as the drift.
                     return Value(5 * std::sin(ui_seconds() + o));
                   })}})})}});
  const Value star = struct_create({{"origin", array_of({0, 1})},
                                    {"anchor", array_of({0, 1})},
                                    {"template", collectibles_item_status_frame(relic_id)},
                                    {"priority", 1}});
  // The source badge is undefined for a relic without a source to show, so the third attachment
  // may be an undefined entry.
  const Value icon_panel =
      struct_create({{"name", "Relic Icon"},
                     {"size", array_of({1, h})},
                     {"padding", 10},
                     {"renderers", array_of({background_renderer(panel)})},
                     {"attachments", array_of({icon, star, relic_source_frame(relic_id)})}});

  // The bounce length is drawn for each card, between 0.6 and 0.8 seconds, so cards played
  // together do not settle at the same instant.
  return struct_create(
      {{"name", "Free Relic Display"},
       {"properties", struct_create({{"relic_id", relic_id}})},
       {"tags", array_of({"free_relic"})},
       {"size", array_of({w, -1})},
       {"renderers", array_of({background_renderer(plate, edge, undefined, false)})},
       {"animators", array_of({struct_create({{"id", "reroll_bounce"},
                                              {"type", "ease_out_elastic"},
                                              {"start_value", 0.9},
                                              {"end_value", 1},
                                              {"fields", "scale"},
                                              {"seconds", random_range(0.6, 0.8)}})})},
       {"padding", 20},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells_alignment", array_of({1, 1})},
       {"cells",
        array_of({name_row, icon_panel, clickable_description_frame(relic_id, TIER, 1, 0, -1)})}});
}

}  // namespace skirmada

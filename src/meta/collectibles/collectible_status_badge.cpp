/*
 * Builds frame definitions, as nested structs, for a collectible's star and for the card a dude
 * type's star opens. The badge reads the collectible's state and kind once, picks the colour and
 * the text for the next step, and stores what the card needs in its properties. Hovering or
 * clicking later reads those properties back and builds the card at that moment. Apart from the
 * globals they read, such as TIER and DARK_UI_MODE, the two public functions keep nothing between
 * calls.
 */
#include "src/meta/collectibles/collectible_status_badge.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/room.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_item_status_row_cell.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles/run_end_rows.h"
#include "src/run/tiers.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/text/thing_kinds.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

bool dark() { return static_cast<bool>(DARK_UI_MODE); }
double deep_color() { return dark() ? 263172 : 74; }
constexpr double kCream = 13887992;
constexpr double kSilver = 10858101;
constexpr double kGold = 2203876;

// The key's text for the kind ("dude", "relic" or "trinket") and step ("silver", "gold" or
// "mastery").
std::string explanation_key(const Value& kind, const char* step) {
  // Any kind that is neither a dude type nor a trinket is worded as a relic. TRINKET with "gold"
  // gives "collectible_trinket_gold_explanation", so a new step name needs a matching text key for
  // each of the three words.
  const char* word = kind == Value(static_cast<double>(DUDE_TYPE)) ? "dude"
                     : kind == Value(static_cast<double>(TRINKET)) ? "trinket"
                                                                   : "relic";
  return std::string("collectible_") + word + "_" + step + "_explanation";
}

// The roster size goes into the fill only for dude types; for other kinds the dudes_required
// argument is ignored, so callers can pass it without checking the kind.
Value explanation(const Value& kind, const char* step, const Value& round,
                  const Value& dudes_required) {
  const Value fill = struct_create({{"round_number", round}});
  if (kind == Value(static_cast<double>(DUDE_TYPE))) fill.set("num_zuvov_required", dudes_required);
  return loctext_fill(explanation_key(kind, step), fill);
}

// The card of the star at the scale: the dude status tooltip for a dude type, the item hover
// card (with every trinket's cell for a trinket) otherwise.
Value star_card(const Value& properties, const Value& scale) {
  // Two different properties decide the card: "collectible_type" holds the numeric kind and
  // singles out dude types, while "type" holds the id's type name and singles out trinkets. The
  // badge has to store both.
  if (properties["collectible_type"] == Value(static_cast<double>(DUDE_TYPE))) {
    return collectible_dude_status_tooltip(properties["collectible_id"],
                                           properties["mouseover_text"], scale, properties["tier"]);
  }
  return collectible_item_status_hover_frame(properties["mouseover_text"], scale,
                                             properties["type"] == Value("trinket"), undefined);
}

}  // namespace

Value collectibles_item_status_frame(const Value& collectible_id, const Value& scale_arg,
                                     const Value& tier_arg) {
  const double scale = scale_arg.is_undefined() ? 1 : real(scale_arg);
  const Value tier = tier_arg.is_undefined() ? TIER : tier_arg;
  // The string test has to come first, because str() is only meaningful on a string. Callers must
  // be ready for undefined in place of a frame.
  if (!collectible_id.is_string() || !struct_exists(COLLECTIBLE_IDS_STRUCT, collectible_id.str())) {
    return undefined;
  }
  // An undiscovered collectible gets a plain label with no interactive flag, properties or
  // handlers, so no star card can open from it.
  if (!collectible_is_discovered(collectible_id)) {
    return struct_create(
        {{"anchor", array_of({0, 1})},
         {"origin", array_of({0, 1})},
         {"name", "Undiscovered"},
         {"size", array_of({-1, -1})},
         {"padding", array_of({std::nearbyint(20 * scale), std::nearbyint(10 * scale)})},
         {"renderers", array_of({background_renderer(deep_color()),
                                 struct_create({{"text", function_value([](const Value&, Args) {
                                                   // Text and font are given as functions, so they are
                                                   // looked up when the function is called, not fixed
                                                   // when the label is built.
                                                   return Value(
                                                       loctext("collectible_undiscovered"));
                                                 })},
                                                {"font", function_value([](const Value&, Args) {
                                                   return Value(FONT_HEADER);
                                                 })},
                                                {"scale", real(TOOLTIP_TEXT_SCALE) * scale * 0.8},
                                                {"color", kCream}})})}});
  }
  const Value state = collectible_get_state(collectible_id, false, tier);
  const Value kind = collectible_id_get_type(collectible_id);
  // Stays 0, which is black, unless a star branch below replaces it; that is how a merely
  // discovered collectible gets its black star.
  double colour = 0;
  Value text;
  // The text is about the step after the state held: a silver star shows the gold requirement, and
  // anything below silver shows the silver one. With gold there is no further star, so the
  // "mastery" text is used with the same round and roster numbers as the gold one.
  if (state == Value("silver_star")) {
    colour = kSilver;
    text = explanation(kind, "gold", gold_star_round(tier), DUDE_MASTERY_ROSTER_REQUIREMENT);
  } else if (state == Value("gold_star")) {
    colour = kGold;
    text = explanation(kind, "mastery", gold_star_round(tier), DUDE_MASTERY_ROSTER_REQUIREMENT);
  } else {
    text = explanation(kind, "silver", SILVER_STAR_ROUND, DUDE_SILVER_ROSTER_REQUIREMENT);
  }
  // The hover and click handlers capture nothing and work only from self["properties"], so
  // anything a card needs has to be stored here. The tier is stored already resolved, so a later
  // change of TIER does not alter a dude type's card for this badge.
  const Value properties = struct_create({{"mouseover_text", text},
                                          {"collectible_id", collectible_id},
                                          {"collectible_type", kind},
                                          {"tier", tier},
                                          {"type", thing_id_get_type(collectible_id)}});
  // The size is rounded to a whole number: at scale 1 with a UI_SCALE_RATIO of 1 it is 80 * 0.8 =
  // 64.
  return struct_create(
      {{"name", "Status Star"},
       {"anchor", array_of({0, 1})},
       {"origin", array_of({0, 1})},
       {"size", std::nearbyint(80 * scale * real(UI_SCALE_RATIO) * 0.8)},
       {"interactive", true},
       {"properties", properties},
       {"on_hover_start", function_value([](const Value& self, Args) {
          // The scale is left undefined for the hover card, which the dude status tooltip reads as
          // 1; the click below passes the zoomed scale to the same builder, so both show the same
          // content.
          mouseover_tooltip_spawn(star_card(self["properties"], undefined), undefined, self["id"]);
          return Value();
        })},
       {"on_click", function_value([](const Value& self, Args) {
          popup_tooltip_spawn(star_card(self["properties"], ZOOMED_TOOLTIP_SCALE));
          return Value();
        })},
       {"renderers", array_of({struct_create({{"sprite", asset_get_index("sp_collectible_star")},
                                              {"color", colour}})})}});
}

Value collectible_dude_status_tooltip(const Value& collectible_id, const Value& text,
                                      const Value& scale_arg, const Value& tier_arg) {
  const double scale = scale_arg.is_undefined() ? 1 : real(scale_arg);
  const Value tier = tier_arg.is_undefined() ? TIER : tier_arg;
  const bool trinket = thing_id_get_type(collectible_id) == Value("trinket");
  // This test comes before the row lookup, so in the collection room a collectible without a
  // run-end row still gets a card.
  if (room() == room_get_index("rm_collections")) {
    return collectible_item_status_hover_frame(text, scale, trinket, tier);
  }
  const Value row = collectible_get_loss_ui_row(collectible_id);
  if (row.is_undefined()) return undefined;
  // Gap and padding are rounded before the width is summed from them, so the header and the cell
  // row work with the same whole numbers. At scale 0.5 the gap is 5 and the padding 7.5 becomes 8.
  const double gap = std::nearbyint(10 * scale);
  const double padding = std::nearbyint(15 * scale);
  // Eight icons, the seven gaps between them and the padding on both sides; at scale 1 that is 8
  // icons + 70 + 30. The width does not follow the row's real length, so a shorter row sits under
  // a header of the usual width.
  const double width = real(LOSS_COLLECTIBLES_ICON_SIZE) * 8 * scale + 7 * gap + 2 * padding;
  const double tooltip_color = dark() ? 4276545 : 2883781;
  const double box_color = dark() ? 1513239 : 458873;
  const Value header = struct_create(
      {{"name", "Description"},
       {"size", array_of({width, -1})},
       {"padding", array_of({2 * padding, padding})},
       {"renderers", array_of({background_renderer(box_color),
                               struct_create({{"font", FONT_HEADER},
                                              {"scale", real(TOOLTIP_TEXT_SCALE) * scale},
                                              {"multi_line", true},
                                              {"alignment", array_of({0, 1})},
                                              {"text", text},
                                              {"color", kCream}})})}});
  const Value cells = array_create(0);
  // A row that is defined but not an array leaves the cell list empty instead of being indexed.
  for (size_t i = 0; row.is_array() && i < array_length(row); ++i) {
    array_push(cells,
               collectible_item_status_row_cell(row.at(static_cast<int64_t>(i)), scale, tier));
  }
  const Value cell_row = struct_create({{"size", array_of({-1, -1})},
                                        {"padding", padding},
                                        {"renderers", array_of({background_renderer(box_color)})},
                                        {"cells_gap", gap},
                                        {"cells", cells}});
  return struct_create({{"size", array_of({-1, -1})},
                        {"renderers", array_of({background_renderer(tooltip_color, deep_color(),
                                                                    undefined, false)})},
                        {"interactive", true},
                        {"padding", padding},
                        {"cells_type", "column"},
                        {"cells_gap", gap},
                        {"cells", array_of({header, cell_row})}});
}

}  // namespace skirmada

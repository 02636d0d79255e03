/*
 * Builds the victory screen as a tree of plain structs and hands the finished tree to the UI
 * framework. The round_end_* builders return descriptions without registering anything; that
 * happens when victory_ui_screen_spawn passes the root to tl_parse. The spawn first checks that
 * the framework is up, then composes the pieces, adjusts the root, takes down a standing screen
 * and parses. Colours, texts and the round number are read from the globals while the tree is
 * built, so a later change to DARK_UI_MODE or WEEK shows in the next screen built.
 */
#include "src/screens/victory_screen.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/battle/matchup.h"
#include "src/battle/victory_cash_bonus.h"
#include "src/graphics/resolution.h"
#include "src/ranch/promoter.h"
#include "src/screens/round_end_screens.h"
#include "src/screens/scoreboard_outcome.h"
#include "src/screens/scoreboard_table.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

// Colour numbers run blue, green, red from the high byte: 0x21A0E4 is red E4, green A0, blue 21,
// which gives gold. Written in the usual web order it would come out blue.
constexpr double kGold = 0x21A0E4;
constexpr double kLightText = 0xD3E9F8;

bool dark() { return static_cast<bool>(DARK_UI_MODE); }
Value shadow_color() { return dark() ? 0x272727 : 0x280D9D; }

}  // namespace

Value round_end_fill() { return dark() ? 0x414141 : 0x2C00C5; }
Value round_end_box_fill() { return dark() ? 0x171717 : 0x070079; }

// The TRELLANEFRAMES test has to stay first: the && keeps temp_ids from being read when there is
// no framework object.
bool round_end_screens_can_build() {
  return TRELLANEFRAMES && ds_exists(TRELLANEFRAMES->temp_ids, ds_type_map);
}

// Returns an ordinary struct, so a caller may still set or replace fields on it until it is
// parsed, as victory_ui_screen_spawn does.
Value round_end_panel(const Value& id, const Value& cells) {
  // The callback captures nothing and takes the id from self, so one body serves whatever id the
  // panel was given. It reads GUI_XCENTER and GUI_YCENTER when the event arrives, while "position"
  // below holds the centre as it was at build time.
  const Value recentre = function_value([](const Value& self, Args) {
    tl_set_position(self["id"], GUI_XCENTER, GUI_YCENTER);
    return Value();
  });
  return struct_create(
      {{"id", id},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"size", array_of({-1, -1})},
       {"padding", 40},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"cells_alignment", array_of({1, 1})},
       {"renderers", array_of({background_renderer(round_end_fill(), kGold)})},
       {"callbacks",
        array_of({struct_create(
            {{"event", "resolution_change"}, {"persistent", true}, {"callback", recentre}})})},
       {"animators", array_of({struct_create({{"type", "ease_out_elastic"},
                                              {"fields", "scale"},
                                              {"start_value", 0.65},
                                              {"end_value", 1},
                                              {"seconds", 0.6},
                                              {"play_immediately", POPUP_ANIMATIONS_ENABLED}})})},
       {"cells", cells}});
}

// The plate is the container's one cell and the filigree goes in as an attachment with priority
// -1, which keeps it behind the plate. Moved into the cells, it would be laid out next to the
// text.
Value round_end_header(const Value& text) {
  const Value strip = struct_create({{"priority", -1}, {"template", horizontal_filigree_frame(1)}});
  const Value header =
      struct_create({{"name", "Header"},
                     {"padding", array_of({40, 0})},
                     {"size", array_of({-1, -1})},
                     {"renderers", array_of({background_renderer(round_end_fill()),
                                             struct_create({{"font", FONT_HEADER},
                                                            {"text", text},
                                                            {"color", kGold},
                                                            {"shadow_offset", array_of({0, 8})},
                                                            {"shadow_color", shadow_color()},
                                                            {"alignment", array_of({1, 1})}})})}});
  return struct_create({{"name", "Header Container"},
                        {"size", array_of({1800, -1})},
                        {"cells_alignment", array_of({1, 1})},
                        {"attachments", array_of({strip})},
                        {"cells", array_of({header})}});
}

// The box comes back without a name; a caller that needs one sets it afterwards, as the payout box
// does.
Value round_end_text_box(const Value& text) {
  return struct_create(
      {{"size", array_of({VICTORY_UI_TOP_SECTION_WIDTH, -1})},
       {"padding", 20},
       {"renderers", array_of({background_renderer(round_end_box_fill()),
                               struct_create({{"font", FONT_HEADER},
                                              {"text", text},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.9},
                                              {"color", kLightText},
                                              {"alignment", array_of({1, 1})}})})}});
}

// The cells go in as given, undefined entries included; the victory screen relies on this when
// there is no payout box.
Value round_end_column(const Value& cells) {
  return struct_create({{"size", array_of({-1, -1})},
                        {"cells_type", "column"},
                        {"cells_gap", 20},
                        {"cells", cells}});
}

// No "cells_type" is given here, unlike in round_end_column: the two columns stand side by side in
// the framework's default direction, left first.
Value round_end_opponents_row(const Value& left, const Value& right) {
  return struct_create({{"name", "Opponents and Payout Row"},
                        {"size", array_of({-1, -1})},
                        {"cells_gap", 40},
                        {"cells_alignment", array_of({1, 0})},
                        {"cells", array_of({left, right})}});
}

// The click does nothing but call victory_ui_advance, so what follows the screen is decided there.
// The label takes the box fill as its text colour and therefore changes with dark mode too.
Value button_victory_choose_reward() {
  const Value action = function_value([](const Value&, Args) {
    victory_ui_advance();
    return Value();
  });
  return struct_create(
      {{"name", "Choose Reward Button"},
       {"size", array_of({VICTORY_UI_TOP_SECTION_WIDTH, -1})},
       {"padding", array_of({20, 15})},
       {"renderers",
        array_of({button_background_renderer(),
                  struct_create({{"font", FONT_HEADER},
                                 {"scale", FONT_HEADER_BASE_SCALE * 0.8},
                                 {"text", Value(loctext("victory_button_claim_reward"))},
                                 {"color", round_end_box_fill()},
                                 {"alignment", array_of({1, 1})}})})},
       {"format",
        struct_create({{"type", "button"}, {"sound", "sfx_ui_click"}, {"action", action}})}});
}

void victory_ui_screen_spawn(const Value& payout) {
  if (!round_end_screens_can_build()) return;
  const Value round_box = round_end_text_box(
      Value(loctext_fill("round_number", struct_create({{"round_number", WEEK}}))));
  // Stays undefined without a current matchup or while PROMOTER_FIGHTING is set. It still takes
  // the first place in the right column, so the bonuses and the button keep their order in both
  // cases.
  Value payout_box;
  if (!CURRENT_MATCHUP.is_undefined() && !static_cast<bool>(PROMOTER_FIGHTING)) {
    payout_box = round_end_text_box(
        Value(loctext_fill("victory_ui_earnings", struct_create({{"payout_amount", payout}}))));
    struct_set(payout_box, "name", "Payout");
  }
  const Value left = round_end_column(array_of({round_box, animals_outcome_frame(true)}));
  const Value right = round_end_column(
      array_of({payout_box, victory_cash_bonus_frame(), button_victory_choose_reward()}));
  const Value root = round_end_panel(
      "victory_ui", array_of({round_end_header(Value(loctext("victory_ui_header"))),
                              round_end_opponents_row(left, right), horizontal_filigree_frame(1800),
                              zuvov_scoreboard_frame()}));
  // These fields must be set before tl_parse, which is given the finished description.
  struct_set(root, "interactive", true);
  struct_set(root, "priority", 2);
  // Replaces the whole renderers array that round_end_panel put in, so a change to the background
  // there does not reach this screen. Fill and gold border are the same; the difference lies in
  // the two further arguments.
  struct_set(root, "renderers",
             array_of({background_renderer(round_end_fill(), kGold, undefined, false)}));
  // Must come before tl_parse: the old and the new screen share the id "victory_ui", and in the
  // other order the despawn would be aimed at the panel just made.
  victory_ui_despawn();  // a screen standing from a victory the room has not ended replaced
  tl_parse(root);
}

}  // namespace skirmada

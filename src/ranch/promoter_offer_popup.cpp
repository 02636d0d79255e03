// The Promoter's offer at the ranch: his pitch and the dismiss row on the left; the underground
// match's opponents, the buy-in question and the buy-in on the right.

#include <string>

#include "engine/core/method.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/battle/animal_type.h"
#include "src/battle/matchup.h"
#include "src/core/data/custom_sorter.h"
#include "src/core/log/echo.h"
#include "src/core/text/numberstring.h"
#include "src/ranch/popup_dude_frames.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/round_schedule.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

// Takes a colour as 0xRRGGBB and returns it as a number with red in the lowest byte and blue in
// the highest. 0x790007 has red 121, green 0 and blue 7, so it becomes 121 + 0 + 7 * 65536 =
// 458873. Pass hex literals through here: used directly, they would swap red and blue.
constexpr double rgb(int hex) {
  return (hex >> 16 & 0xFF) + 256.0 * (hex >> 8 & 0xFF) + 65536.0 * (hex & 0xFF);
}
bool dark() { return static_cast<bool>(DARK_UI_MODE); }
// The light colour comes first, the dark-mode one second. DARK_UI_MODE is read at the call, and
// the result is a plain number stored in the cell, so a cell keeps the shade it was built with
// until it is built again.
double pair(int light, int dim) { return rgb(dark() ? dim : light); }

// One centred row of text on its own backing. The key is turned into text here, once, so a row
// follows a change of language only by being built anew, which the right panel's callback does.
Value line(const char* key, bool multi_line) {
  return struct_create(
      {{"size", array_of({1, -1})},
       {"padding", 20},
       {"renderers", array_of({background_renderer(pair(0x790007, 0x171717)),
                               struct_create({{"text", Value(loctext(key))},
                                              {"multi_line", multi_line},
                                              {"alignment", array_of({1, 1})},
                                              {"font", FONT_HEADER},
                                              {"color", rgb(0xF8E9D3)},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.6}})})}});
}

// A panel whose cells its builder makes again when the language changes.
Value rebuilt_on_language_change(Value (*builder)()) {
  // The builder is a plain function without state, copied into the callback, so nothing local to
  // promoter_spawn has to outlive the call. It runs in full on each change of language, which
  // means the opponents are read from PROMOTER_MATCHUP again and the buy-in row is made, and
  // priced, again.
  return struct_create({{"event", "language_change"},
                        {"persistent", true},
                        {"callback", function_value([builder](const Value& self, Args) -> Value {
                           // The old cells go first; adding without this would leave both
                           // languages' rows in the panel.
                           tl_destroy_cells(self["id"]);
                           tl_add_cells(self["id"], builder());
                           return Value();
                         })}});
}

// One opponent type: the icon above, a label with number and name below. The count is used twice,
// as the number shown and to choose the form of the name, so both must come from the same value.
Value enemy_cell(const Value& id, const Value& count) {
  const Value icon = struct_create(
      {{"padding", 0.1},
       {"size", array_of({0, 0})},
       {"renderers", array_of({background_renderer(pair(0x4A0000, 0x040404)),
                               struct_create({{"sprite", animal_type_get_icon(id)}})})}});
  const Value number = header_with_filigree_backing(
      Value(numberstring_add_commas(count)), 1, pair(0x9D0D28, 0x272727), rgb(0xE4A021),
      pair(0x790007, 0x171717), pair(0x4A0000, 0x040404), 1);
  const Value name =
      struct_create({{"size", array_of({0, -1})},
                     {"renderers", struct_create({{"text", Value(animal_type_get_name(id, count))},
                                                  {"font", FONT_HEADER},
                                                  {"scale", FONT_REGULAR_BASE_SCALE * 0.6},
                                                  {"alignment", array_of({1, 1})},
                                                  {"color", rgb(0xF8E9D3)}})}});
  const Value label =
      struct_create({{"size", array_of({0, -1})},
                     {"padding", 20},
                     {"cells_type", "column"},
                     {"cells_gap", 10},
                     {"renderers", array_of({background_renderer(pair(0x4A0000, 0x040404))})},
                     {"cells", array_of({number, name})}});
  return struct_create({{"size", array_of({0, 0})},
                        {"cells_type", "column"},
                        {"cells_gap", 10},
                        {"padding", 10},
                        {"renderers", array_of({background_renderer(pair(0x790007, 0x171717))})},
                        {"cells", array_of({icon, label})}});
}

}  // namespace

void promoter_spawn() {
  // This test comes before any look at the state, so a pending win or loss is also shown only in a
  // round that has the promoter. It works because WEEK does not move on after the underground
  // match.
  if (!round_has_promoter()) return;
  echo("Spawning promoter. Promoter state:", PROMOTER_STATE);
  if (PROMOTER_STATE == Value(3)) return;
  if (PROMOTER_STATE == Value(1) || PROMOTER_STATE == Value(2)) {
    promoter_spawn_return();
    return;
  }
  // Built only when there is none, so opening the offer again shows the same opponents instead of
  // drawing new ones. It has to happen before the right panel is built below, since that reads
  // PROMOTER_MATCHUP. In WEEK 3 the challenge is 12.
  if (PROMOTER_MATCHUP.is_undefined()) {
    PROMOTER_MATCHUP = Value(struct_new<Matchup>(WEEK + 9, true, false, true));
  }
  const double panel_gap = 40, padding = 40, cell_gap = 40, panels = 2;
  // The width is worked out from the inside, so that each panel gets one shop section's width: two
  // sections, one gap of 40 and 40 of padding on both sides. With a section of 500 that is 1000 +
  // 40 + 80 = 1120. A safe height of 1000 gives panels 530 high.
  const double height = real(RESOLUTION_SAFE_HEIGHT) * 0.48 + 50;
  const double width =
      panels * real(RANCH_SHOP_SECTION_WIDTH) + (panels - 1) * panel_gap + 2 * padding;
  sonavel_play(sound_fallback("sfx_ui_promoter_show", "sfx_ui_merchant_show"));
  const Value portrait =
      struct_create({{"name", "Portrait"},
                     {"size", 200},
                     {"anchor", array_of({0, 0})},
                     {"origin", array_of({0.4, 0.4})},
                     {"renderers", struct_create({{"sprite", ranch_promoter_portrait()}})}});
  const Value header = struct_create(
      {{"template", header_frame(Value(loctext("promoter_arrives")))},
       {"size", array_of({0, -1})},
       {"callbacks", struct_create({{"event", "language_change"},
                                    {"persistent", true},
                                    {"callback", function_value([](const Value& self, Args) {
                                       // Changes the text in place instead of rebuilding the cell
                                       // as the panels do. This relies on header_frame putting its
                                       // text renderer first in the list.
                                       struct_set(self["renderers"].at(0), "text",
                                                  Value(loctext("promoter_arrives")));
                                       return Value();
                                     })}})}});
  const Value top = struct_create({{"name", "Top Row"},
                                   {"size", array_of({0, -1})},
                                   {"cells_gap", panel_gap},
                                   {"cells", array_of({header})}});
  const double panel = pair(0x9D0D28, 0x272727);
  // The same function fills the panel now and refills it later, so both builds give the same rows.
  // The right panel follows the same pattern.
  const Value left =
      struct_create({{"name", "Left Panel"},
                     {"size", array_of({0, height})},
                     {"padding", 20},
                     {"renderers", array_of({background_renderer(panel)})},
                     {"selection_group", true},
                     {"cells_type", "column"},
                     {"cells_alignment", array_of({1, 1})},
                     {"cells_gap", 10},
                     {"cells", promoter_left_cells()},
                     {"callbacks", rebuilt_on_language_change(&promoter_left_cells)}});
  const Value right =
      struct_create({{"name", "Right Panel"},
                     {"padding", 20},
                     {"renderers", array_of({background_renderer(panel)})},
                     {"size", array_of({0, height})},
                     {"cells_alignment", array_of({1, 0})},
                     {"cells_type", "column"},
                     {"cells_gap", 20},
                     {"cells", promoter_right_cells()},
                     {"callbacks", rebuilt_on_language_change(&promoter_right_cells)}});
  const Value body = struct_create({{"name", "Main Body"},
                                    {"size", array_of({1, height})},
                                    {"cells_gap", panel_gap},
                                    {"cells_alignment", array_of({1, 0})},
                                    {"cells", array_of({left, right})}});
  // The name "promoter_ui" is shared with the dismiss and buy-in rows, which close the popup by
  // it; rename it in all of them together.
  tl_attach("ranch_main_area", popup_dude_frame("promoter_ui", array_of({width, -1}), padding, 80,
                                                cell_gap, portrait, array_of({top, body})));
}

// Takes no arguments and returns an array of cells, the shape the language callback needs of a
// builder.
Value promoter_left_cells() {
  return array_of({promoter_description_frame(), promoter_dismiss_frame()});
}

Value promoter_description_frame() {
  return popup_dude_description_frame(Value(loctext("promoter_intro_1")),
                                      Value(loctext("promoter_intro_2")),
                                      Value(loctext("promoter_intro_3")));
}

Value promoter_right_cells() {
  const Value intro = line("promoter_matchup_against", false);
  // The row is named after it is made because the buy-in question comes from the same helper and
  // stays unnamed.
  struct_set(intro, "name", "Intro");
  return array_of({intro, promoter_matchup_frame(), line("promoter_buy_in_prompt", true),
                   promoter_button_accept()});
}

// Without a matchup, or with one whose enemies are not a struct, the result is a row with no
// cells, and the rest of the panel is still built.
Value promoter_matchup_frame() {
  const Value entries = array_create(0);
  const Value enemies =
      PROMOTER_MATCHUP.is_struct_value() ? PROMOTER_MATCHUP.get("enemies") : Value();
  if (enemies.is_struct_value()) {
    for (const std::string& id : struct_get_names_list(enemies)) {
      // The id-to-count struct is copied into an array of records because a struct has no order to
      // sort. Counts of 5 and 2 come out with the 2 on the left.
      array_push(entries, struct_create({{"id", id}, {"count", struct_get(enemies, id)}}));
    }
  }
  sort_by(entries, "count", true);
  const Value cells = array_create(0);
  for (const Value& e : array_items(entries)) array_push(cells, enemy_cell(e["id"], e["count"]));
  return struct_create(
      {{"size", array_of({0, 0})}, {"cells_type", "row"}, {"cells_gap", 10}, {"cells", cells}});
}

}  // namespace skirmada

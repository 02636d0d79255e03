/*
 * Assembles the tier victory panel and registers it under a fixed id. victory_ui_gold_spawn
 * refreshes the unlocks, chooses the Emperor's lines from TIER and TIERS_UNLOCKED, builds the
 * cells from top to bottom and parses the whole. The buttons decide what follows: one marks the
 * run ended and changes room, the other hands over to victory_ui_advance. Colours that differ by
 * interface mode go through pick, which reads the mode as each part is built.
 */
#include "src/screens/tier_victory.h"

#include <functional>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/run/global_save.h"
#include "src/run/tier_availability.h"
#include "src/run/tiers.h"
#include "src/screens/reward_screen_parts.h"
#include "src/screens/round_end_screens.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

// Colours are written blue, green, red: 0x21A0E4 shows as #E4A021.
constexpr double kGold = 0x21A0E4;
constexpr double kLightText = 0xD3E9F8;

// The first colour in the dark interface, the second otherwise.
double pick(double dark_colour, double light_colour) {
  return static_cast<bool>(DARK_UI_MODE) ? dark_colour : light_colour;
}
double filigree_colour() { return pick(0x171717, 0x070079); }
double panel_fill() { return pick(0x414141, 0x2C00C5); }

Value text_renderer(const Value& text, const Value& scale, const Value& alignment, double colour) {
  return struct_create({{"text", text},
                        {"font", FONT_HEADER},
                        {"scale", scale},
                        {"alignment", alignment},
                        {"multi_line", true},
                        {"color", colour}});
}

// A full-width box of the fill colour around one text.
Value text_box(const Value& text, const Value& scale, const Value& padding, double fill) {
  // Height -1 follows the content, so a longer text makes the box taller instead of spilling out.
  return struct_create(
      {{"size", array_of({1, -1})},
       {"padding", padding},
       {"renderers", array_of({background_renderer(fill),
                               text_renderer(text, scale, array_of({0, 1}), kLightText)})}});
}

// Brings no background of its own, since both lines share the box that victory_ui_gold_spawn
// builds round them.
Value endless_line(const char* key, const Value& scale) {
  const Value renderer = struct_create({{"text", Value(loctext(key))},
                                        {"font", FONT_HEADER},
                                        {"scale", scale},
                                        {"alignment", array_of({1, 1})},
                                        {"color", kGold}});
  return struct_create({{"size", array_of({1, -1})}, {"renderers", array_of({renderer})}});
}

Value gold_button(const char* name, const char* label, const std::function<void()>& act) {
  // The handler keeps its own copy of act, because the reference may end with this call while the
  // press comes later.
  return reward_screen_button(name, array_of({0.45, 100}), Value(loctext(label)),
                              function_value([act](const Value&, Args) {
                                act();
                                return Value();
                              }));
}

}  // namespace

Value button_victory_end_run() {
  return gold_button("End Run", "button_victory_end", [] {
    // The flag is set before the room change is asked for, so it already holds when the main
    // menu's controller clears the run.
    RUN_ENDED = true;
    room_goto(room_get_index("rm_mainmenu"));
  });
}

Value button_victory_gold_continue() {
  // Closes nothing here; what follows the screen is left to victory_ui_advance.
  return gold_button("Continue in Endless Mode", "button_continue", [] { victory_ui_advance(); });
}

Value victory_ui_gold_buttons_frame() {
  // On the panel, 2200 wide with 60 of padding on each side, the row has 2080 pixels. Two buttons
  // of 0.45 take 936 each, and with the gap of 20 they use 1892, so they fit side by side.
  return struct_create(
      {{"name", "Victory UI Gold Buttons Frame"},
       {"size", array_of({1, -1})},
       {"attachments",
        array_of({struct_create({{"template", horizontal_filigree_frame(1, filigree_colour())}})})},
       {"cells_alignment", array_of({1, 1})},
       {"cells_gap", 20},
       {"cells", array_of({button_victory_end_run(), button_victory_gold_continue()})}});
}

void victory_ui_gold_spawn() {
  // Has to come before TIERS_UNLOCKED is read below: stars earned in this run may just have opened
  // tier 2, and the speech would otherwise still treat it as locked.
  tiers_refresh_unlocked();
  Value speech = "";
  Value tip = "";
  const Value tier = TIER;
  // Tier 1 is the one tier with two speeches, and the tip comes only with the one for a locked
  // tier 2. A tier outside 1 to 3 matches no branch and keeps the starting values.
  if (tier == Value(1)) {
    if (static_cast<bool>(array_get(TIERS_UNLOCKED, 2))) {
      speech = Value(loctext("victory_emperor_t1"));
    } else {
      speech = Value(loctext("victory_emperor_t1_no_t2"));
      tip = Value(loctext("victory_gold_stars_tip"));
    }
  } else if (tier == Value(2)) {
    speech = Value(loctext("victory_emperor_t2"));
  } else if (tier == Value(3)) {
    speech = Value(loctext("victory_emperor_t3"));
  }

  const Value header =
      header_with_filigree_backing(Value(loctext("victory_emperor_header")), 1, filigree_colour(),
                                   kGold, filigree_colour(), panel_fill());
  // The speech multiplies in the zoom factor, while the tip below uses the plain tooltip scale.
  const Value speech_box = text_box(speech, TOOLTIP_TEXT_SCALE * ZOOMED_TOOLTIP_SCALE,
                                    array_of({40, 30}), pick(0x040404, 0x00004A));
  // Without a tip this is an undefined Value, which the loop below leaves out, so the column gets
  // no blank box.
  const Value tip_box = string(tip).empty() ? Value()
                                            : text_box(tip, TOOLTIP_TEXT_SCALE, array_of({30, 20}),
                                                       pick(0x272727, 0x280D9D));
  const Value endless = struct_create(
      {{"size", array_of({1, -1})},
       {"padding", array_of({30, 20})},
       {"cells_type", "column"},
       {"cells_gap", 10},
       {"renderers", array_of({background_renderer(pick(0x272727, 0x280D9D))})},
       {"cells",
        array_of({endless_line("victory_endless_query", TOOLTIP_TEXT_SCALE),
                  endless_line("victory_endless_no_collectibles", TOOLTIP_TEXT_SCALE * 0.9)})}});
  // The portrait's bottom centre is pinned to the panel's top centre and moved 50 pixels down, so
  // the figure overlaps the edge it stands on.
  const Value portrait = struct_create(
      {{"name", "Portrait"},
       {"attachment_box", "edge"},
       {"anchor", array_of({0.5, 0})},
       {"origin", array_of({0.5, 1})},
       {"offset", array_of({0, 50})},
       {"size", array_of({-1, -1})},
       {"renderers", array_of({struct_create({{"sprite", asset_get_index("sp_ui_emperor_portrait")},
                                              {"scale", 1.25}})})}});
  const Value cells = array_create(0);
  // The order of this list is the order of the cells in the column.
  for (const Value& cell :
       {header, speech_box, tip_box, endless, victory_ui_gold_buttons_frame()}) {
    if (!cell.is_undefined()) array_push(cells, cell);
  }
  // The portrait goes in as an attachment, apart from the stacked cells, so it takes no place in
  // the column.
  tl_parse(struct_create({{"id", "victory_ui_gold"},
                          {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
                          {"callbacks", array_of({reward_screen_recentre_callback()})},
                          {"priority", 1},
                          {"size", array_of({2200, -1})},
                          {"padding", 60},
                          {"animators", array_of({reward_screen_popin_animator()})},
                          {"attachments", array_of({portrait})},
                          {"renderers", array_of({background_renderer(panel_fill(), kGold)})},
                          {"cells_type", "column"},
                          {"cells_gap", 20},
                          {"cells_alignment", array_of({1, 1})},
                          {"cells", cells}}),
           undefined);
}

}  // namespace skirmada

/*
 * Shows a kill as a short-lived row of killer icon, arrow and victim icon in a shared column.
 * kill_feed_show creates the column when it is absent and adds a row; from then on row_step, the
 * row's on_step, ages the row, writes its alpha and removes it. The background and the cells read
 * that one alpha, so the whole row fades together. The last row to go takes the column with it,
 * and the next kill builds it anew.
 */
#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/combat/combat_ui.h"
#include "src/combat/combatant_lookup.h"
#include "src/graphics/color_functions.h"
#include "src/graphics/iphonex_insets.h"
#include "src/graphics/resolution.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kIconSize = 70;
// Colours hold red in the low byte: 5356734 is 0x51BCBE, read as red BE, green BC, blue 51.
constexpr double kEnemyArrow = 5356734;  // #BEBC51

// The row's alpha, for its background (drawn on the row) and for its cells (drawn on a child).
Value row_alpha(const Value&, Args args) { return arg(args, 0)["properties"]["alpha"]; }
Value cell_alpha(const Value&, Args args) { return arg(args, 0)["parent"]["properties"]["alpha"]; }

// The top of the frame's laid-out edge (not of its scaled visual).
double top_edge(const Value& frame) {
  // Gives 0 when the frame has no box, so such a row is not taken for one past the bottom of the
  // screen.
  const Trellane* f = struct_cast<Trellane>(frame);
  const TrellaneBox* b = f ? struct_cast<TrellaneBox>(f->edge) : nullptr;
  return b ? b->top.number() : 0;
}

Value row_step(const Value& self, Args) {
  const Value props = self["properties"];
  const double delta = TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0;
  struct_set(props, "lifetime", props["lifetime"].number() - delta);
  const double lifetime = props["lifetime"].number();
  // Above the fade time the ratio exceeds 1 and is clamped, so with 1.5 s of life and a 0.3 s fade
  // the row stays opaque for 1.2 s; with 0.15 s left its alpha is 0.5.
  struct_set(props, "alpha", clamp(lifetime / props["fade_out_seconds"].number(), 0, 1));
  if (lifetime <= 0 || top_edge(self) > GUIHEIGHT) {
    // This row still counts among the cells, so a count of 1 means it is the last and the whole
    // column goes.
    if (array_length(tl_get_cells("kill_feed")) <= 1) {
      tl_destroy("kill_feed");
    } else {
      tl_destroy(self["id"]);
    }
  }
  return undefined;
}

Value icon_cell(const Value& record) {
  return struct_create(
      {{"size", kIconSize},
       {"renderers", array_of({struct_create({{"sprite", combatant_get_icon(record)},
                                              {"alpha", function_value(cell_alpha)}})})}});
}

Value container_definition() {
  return struct_create({{"id", "kill_feed"},
                        {"name", "Kill Feed"},
                        {"size", array_of({-1, -1})},
                        {"position", array_of({gui_left_mod() + 40, GUIHEIGHT * 0.75})},
                        {"origin", array_of({0, 0})},
                        {"anchor", array_of({0, 0})},
                        {"cells_gap", 10},
                        {"cells_type", "column"},
                        {"cells_alignment", array_of({2, 0})},
                        {"cells", array_create(0)}});
}

}  // namespace

void kill_feed_show(const Value& killer, const Value& victim) {
  if (!static_cast<bool>(KILL_FEED_ENABLED) || !static_cast<bool>(COMBAT_UI_VISIBLE)) return;
  if (!tl_exists("kill_feed")) tl_parse(container_definition());
  const bool dude = victim["combatant_type"] == Value(0);
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  // The victim picks the colours: combatant type 0 counts as a dude and follows the dark mode,
  // while other victims get the enemy arrow colour in both modes, passed through color_change with
  // 0.75 for the background.
  const double background = dude ? (dark ? 1513239 : 458873) : color_change(kEnemyArrow, 0.75);
  const double arrow = dude ? (dark ? 4276545 : 2883781) : kEnemyArrow;
  const Value animator = struct_create({{"type", "ease_out_cubic"},
                                        {"play_immediately", true},
                                        {"seconds", 0.15},
                                        {"start_value", 0.8},
                                        {"end_value", 1},
                                        {"fields", "scale"}});
  const Value arrow_cell = struct_create(
      {{"size", array_of({-1, -1})},
       {"renderers", array_of({struct_create({{"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.4},
                                              {"text", ">>"},
                                              {"color", arrow},
                                              {"alignment", array_of({1, 1})},
                                              {"alpha", function_value(cell_alpha)}})})}});
  const Value row = struct_create(
      {{"size", array_of({-1, -1})},
       {"padding", array_of({20, 10})},
       {"animators", animator},
       {"properties", struct_create({{"lifetime", 1.5}, {"fade_out_seconds", 0.3}, {"alpha", 1}})},
       {"on_step", function_value(row_step)},
       {"renderers", array_of({struct_create({{"corners", UI_CORNERS},
                                              {"color", background},
                                              {"box", "edge"},
                                              {"alpha", function_value(row_alpha)}})})},
       {"cells_gap", 5},
       {"cells", array_of({icon_cell(killer), arrow_cell, icon_cell(victim)})}});
  tl_add_cell("kill_feed", row, 0);
}

}  // namespace skirmada

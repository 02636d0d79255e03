/*
 * Builds the enrage timer of the battle HUD as nested frame structs: a box with the stack count
 * beside a bar that runs down to the next stack. The frames hold functions instead of fixed values
 * where the display has to follow the battle. The "combat_enrage" event drives both parts, popping
 * the box and restarting the bar. Between events the bar's draw function advances the clock kept
 * in the bar's own properties. Hovering or clicking the timer opens a tooltip built from the same
 * interval.
 */
#include <string>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/combat_ui.h"
#include "src/combat/hud_edge.h"
#include "src/core/time/ql_delta_time.h"
#include "src/run/tiers.h"
#include "src/screens/glossary_popups.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/text/skd_loctext_fill.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

// Colour numbers hold blue in the high byte and red in the low one, so 2883781 is 0x2C00C5 and
// reads as #C5002C.
constexpr double kRed = 2883781;   // #C5002C
constexpr double kGold = 2203876;  // #E4A021

// In the same byte order 263172 is 0x040404, nearly black, and 74 is a dark red, #4A0000.
double plate_color() { return static_cast<bool>(DARK_UI_MODE) ? 263172 : 74; }

// The icon stays faint at a quarter opacity until the first stack arrives.
Value enrage_icon_alpha(const Value&, Args) { return COMBAT_ENRAGE_STACKS > Value(0) ? 1 : 0.25; }

// Gives an empty text at 0 stacks, so no "0" stands beside the faint icon.
Value enrage_count_text(const Value&, Args) {
  if (COMBAT_ENRAGE_STACKS == Value(0)) return std::string();
  return string(COMBAT_ENRAGE_STACKS);
}

// Reads FONT_OUTLINE when called, not when the frame is built, so a later change of the global is
// picked up.
Value outline_font(const Value&, Args) { return FONT_OUTLINE; }

// Replays the box's one animator, which takes the scale from 0.7 to 1 in 0.35 seconds.
Value enrage_box_pop(const Value& self, Args) {
  tl_play_animator(self["id"]);
  return undefined;
}

// Sets the clock to 0 and drops any overshoot: a bar at 60.02 of 60 seconds restarts at 0, not
// 0.02. The interval is read again too, so the next countdown uses the current tier's value.
Value countdown_restart(const Value& self, Args) {
  const Value props = self["properties"];
  struct_set(props, "time", 0);
  struct_set(props, "next_enrage", combat_enrage_interval());
  return undefined;
}

// The bar's own clock runs only in the combat state and only while the bar is drawn; each new
// stack sets it back (countdown_restart).
Value countdown_draw(const Value& self, Args args) {
  // The frame comes in as argument 0 and holds the clock; self is the renderer's side and supplies
  // bar_color.
  const Value frame = arg(args, 0);
  const Value props = frame["properties"];
  if (GAMEPLAY_STATE == Value(1)) struct_set(props, "time", props["time"] + SLOMO_SECONDS);
  const double t = props["time"].number(), n = props["next_enrage"].number();
  const HudEdge e = hud_visual_edge(frame);
  const double r = UI_CORNERS.number();
  const double bar = self["bar_color"].number(), back = plate_color();
  // Border, plate and fill are nested rounded rectangles. Each lies 4 pixels further in with a
  // radius 4 smaller, which keeps the corners concentric.
  draw_roundrect_colour_ext(e.left, e.top, e.right, e.bottom, r, r, bar, bar, false);
  draw_roundrect_colour_ext(e.left + 4, e.top + 4, e.right - 4, e.bottom - 4, r - 4, r - 4, back,
                            back, false);
  // With no interval any time past its start counts as the whole interval.
  const double ratio = n != 0 ? clamp(t / n, 0, 1) : 1;
  // The fill shrinks towards the left as time passes. With edges at 100 and 300 the inner span is
  // 108 to 292; at 15 of 60 seconds the ratio is 0.25 and x is 246. From 60 seconds on the clamp
  // holds x at 108, so the fill never runs past the left edge.
  const double x = lerp(e.left + 8, e.right - 8, 1 - ratio);
  // At exactly 0, before the clock has moved, only the border and plate are drawn.
  if (t > 0) {
    draw_roundrect_colour_ext(e.left + 8, e.top + 8, x, e.bottom - 8, r - 8, r - 8, bar, bar,
                              false);
  }
  return undefined;
}

// The tooltip is built anew on each hover, so its text carries the interval of that moment.
Value tooltip_hover(const Value& self, Args) {
  mouseover_tooltip_spawn(combat_timer_tooltip(), undefined, self["id"]);
  return undefined;
}

// The clicked version is 1.3 times as large: 1560 wide instead of 1200, with a padding of 26
// instead of 20.
Value tooltip_popup(const Value&, Args) {
  popup_tooltip_spawn(combat_timer_tooltip(1.3));
  return undefined;
}

// Here self is the tooltip's own struct, so the terms come from the "glossary" property that
// combat_timer_tooltip puts there.
Value tooltip_glossary(const Value& self, Args) {
  glossary_popup_spawn_terms(self["properties"]["glossary"]);
  return undefined;
}

// A square of side h, with the count attached as a separate label so that it has its own size and
// offset from the icon.
Value enrage_box(double h) {
  const Value label = struct_create(
      {{"size", array_of({1, 0.5})},
       {"anchor", array_of({1, 1})},
       {"origin", array_of({1, 1})},
       {"offset", array_of({0, 5})},
       {"renderers", array_of({struct_create({{"text", function_value(enrage_count_text)},
                                              {"font", function_value(outline_font)},
                                              {"scale", 1},
                                              {"alignment", array_of({2, 2})},
                                              {"color", 13887992}})})}});
  return struct_create(
      {{"name", "Enrage Stack Count"},
       {"size", h},
       {"padding", 0.1},
       {"callbacks",
        struct_create({{"event", "combat_enrage"}, {"callback", function_value(enrage_box_pop)}})},
       {"animators", struct_create({{"type", "ease_out_elastic"},
                                    {"start_value", 0.7},
                                    {"end_value", 1},
                                    {"fields", "scale"},
                                    {"seconds", 0.35}})},
       {"renderers", array_of({background_renderer(plate_color(), kRed),
                               struct_create({{"sprite", asset_get_index("sp_combat_enrage")},
                                              {"alpha", function_value(enrage_icon_alpha)}})})},
       {"attachments", array_of({label})}});
}

// Sized from the box beside it: h = 100 gives a bar 300 by 40. Both properties must exist from the
// start, because countdown_draw reads them as numbers before any "combat_enrage" event has set
// them.
Value countdown_bar(double h) {
  return struct_create(
      {{"name", "Progress Bar"},
       {"size", array_of({3 * h, h * 0.4})},
       {"padding", 0.2},
       {"properties", struct_create({{"time", 0}, {"next_enrage", combat_enrage_interval()}})},
       {"callbacks", struct_create({{"event", "combat_enrage"},
                                    {"callback", function_value(countdown_restart)}})},
       {"renderers",
        array_of({hud_renderer(struct_create({{"bar_color", kRed}}), countdown_draw)})}});
}

}  // namespace

// Returns undefined in tier 1, so a caller must be ready to get no frame. Other tiers get the
// timer even when their interval is 0.
Value combat_timer_frame() {
  if (TIER == Value(1)) return undefined;
  const double h = COMBAT_HEALTHBARS_HEIGHT.number();
  return struct_create({{"size", array_of({-1, -1})},
                        {"origin", array_of({0.5, 0})},
                        {"anchor", array_of({0.5, 0})},
                        {"interactive", true},
                        {"on_hover_start", function_value(tooltip_hover)},
                        {"on_click", function_value(tooltip_popup)},
                        {"cells_type", "row"},
                        {"cells_gap", 20},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells", array_of({enrage_box(h), countdown_bar(h)})}});
}

// An undefined scale counts as 1. The scale applies to width, padding and text alike, so the
// proportions hold at any size.
Value combat_timer_tooltip(const Value& scale) {
  const double s = scale.is_undefined() ? 1 : scale.number();
  const Value variables =
      struct_create({{"interval", combat_enrage_interval()}, {"damage", COMBAT_ENRAGE_DAMAGE}});
  const std::string text = skd_loctext_fill("enrage_timer_tooltip", variables, true);
  return struct_create({{"name", "Description"},
                        {"size", array_of({1200 * s, -1})},
                        {"padding", round(20 * s)},
                        {"interactive", true},
                        {"properties", struct_create({{"glossary", array_of({"damage"})}})},
                        {"on_click", function_value(tooltip_glossary)},
                        {"renderers", array_of({background_renderer(plate_color(), kGold),
                                                struct_create({{"font", FONT_HEADER},
                                                               {"scale", TOOLTIP_TEXT_SCALE * s},
                                                               {"colorstring", true},
                                                               {"multi_line", true},
                                                               {"alignment", array_of({0, 0})},
                                                               {"text", text},
                                                               {"color", kGold}})})}});
}

}  // namespace skirmada

/*
 * Builds the HUD's timer and counter icons and keeps them up to date. dynamic_timer_frame lays out
 * the container first; the two other public functions look up its row or column by id and then
 * either change the properties of an existing icon or add a new cell. Those properties are the
 * shared state: countdown_step lowers the timer, while the bar and the counter's text read their
 * parent's values as they are drawn, so an update needs no rebuilding.
 */
#include "src/combat/dynamic_timers.h"

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "src/combat/hud_edge.h"
#include "src/combat/nuclear_codes.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGold = 2203876;

// Asked again at each draw of a timer bar, but only once for an icon's plate, which is given the
// colour when it is built.
double plate_color() { return static_cast<bool>(DARK_UI_MODE) ? 263172 : 74; }

// Grows a new icon from half to full size over the given seconds. The animation belongs to the
// frame's creation, so refreshing an existing icon does not replay it.
Value pop_in(double seconds) {
  return struct_create({{"play_immediately", true},
                        {"type", "ease_out_cubic"},
                        {"seconds", seconds},
                        {"start_value", 0.5},
                        {"end_value", 1},
                        {"fields", "scale"}});
}

// The timer icon's countdown, in game seconds; the icon goes at 0.
Value countdown_step(const Value& self, Args) {
  const Value props = self["properties"];
  // Runs on the outer icon frame, the one that owns both the properties and the id. Destroying
  // that frame takes the square icon and the bar with it, as they are its cells.
  struct_set(props, "timer", props["timer"] - SLOMO_SECONDS);
  if (props["timer"] <= Value(0)) tl_destroy(self["id"]);
  return undefined;
}

Value timer_bar_draw(const Value& self, Args args) {
  const Value frame = arg(args, 0);
  const HudEdge b = hud_visual_edge(frame);
  // The bar is a cell of the timer icon, so the countdown is found one level up, in the parent's
  // properties.
  const Value props = frame["parent"]["properties"];
  const double t = props["timer"].number(), d = props["duration"].number();
  const double r = UI_CORNERS.number();
  const double bar = self["bar_color"].number(), back = plate_color();
  draw_roundrect_colour_ext(b.left, b.top, b.right, b.bottom, r, r, bar, bar, false);
  // Each inner layer shrinks its corner radius by the same amount as its inset, 4 and then 8,
  // which keeps the rounded corners parallel.
  draw_roundrect_colour_ext(b.left + 4, b.top + 4, b.right - 4, b.bottom - 4, r - 4, r - 4, back,
                            back, false);
  // The share of time left sets the right end of the fill, and a zero duration gives an empty bar
  // instead of a division by zero. With 1.5 of 6 seconds left and edges at 0 and 360, x is 8 +
  // 0.25 * 344 = 94.
  const double x = lerp(b.left + 8, b.right - 8, clamp(d != 0 ? t / d : 0, 0, 1));
  if (t > 0) {
    draw_roundrect_colour_ext(b.left + 8, b.top + 8, x, b.bottom - 8, r - 8, r - 8, bar, bar,
                              false);
  }
  return undefined;
}

}  // namespace

Value dynamic_timer_frame() {
  // Ownership is read once, while the frame is built; dynamic_icon_increment switches the row on
  // later if a counter needs it.
  const bool owned = relic_owned("r_nuclear_codes");
  const Value icons = struct_create({{"id", "dynamic_icons"},
                                     {"size", array_of({-1, -1})},
                                     {"active", owned},
                                     {"cells_type", "row"},
                                     {"cells_gap", 5},
                                     {"cells_alignment", array_of({0, 1})},
                                     {"cells", array_of({nuclear_codes_frame()})}});
  // Starts with an empty cell array, to which dynamic_timer_set adds by this id.
  const Value timers = struct_create({{"id", "dynamic_timers"},
                                      {"size", array_of({-1, -1})},
                                      {"cells_type", "column"},
                                      {"cells_alignment", array_of({0, 0})},
                                      {"cells_gap", 5},
                                      {"cells", array_create(0)}});
  return struct_create({{"id", "dynamic_timers_container"},
                        {"size", array_of({-1, -1})},
                        {"attachment_box", "edge"},
                        {"anchor", array_of({1, 0})},
                        {"origin", array_of({0, 0})},
                        {"offset", array_of({30, 0})},
                        {"cells_type", "column"},
                        {"cells_alignment", array_of({0, 0})},
                        {"cells_gap", 5},
                        {"cells", array_of({icons, timers})}});
}

void dynamic_timer_set(const Value& id, const Value& sprite, const Value& duration_arg) {
  const Value duration = duration_arg.is_undefined() ? Value(1) : duration_arg;
  if (!tl_exists("dynamic_timers")) return;
  const Value f = "dynamic_icon_" + string(id);
  if (tl_exists(f)) {
    const Value props = tl_get_frame_properties(f);
    // Both values are replaced, so the bar is full again even when the new duration differs from
    // the old: a timer at 1 of 4 seconds refilled with 6 shows 6 of 6.
    struct_set(props, "timer", duration);
    struct_set(props, "duration", duration);
    return;
  }
  const Value size = DYNAMIC_TIMERS_ICON_SIZE;
  const Value icon = struct_create(
      {{"size", size},
       {"padding", 0.1},
       {"renderers",
        array_of({background_renderer(plate_color()), struct_create({{"sprite", sprite}})})}});
  // Four times as wide as the icon and half as high: 360 by 45 for an icon size of 90.
  const Value bar = struct_create(
      {{"size", array_of({size * 4, size * 0.5})},
       {"renderers", hud_renderer(struct_create({{"bar_color", kGold}}), timer_bar_draw)}});
  // Timer and duration start equal, so the bar begins full. Id and properties must sit on this
  // outer frame, where the refill above, the step function and the bar look for them.
  tl_add_cell(
      "dynamic_timers",
      struct_create({{"id", f},
                     {"size", array_of({-1, -1})},
                     {"properties", struct_create({{"timer", duration}, {"duration", duration}})},
                     {"animators", pop_in(0.08)},
                     {"on_step", function_value(countdown_step)},
                     {"cells_gap", 10},
                     {"cells", array_of({icon, bar})}}));
}

void dynamic_icon_increment(const Value& id, const Value& sprite, const Value& amount) {
  if (!tl_exists("dynamic_icons")) return;
  const Value f = "dynamic_icon_" + string(id);
  if (tl_exists(f)) {
    const Value props = tl_get_frame_properties(f);
    // Adds to the stored number and ignores the sprite argument: 2 followed by 3 shows 5. A
    // negative amount lowers the count, and reaching 0 does not remove the icon here.
    struct_set(props, "amount", props["amount"] + amount);
    return;
  }
  const Value label =
      struct_create({{"size", array_of({-1, 0.75})},
                     {"padding", array_of({10, 0})},
                     {"renderers", struct_create({{"font", FONT_HEADER},
                                                  {"color", kGold},
                                                  {"text", function_value([](const Value&, Args a) {
                                                     // Text is given as a function that reads the
                                                     // parent's amount when called, so the change made
                                                     // above shows without touching the label.
                                                     return Value(string(arg(
                                                         a, 0)["parent"]["properties"]["amount"]));
                                                   })}})}});
  const Value counter = struct_create(
      {{"id", f},
       {"size", array_of({-1, 100})},
       {"properties", struct_create({{"amount", amount}})},
       {"padding", 10},
       {"animators", pop_in(0.15)},
       {"renderers", background_renderer(plate_color())},
       {"cells_alignment", array_of({0, 1})},
       {"cells_gap", 0},
       {"cells",
        array_of({struct_create({{"size", 80}, {"renderers", struct_create({{"sprite", sprite}})}}),
                  label})}});
  // The row is built inactive when the nuclear codes are not owned, and a counter added to it
  // would stay hidden without this.
  tl_set_active("dynamic_icons", true);
  tl_add_cell("dynamic_icons", counter);
}

}  // namespace skirmada

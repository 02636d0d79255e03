// The combat hotbar "combat_hotbar" with its slot background, and the time controls at its end.

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_ui.h"
#include "src/combat/hud_edge.h"
#include "src/core/text/numberstring.h"
#include "src/items/consumables/consumable_buttons.h"
#include "src/items/consumables/consumables.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kGold = 2203876, kCream = 13887992;

// Colour numbers hold blue in the highest byte and red in the lowest: 2883781 is 0x2C00C5, which
// shows as #C5002C.
double panel_fill() { return static_cast<bool>(DARK_UI_MODE) ? 4276545 : 2883781; }
double button_fill() { return static_cast<bool>(DARK_UI_MODE) ? 2565927 : 2624925; }

bool hovered(const Value& frame) {
  // A value that holds no Trellane gives a null pointer and counts as not hovered, so the draw and
  // colour functions can pass their argument on unchecked.
  const Trellane* f = struct_cast<Trellane>(frame);
  return f && static_cast<bool>(f->hover);
}

// The size unit of the controls: 150 in the battle room, else 130, a quarter more in the large
// interface.
double controls_size() {
  // In the large interface this gives 150 * 1.25 = 187.5 in the battle room and 130 * 1.25 = 162.5
  // elsewhere. The frames below read it while they are being built, so a later change of
  // LARGE_UI_MODE does not resize a definition already made.
  const double base = room() == room_battle() ? 150 : 130;
  return base * (1 + 0.25 * (static_cast<bool>(LARGE_UI_MODE) ? 1 : 0));
}

// Paints back to front: a full rounded rectangle in the border colour, then the fill inset by the
// border width on all four sides, so that just a rim of the first stays visible, then the cooldown
// shade. Swapping the first two would cover the fill.
Value slot_background_draw(const Value& self, Args args) {
  const Value frame = arg(args, 0);
  const HudEdge e = hud_visual_edge(frame);
  const double w = UI_GOLD_BORDER_WIDTH.number(), r = UI_CORNERS.number();
  const double border = hovered(frame) ? kCream : kGold;
  const double inner = panel_fill();
  draw_roundrect_colour_ext(e.left, e.top, e.right, e.bottom, r, r, border, border, false);
  draw_roundrect_colour_ext(e.left + w, e.top + w, e.right - w, e.bottom - w, r, r, inner, inner,
                            false);
  // The flag comes from the struct that hotbar_background_renderer created, which arrives here as
  // self. The timer test skips the shade once the cooldown is over.
  if (static_cast<bool>(self["darken_for_consumables_cooldown"]) &&
      CONSUMABLE_COOLDOWN_TIMER > Value(0)) {
    // A timer of 3 gives p = 1 and shades the whole inner height; a timer of 1.5 over an inner
    // height of 90 gives a shade 45 high. p is not clamped, so the shade stays inside the border
    // for timers up to 3.
    const double p = CONSUMABLE_COOLDOWN_TIMER.number() / 3;
    const double h = e.height - 2 * w;
    // The bottom edge is fixed just inside the border and the top edge alone follows the timer, so
    // the shade sinks as the timer falls.
    draw_roundrect_colour_ext(e.left + w, e.bottom - w - h * p, e.right - w, e.bottom - w, r, r, 0,
                              0, false);
  }
  return undefined;
}

// The label of a speed: two decimals, trimmed, then "x"; a leading "0." becomes ".".
std::string speed_label(const Value& speed) {
  std::string text = numberstring_with_decimal_precision(speed, 2, true) + "x";
  // Searching backwards from position 0 can match at the very start only, so 0.25 becomes ".25x"
  // while a label such as "10.5x" would keep its zero.
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  return text;
}

}  // namespace

Value hotbar_background_renderer(const Value& darken) {
  // The choice is fixed when the renderer is made; a slot that should change it needs a new
  // renderer.
  return hud_renderer(struct_create({{"darken_for_consumables_cooldown",
                                      darken.is_undefined() ? true : static_cast<bool>(darken)}}),
                      slot_background_draw);
}

Value combat_hotbar_frame() {
  const Value cells = array_create(0);
  // The array test is part of the loop condition, so before CONSUMABLE_IDS holds a list the loop
  // does not run and the row consists of the time controls alone.
  for (double i = 0; CONSUMABLE_IDS.is_array() && i < array_length(CONSUMABLE_IDS); ++i) {
    const Value id = CONSUMABLE_IDS.at(static_cast<int64_t>(i));
    if (!consumable_is_owned(id)) continue;
    if (!consumable_shows_in_hotbar(id)) continue;
    array_push(cells, consumable_usable_frame(id));
  }
  array_push(cells, gameplay_time_controls_frame());
  // combat_hotbar_despawn and combat_hotbar_respawn find the row by this id, so the three must
  // agree on it.
  return struct_create({{"id", "combat_hotbar"},
                        {"name", "Consumables Gameplay Row"},
                        {"size", array_of({-1, -1})},
                        {"origin", array_of({0.5, 1})},
                        {"anchor", array_of({0.5, 1})},
                        {"offset", array_of({0, COMBAT_HOTBAR_YOFFSET})},
                        {"cells_alignment", array_of({1, 2})},
                        {"cells_type", "row"},
                        {"cells_gap", 10},
                        {"cells", cells}});
}

void combat_hotbar_despawn() { tl_destroy("combat_hotbar"); }

void combat_hotbar_respawn() {
  // After combat_end the state is 2 or 4, so a late call cannot bring the hotbar back over the
  // ending.
  if (GAMEPLAY_STATE != Value(1) || !static_cast<bool>(COMBAT_UI_VISIBLE)) return;
  // A hotbar that is still there is left as it is. To show a changed set of consumables, call
  // combat_hotbar_despawn first and then this.
  if (!tl_exists("combat_ui") || tl_exists("combat_hotbar")) return;
  tl_attach("combat_ui", combat_hotbar_frame());
}

Value gameplay_time_controls_frame() {
  // The panel takes this as its height and the buttons take it as their width. Each button calls
  // controls_size itself, which gives the same number because all of them are built in this one
  // call.
  const double s = controls_size();
  return struct_create(
      {{"size", array_of({-1, s})},
       {"cells_type", "row"},
       {"padding", 20},
       {"renderers", background_renderer(panel_fill(), kGold)},
       {"cells_gap", 10},
       {"cells", array_of({gameplay_button_slomo(0.25, "speed_slow"),
                           gameplay_button_slomo(1, "speed_normal"),
                           gameplay_button_slomo(1.5, "speed_fast"), gameplay_button_pause()})}});
}

Value gameplay_button_slomo(const Value& speed_target, const Value& input_action_arg) {
  const Value input_action = input_action_arg.is_undefined() ? Value(-1) : input_action_arg;
  const double s = controls_size();
  // The frame carries the target as a variable, but the action and the label colour use their own
  // captured value, so changing the variable alone would not change what the button does.
  const Value variables = struct_create({{"speed_target", speed_target}});
  const Value format = struct_create({{"type", "button"},
                                      {"sound", "sfx_ui_click"},
                                      {"input_action", input_action},
                                      {"variables", variables},
                                      {"action", function_value([speed_target](const Value&, Args) {
                                         // Leaves PAUSED alone: a speed chosen during a pause is
                                         // stored and the battle stays paused.
                                         COMBAT_SPEED = speed_target;
                                         return Value();
                                       })}});
  // A function instead of a fixed colour, so that the label can follow COMBAT_SPEED. Once the slow
  // button sets 0.25, its own label compares equal and turns gold while the label for 1 stops
  // doing so, without the buttons knowing of each other. Hovering is tested first and wins over
  // the selected colour.
  const Value label_color = function_value([speed_target](const Value&, Args a) {
    if (hovered(arg(a, 0))) return Value(kCream);
    if (COMBAT_SPEED == speed_target) return Value(kGold);
    return Value(static_cast<bool>(DARK_UI_MODE) ? 4276545 : 458873);
  });
  const Value font_refresh = function_value([](const Value& self, Args) {
    const Trellane* f = struct_cast<Trellane>(self);
    // Index 1 is the label, which follows the background in the renderers list below; reordering
    // that list means changing this index. The length test leaves a frame without a second
    // renderer untouched.
    if (f && array_length(f->renderers) > 1) struct_set(f->renderers.at(1), "font", FONT_HEADER);
    return Value();
  });
  return struct_create(
      {{"size", array_of({s, 1})},
       {"padding", 0.1},
       {"format", format},
       {"callbacks", struct_create({{"event", array_of({"language_change"})},
                                    {"persistent", true},
                                    {"callback", font_refresh}})},
       {"renderers", array_of({background_renderer(button_fill()),
                               struct_create({{"text", Value(speed_label(speed_target))},
                                              {"font", FONT_HEADER},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.7},
                                              {"color", label_color}})})}});
}

Value gameplay_button_pause() {
  const double s = controls_size();
  const Value format = struct_create({{"type", "button"},
                                      {"sound", "sfx_ui_click"},
                                      {"input_action", "gameplay_pause"},
                                      {"action", function_value([](const Value&, Args) {
                                         if (static_cast<bool>(PAUSED)) {
                                           // A press while the tutorial frame exists is dropped,
                                           // not remembered, so resuming takes another press once
                                           // the frame is gone.
                                           if (!tl_exists("dude_juice_combat_tutorial")) {
                                             unpause_game();
                                           }
                                         } else {
                                           // pause_game tests game_can_pause itself, so under a
                                           // speed override the press changes nothing.
                                           pause_game();
                                         }
                                         return Value();
                                       })}});
  // The icon shows what a press leads to, not the current state: play while paused, pause while
  // running.
  const Value sprite = function_value([](const Value&, Args) {
    return asset_get_index(static_cast<bool>(PAUSED) ? "sp_ui_play" : "sp_ui_pause");
  });
  const Value color = function_value(
      [](const Value&, Args a) { return Value(hovered(arg(a, 0)) ? kCream : kGold); });
  // Dimmed by the same test that makes pause_game refuse, so the look and the effect of the button
  // cannot drift apart.
  const Value alpha =
      function_value([](const Value&, Args) { return Value(game_can_pause() ? 1 : 0.3); });
  return struct_create(
      {{"id", "gameplay_button_pause"},
       {"size", array_of({s, 1})},
       {"padding", 0.1},
       {"format", format},
       {"renderers",
        array_of({background_renderer(button_fill()),
                  struct_create({{"sprite", sprite}, {"color", color}, {"alpha", alpha}})})}});
}

}  // namespace skirmada

/*
 * Builds the picture and description parts of the tooltip. A dude entry gets a custom renderer
 * that draws the animated figure, while other entries get a floating icon on a disc, moved by
 * functions evaluated at draw time. Both animations take a random time offset when the frame is
 * built, so frames side by side do not move in step. The description part passes its arguments on
 * to the shared clickable frame after filling in defaults.
 */
#include "src/ranch/ranch_shop_tooltip_frames.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_source_frame.h"
#include "src/ranch/popup_dude_frames.h"
#include "src/run/tiers.h"
#include "src/screens/clickable_description_frame.h"
#include "src/screens/flyer_kit.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

double panel_color() { return static_cast<bool>(DARK_UI_MODE) ? 1513239 : 458873; }
// Packed with blue in the high byte: 263172 is RGB (4, 4, 4) and 74 is RGB (74, 0, 0), darker than
// the panel colour of the same mode.
double disc_color() { return static_cast<bool>(DARK_UI_MODE) ? 263172 : 74; }
double ui_seconds() { return real(TRELLANEFRAMES->total_seconds); }
Value frame_of(Args args) { return args.size() > 0 ? args[0] : Value(); }

// The portrait over its disc, swaying, bobbing and rocking, and drawn smaller where it is taller
// than its frame.
Value dude_sprite_draw(const Value& self, Args args) {
  // self is the struct given to ui_kit_custom_renderer, so the keys read here must match those set
  // in ranch_shop_icon_tooltip_frame.
  popup_dude_figure_draw(frame_of(args), self["dude_sprite"], 0, real(self["dude_xscale"]),
                         real(self["timer_offset"]), real(self["disc_color"]));
  return Value();
}

// Works for frames that carry "timer_offset" in their properties, as the floating frame below
// does.
double timer_offset(const Value& frame) { return real(frame["properties"]["timer_offset"]); }

}  // namespace

// The unnamed third argument is accepted and ignored. An undefined height becomes 0 and an
// undefined show_status counts as true.
Value ranch_shop_icon_tooltip_frame(const Value& entry, const Value& height_arg, const Value&,
                                    const Value& show_status_arg) {
  const Value height = height_arg.is_undefined() ? Value(0) : height_arg;
  const bool show_status = show_status_arg.is_undefined() || static_cast<bool>(show_status_arg);
  const Value id = entry["value"];
  const Value type = entry["type"];
  if (type == Value("dude")) {
    const Value dude_type = dude_type_get(id);
    // An id without a dude type struct falls back to sprite -1, so the missing type is not
    // indexed.
    const Value dude_sprite = dude_type.is_struct_value() ? dude_type["sprite"] : Value(-1);
    // irandom(1) yields 0 or 1, so about half of the figures face the other way. The choice is
    // made once per frame built, not per draw.
    const double xscale = irandom(1) == 0 ? -1 : 1;
    const Value sprite_renderer =
        ui_kit_custom_renderer(struct_create({{"dude_sprite", dude_sprite},
                                              {"dude_xscale", xscale},
                                              {"timer_offset", random_range(0, 20)},
                                              {"disc_color", disc_color()}}),
                               &dude_sprite_draw);
    return struct_create(
        {{"name", "Dude Sprite"},
         {"size", array_of({1, height})},
         {"priority", 1},
         {"padding", 20},
         {"renderers", array_of({background_renderer(panel_color()), sprite_renderer})},
         {"attachments", array_of({collectibles_item_status_frame(id, 1, TIER)})}});
  }
  // Stays -1 for a type that is neither relic nor consumable.
  Value icon = -1;
  if (type == Value("relic")) icon = relic_get_icon(id);
  if (type == Value("consumable")) icon = consumable_get_icon(id);
  // A frame of its own, because the offset and rotation functions read "timer_offset" from the
  // frame they draw. The disc is listed before the icon, so the icon lands on top of it.
  const Value floating = struct_create(
      {{"anchor", array_of({0.5, 0.5})},
       {"origin", array_of({0.5, 0.5})},
       {"size", array_of({1, 0.8})},
       {"padding", 0.08},
       {"properties", struct_create({{"timer_offset", random_range(0, 20)}})},
       {"renderers",
        array_of(
            {struct_create({{"type", "circle"}, {"color", disc_color()}, {"box", "canvas"}}),
             struct_create(
                 {{"sprite", icon},
                  {"box", "edge"},
                  {"offset", function_value([](const Value&, Args args) -> Value {
                     // Time is in seconds and each axis stays within 5 of the centre. The rates
                     // 0.7 and 0.9 differ, so the icon wanders instead of sliding along a line,
                     // and the path repeats after about 63 seconds. At t = 0 with offset 0 the
                     // result is x = 0 and y = 5 x sin(20), about 4.56.
                     const double t = ui_seconds();
                     const double o = timer_offset(frame_of(args));
                     return array_of({5 * std::sin(0.7 * t + o), 5 * std::sin(0.9 * t + o + 20)});
                   })},
                  {"rotation", function_value([](const Value&, Args args) -> Value {
                     // Swings between -5 and 5 about every 6.3 seconds, on the same clock and
                     // offset as the drift.
                     return 5 * std::sin(ui_seconds() + timer_offset(frame_of(args)));
                   })}})})}});
  // Undefined attachments stand for the parts left out: the status when show_status is false, and
  // the source frame for anything but a relic.
  return struct_create(
      {{"name", "Icon Tooltip Frame"},
       {"size", array_of({1, height})},
       {"padding", 5},
       {"renderers", array_of({background_renderer(panel_color())})},
       {"attachments",
        array_of({floating, show_status ? collectibles_item_status_frame(id, 1, TIER) : Value(),
                  type == Value("relic") ? relic_source_frame(id) : Value()})}});
}

// Passes on the entry's id without its type, so one call serves all kinds. Undefined scale, height
// and clickable become 1, 0 and true.
Value ranch_shop_tooltip_description_frame(const Value& entry, const Value& height,
                                           const Value& scale, const Value& clickable) {
  return clickable_description_frame(entry["value"], TIER, scale.is_undefined() ? Value(1) : scale,
                                     0, height.is_undefined() ? Value(0) : height,
                                     clickable.is_undefined() || clickable == Value(true));
}

}  // namespace skirmada

/*
 * Builds the definition of a relic's icon frame and draws it. relic_icon_frame settles the icon,
 * its fitted scale, the panel colour and the opacity once and stores them in the renderer's struct
 * and the frame's properties. relic_icon_draw combines these with the frame's current edge, hover
 * state and scale at each draw. Ownership and theme are thus fixed when the frame is built, and a
 * change in either shows only on a new frame.
 */
#include "src/screens/relic_offers.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/room.h"
#include "src/graphics/sprite_drawing.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/ranch/gameplay_right_sidebar.h"
#include "src/screens/summary_frame.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

// Already in the engine's byte order, blue highest: these are #E4A021 and #F8E9D3, the gold and
// cream of the new-run screen.
constexpr double kRelicFrameBorder = 2203876;
constexpr double kRelicFrameHighlight = 13887992;

// The gold border (cream while hovered), the panel inside it in the flash's colour, the icon
// centred at the frame's scale and faded for a relic not shown as owned, then the counter.
Value relic_icon_draw(const Value& self, Args args) {
  if (args.empty()) return Value();
  const Value frame = args[0];
  const Value visual = frame["visual"];
  const Value e = visual["edge"];
  const double b = real(UI_GOLD_BORDER_WIDTH);
  const Value p = frame["properties"];
  const double panel = gameplay_item_frame_flash_colour(frame, real(p["background_color_base"]));
  const double border =
      static_cast<bool>(frame["hover"]) ? kRelicFrameHighlight : kRelicFrameBorder;
  const double l = real(e["left"]), t = real(e["top"]), r = real(e["right"]),
               bo = real(e["bottom"]);
  // The border is a full rounded rectangle, and the panel drawn next, smaller by b on each side,
  // covers all but a ring of it. In the other order the panel would be hidden.
  draw_roundrect_colour_ext(l, t, r, bo, real(UI_CORNERS), real(UI_CORNERS), border, border, false);
  draw_roundrect_colour_ext(l + b, t + b, r - b, bo - b, real(UI_INTERIOR_CORNERS),
                            real(UI_INTERIOR_CORNERS), panel, panel, false);
  // Here self is the renderer's struct with the icon and its fitted scale, while the frame comes
  // as the argument. Multiplying by the frame's own scale makes the icon grow and shrink with it.
  draw_sprite_centered(self["relic_icon"], 0, real(e["xcenter"]), real(e["ycenter"]),
                       real(self["relic_icon_scale"]) * real(visual["scale"].at(0)), 0, c_white,
                       real(p["relic_alpha"]), true);
  // Drawn last so that the counter lies over the icon.
  gameplay_item_frame_draw_counter(frame);
  return Value();
}

}  // namespace

Value relic_icon_frame(const Value& relic_id, const Value& size_arg) {
  const Value size = size_arg.is_undefined() ? GAMEPLAY_SIDEBAR_ICON_SIZE : size_arg;
  const double padding = 0.1;
  const double area = real(size) * (1 - 2 * padding);
  const bool gameplay_room = room() == room_battle() || room() == room_ranch();
  const bool shown_owned = relic_owned(relic_id) || !gameplay_room;
  const Value icon = relic_get_icon(relic_id);
  const double w = sprite_get_width(icon), h = sprite_get_height(icon);
  // The smaller ratio keeps the whole icon inside the area: a size of 200 leaves 160, so a 320 by
  // 80 icon gets min(0.5, 2) = 0.5. A width or height of 0 counts as ratio 1, which avoids a
  // division by zero.
  const double icon_scale = std::min(w > 0 ? area / w : 1.0, h > 0 ? area / h : 1.0);
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const double panel = shown_owned ? (dark ? 4276545 : 2883781) : (dark ? 1513239 : 458873);
  const Value frame =
      struct_create({{"size", size},
                     {"padding", padding},
                     {"interactive", true},
                     {"tags", array_of({gameplay_frame_get_id(relic_id, false)})},
                     {"properties", struct_create({{"relic_id", relic_id},
                                                   {"flash_timer", 0},
                                                   {"flash_fade_seconds", 0.2},
                                                   {"counter", 0},
                                                   {"counter_text", ""},
                                                   {"background_color_base", panel},
                                                   {"relic_alpha", shown_owned ? 1 : 0.25}})}});
  // A relic that counts on screen keeps its counter up to date through its own callbacks.
  const Value own = relic_get(relic_id)["frame_callbacks"];
  // Set only when the relic has callbacks, so other frames have no such entry at all.
  if (!own.is_undefined()) struct_set(frame, "callbacks", own);
  struct_set(frame, "renderers",
             array_of({ui_kit_custom_renderer(
                 struct_create({{"relic_icon", icon}, {"relic_icon_scale", icon_scale}}),
                 relic_icon_draw)}));
  // In this handler and the next, self is the frame, so the relic's id is read from its properties
  // and nothing needs capturing.
  struct_set(frame, "on_click", function_value([](const Value& self, Args) {
               summary_frame_spawn(self["properties"]["relic_id"]);
               return Value();
             }));
  struct_set(frame, "on_hover_start", function_value([](const Value& self, Args) {
               if (tl_cursor_is_dragging()) return Value();
               mouseover_tooltip_spawn(item_hover_frame("relic", self["properties"]["relic_id"]),
                                       array_of({-1, -1}), self["id"]);
               return Value();
             }));
  return frame;
}

}  // namespace skirmada

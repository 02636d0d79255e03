/*
 * Builds frame definitions for a hover tooltip, an item card and stacked modal popups, and opens
 * the tooltip and the popups through tl_parse. The hover tooltip has one fixed id, so a spawn
 * destroys the former one first, and its step function then moves or ends it. Popups have no fixed
 * id: each records its own on POPUP_TOOLTIP_STACK when created, and the last entry counts as the
 * top. Frames can vanish by other routes, so stale ids are dropped before a new popup is numbered
 * or the stack is queried.
 */
#include "src/ui_kit/tooltips.h"

#include "src/ranch/ranch_shop.h"
#include "src/ranch/ranch_shop_tooltip.h"
#include "src/ranch/ranch_shop_tooltip_frames.h"
#include "src/startup/game_globals.h"
#include "src/ui_kit/background_renderer.h"

#include <cstdint>
#include <string>

#include <algorithm>
#include "engine/core/array.h"
#include "engine/core/struct.h"

#include "engine/core/method.h"
#include "engine/graphics/display.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/graphics/draw_fullscreen.h"
#include "src/graphics/resolution.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/settings/skd_settings.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/tools/auto_screenshotter.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/trellane_cursor.h"
#include "src/zuvov/dude_type_queries.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr const char* kTooltip = "mouseover_tooltip";

// Starts at three quarters of full size, and the elastic curve overshoots 1 before settling there.
// POPUP_ANIMATIONS_ENABLED is read when the animator is built, so a later change affects only
// frames opened afterwards.
Value scale_pop_in() {
  return struct_create({{"type", "ease_out_elastic"},
                        {"start_value", 0.75},
                        {"end_value", 1},
                        {"seconds", 0.5},
                        {"fields", "scale"},
                        {"play_immediately", POPUP_ANIMATIONS_ENABLED}});
}

// The custom matchup editor shows its tooltips at once, without the pop-in.
bool tooltip_room_is_matchup_editor() { return room_get_name(room()) == "rm_custom_matchup"; }

Value play_hover_sound() { return sonavel_play("sfx_ui_hover"); }

double at(const Value& pair, int64_t i) { return real(pair.at(i)); }

// Keeps the tooltip beside the cursor; ends it once the cursor is off its frame.
Value tooltip_step(const Value& self, Args) {
  const Value associated = self["properties"]["associated_tlid"];
  // Without an associated frame the tooltip follows the cursor until something else destroys it,
  // such as mouseover_tooltip_despawn or the next spawn.
  if (!associated.is_undefined()) {
    const Value under = tl_cursor_get_trellane();
    if (under.is_undefined() || under["id"] != associated) {
      tl_destroy(self["id"]);
      return undefined;
    }
  }
  const double x = real(tl_cursor_x()), y = real(tl_cursor_y());
  const Value origin = self["origin"];
  const double ox = at(origin, 0), oy = at(origin, 1);
  // For a tooltip right of the cursor ox is 0, the offset 200 and the shift +100; for one on the
  // left ox is 1, the offset 50 and the shift -25. A cursor at 300 thus puts the left edge at 400,
  // and a cursor at 1500 puts the right edge at 1475.
  const double offset = 50 + (ox == 0 ? 150 : 0);
  const double height = real(struct_cast<TrellaneBox>(self["edge"])->height);
  // The side was chosen at spawn, and the cursor may have moved towards the far edge since. In a
  // GUI 1080 high, a tooltip 400 high that hangs from the cursor goes no lower than y = 675, and
  // one that stands on it no higher than y = 405, which keeps 5 pixels free.
  const double placed_y =
      oy <= 0.5 ? std::min(y, real(GUIHEIGHT) - height - 5) : std::max(y, height + 5);
  tl_set_position(self["id"], x - offset * (ox - 0.5), placed_y);
  return undefined;
}

}  // namespace

void mouseover_tooltip_despawn() { tl_destroy(kTooltip); }

Value mouseover_tooltip_spawn(const Value& content, const Value& size, const Value& associated) {
  // Comes before the destroy, so a tooltip that is already showing stays.
  if (static_cast<bool>(AUTO_SCREENSHOTTING)) return false;
  tl_destroy(kTooltip);
  const double x = real(tl_cursor_x()), y = real(tl_cursor_y());
  // The side facing the screen's centre: right of the cursor on the left half, below it on the
  // top half (a cursor on a centre line counts as the right half and as the top half).
  const bool rightward = x < real(GUIWIDTH) * 0.5;
  const bool below = !(y > real(GUIHEIGHT) * 0.5);
  // In a 1920 x 1080 GUI a cursor at (300, 900) gives {0, 1}: the box lies to the right and above,
  // held by its bottom-left corner. tooltip_step reads this origin back to pick its offsets.
  const Value origin = array_of({rightward ? 0 : 1, below ? 0 : 1});
  const bool in_editor = tooltip_room_is_matchup_editor();
  // No position is given, as tooltip_step sets it. Priority 100 exceeds that of the first twenty
  // popups, which count up from 80.
  tl_parse(struct_create(
      {{"id", kTooltip},
       {"priority", 100},
       {"origin", origin},
       {"size", size.is_undefined() ? array_of({-1, -1}) : size},
       {"on_create", function_value([](const Value&, Args) { return play_hover_sound(); })},
       {"animators", in_editor ? array_create(0) : array_of({scale_pop_in()})},
       {"properties", struct_create({{"associated_tlid", associated}})},
       {"on_step", function_value(tooltip_step)},
       {"cells", array_of({content})}}));
  return undefined;
}

Value item_hover_frame(const Value& kind, const Value& id, const Value& scale_arg, const Value&) {
  const Value scale = scale_arg.is_undefined() ? Value(1) : scale_arg;
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  // A stock record made only to feed the merchant's tooltip pieces; never added to the shop.
  const Value item = ranch_shop_item_create(kind, id);
  // Width and icon grow with the scale but padding and gap do not: 1.2 gives a card 1200 wide and
  // an icon of 540, still with 20 around and between the pieces.
  return struct_create(
      {{"name", "Item Tooltip Frame"},
       {"size", array_of({Value(1000) * scale, -1})},
       {"interactive", true},
       {"cells_type", "column"},
       {"cells_gap", 20},
       {"padding", 20},
       {"renderers", array_of({background_renderer(dark ? 2565927 : 2624925, dark ? 263172 : 74,
                                                   undefined, false, undefined)})},
       {"cells_alignment", array_of({1, 1})},
       {"cells", array_of({ranch_shop_tooltip_header(item, scale),
                           ranch_shop_icon_tooltip_frame(item, Value(450) * scale, scale, true),
                           ranch_shop_tooltip_description_frame(item, -1, scale, undefined)})}});
}

namespace {

// Ids whose frame went away by another route count as closed.
void drop_stale_popups() {
  // Runs backwards so that array_delete shifts only entries already checked; a forward loop would
  // skip the one after each deletion. The signed index starts at -1 on an empty stack, which ends
  // the loop at once.
  for (int64_t i = static_cast<int64_t>(array_length(POPUP_TOOLTIP_STACK)) - 1; i >= 0; --i) {
    if (!tl_exists(POPUP_TOOLTIP_STACK.at(i))) array_delete(POPUP_TOOLTIP_STACK, i, 1);
  }
}

// Closes the popup on a press outside it, once it is more than 0.2 s old and takes over input.
Value popup_step(const Value& self, Args) {
  if (!tl_cursor_pressed()) return undefined;
  if (tl_point_is_inside_frame(self["id"], tl_cursor_x(), tl_cursor_y())) return undefined;
  // A popup opened at 10.0 s ignores a press at 10.1 s and closes on one at 10.3 s. Without the
  // wait, the press that opened it could also close it.
  const double age = real(TRELLANEFRAMES->total_seconds) - real(self["properties"]["timestamp"]);
  if (!(age > 0.2)) return undefined;
  // Each open destroyable popup runs this step, so without this test one press outside two of them
  // could close both. The call below goes by the stack and not by self, which relies on the frame
  // holding the takeover being the last entry.
  if (self["id"] != tl_takeover_get_current_id()) return undefined;
  popup_tooltip_destroy_top();
  return undefined;
}

}  // namespace

void popup_tooltip_spawn(const Value& content, const Value& size, const Value& destroyable) {
  const Value popup_size = size.is_undefined() ? array_of({-1, -1}) : size;
  const Value can_close = destroyable.is_undefined() ? Value(true) : destroyable;
  mouseover_tooltip_despawn();
  // Must precede the count, since n gives the popup its name and priority: with two live popups
  // the new one is number 2 at priority 82.
  drop_stale_popups();
  const int64_t n = static_cast<int64_t>(array_length(POPUP_TOOLTIP_STACK));
  const Value definition = struct_create(
      {{"name", "Popup Tooltip " + std::to_string(n)},
       {"priority", 80 + n},
       {"interactive", true},
       {"size", popup_size},
       {"position", array_of({GUI_XCENTER, GUI_YCENTER})},
       {"takeover", true},
       {"callbacks",
        array_of({struct_create({{"event", "resolution_change"},
                                 {"persistent", true},
                                 {"callback", function_value([](const Value& self, Args) {
                                    // The position in the definition holds the centre as it was at
                                    // spawn, so a new resolution has to set it again.
                                    tl_set_position(self["id"], GUI_XCENTER, GUI_YCENTER);
                                    return Value();
                                  })}})})},
       {"renderers", array_of({struct_create(
                         {{"type", "custom"}, {"draw", function_value([](const Value&, Args) {
                                                 draw_fullscreen_color(0.5, 0, true);
                                                 return Value();
                                               })}})})},
       {"on_create", function_value([](const Value& self, Args) {
          play_hover_sound();
          // The definition names no id, so the frame's own is taken here, once it exists. Pushing
          // at the end keeps the newest popup on top.
          array_push(POPUP_TOOLTIP_STACK, self["id"]);
          return Value();
        })},
       {"animators", array_of({scale_pop_in()})},
       {"properties",
        struct_create({{"destroyable", can_close}, {"timestamp", TRELLANEFRAMES->total_seconds}})},
       {"cells", array_of({content})}});
  // A popup that is not destroyable gets no step function, so presses outside it do nothing.
  if (static_cast<bool>(can_close)) definition.set("on_step", function_value(popup_step));
  tl_parse(definition);
}

bool popup_tooltip_exists() {
  drop_stale_popups();
  return array_length(POPUP_TOOLTIP_STACK) > 0;
}

Value popup_tooltip_destroyable() {
  // This call also drops stale ids, so the entry read below belongs to an existing frame.
  // Undefined means no popup, while false means one that is not to be closed.
  if (!popup_tooltip_exists()) return undefined;
  const Value top =
      POPUP_TOOLTIP_STACK.at(static_cast<int64_t>(array_length(POPUP_TOOLTIP_STACK) - 1));
  return tl_get_frame(top)["properties"]["destroyable"];
}

// Does not look at the destroyable flag; a caller that must respect it asks
// popup_tooltip_destroyable first.
void popup_tooltip_destroy_top() {
  const size_t length = array_length(POPUP_TOOLTIP_STACK);
  if (length == 0) return;
  const int64_t last = static_cast<int64_t>(length) - 1;
  const Value top = POPUP_TOOLTIP_STACK.at(last);
  // Taken off before the frame is destroyed, so code that runs during the destruction already sees
  // the shorter stack.
  array_delete(POPUP_TOOLTIP_STACK, last, 1);
  tl_destroy(top);
}

void popup_tooltips_clear_all() {
  const Value stack = POPUP_TOOLTIP_STACK;
  for (size_t i = 0; i < array_length(stack); ++i) tl_destroy(stack.at(static_cast<int64_t>(i)));
  array_resize(POPUP_TOOLTIP_STACK, 0);
}

}  // namespace skirmada

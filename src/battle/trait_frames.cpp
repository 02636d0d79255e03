/*
 * Builds the nested records that describe a trait's icon and card. The icon frame carries the
 * trait id in its properties, and its click and hover handlers read it back to build the card
 * through trait_frame, which in turn gets its lower cell from trait_description_frame. One scale
 * factor is passed down that chain, so a zoomed popup and a normal tooltip come from the same
 * code.
 */
#include "src/battle/trait_frames.h"

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "src/battle/traits.h"
#include "src/run/tiers.h"
#include "src/screens/clickable_description_frame.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"
#include "src/ui_kit/tooltips.h"

namespace skirmada {

using namespace engine;

namespace {

double rgb(int r, int g, int b) { return make_color_rgb(r, g, b); }

const double kCream = rgb(248, 233, 211);

bool dark() { return static_cast<bool>(DARK_UI_MODE); }

// Only undefined takes the fallback, so a caller's 0 or false is kept; that is how interactive can
// be switched off.
Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

Value open_popup(const Value& self, Args) {
  // The handlers are plain functions that capture nothing, so the trait id has to reach them
  // through the properties of the frame they run on.
  const Value t = self["properties"]["trait_id"];
  const double zoom = real(ZOOMED_TOOLTIP_SCALE);
  // The card's contents and the popup's width grow by the same factor: at a zoom of 1.5 the width
  // is 1500.
  popup_tooltip_spawn(trait_frame(t, undefined, zoom), array_of({engine::round(1000 * zoom), -1}));
  return Value();
}

Value show_tooltip(const Value& self, Args) {
  // Keeps a tooltip from opening while the player is dragging something.
  if (tl_cursor_is_dragging()) return Value();
  mouseover_tooltip_spawn(trait_frame(self["properties"]["trait_id"]), array_of({1000, -1}),
                          self["id"]);
  return Value();
}

}  // namespace

Value trait_icon_frame(const Value& trait_id, const Value& size, const Value& interactive_arg) {
  const Value interactive = or_default(interactive_arg, true);
  const double fill = dark() ? rgb(65, 65, 65) : rgb(197, 0, 44);
  const Value frame = struct_create(
      {{"size", or_default(size, 90)},
       {"padding", 0.1},
       {"interactive", interactive},
       {"properties", struct_create({{"trait_id", trait_id}})},
       {"renderers",
        array_of({background_renderer(fill, static_cast<bool>(interactive) ? Value(fill) : Value()),
                  struct_create({{"sprite", trait_get_icon(trait_id)}})})},
       {"on_click", function_value(open_popup)}});
  // The key is added only when wanted, so a frame that isn't interactive has no on_hover_start
  // entry at all. The click handler above doesn't depend on the flag.
  if (static_cast<bool>(interactive)) frame.set("on_hover_start", function_value(show_tooltip));
  return frame;
}

Value trait_frame(const Value& trait_id, const Value& width, const Value& scale_arg) {
  const double s = real(or_default(scale_arg, 1));
  // Sizes go through here so that they stay whole numbers: at a scale of 1.25 the icon's 80
  // becomes 100 and the padding's 20 becomes 25.
  const auto scaled = [s](double v) { return Value(engine::round(v * s)); };
  const Value icon =
      struct_create({{"size", scaled(80)},
                     {"renderers", struct_create({{"sprite", trait_get(trait_id)["icon"]}})}});
  // The font scale is multiplied by s directly and not through scaled: it is a fraction, and
  // rounding would spoil it.
  const Value name = struct_create(
      {{"name", "Trait Name"},
       {"size", array_of({-1, -1})},
       {"renderers", array_of({struct_create({{"font", FONT_HEADER},
                                              {"text", trait_get_name(trait_id)},
                                              {"scale", FONT_HEADER_BASE_SCALE * 0.6 * s},
                                              {"color", kCream},
                                              {"alignment", array_of({0, 1})}})})}});
  const Value header = struct_create({{"size", array_of({0, -1})},
                                      {"cells_gap", scaled(20)},
                                      {"cells_alignment", array_of({0, 1})},
                                      {"cells", array_of({icon, name})}});
  const Value fill = dark() ? rgb(39, 39, 39) : rgb(157, 13, 40);
  const Value border = dark() ? rgb(4, 4, 4) : rgb(74, 0, 0);
  // The column puts the header above the description. The description gets s itself, since it does
  // its own scaling; leaving it out would keep its text at normal size in a zoomed card.
  return struct_create(
      {{"name", "Trait Frame " + engine::string(trait_id)},
       {"size", array_of({or_default(width, 0), -1})},
       {"padding", scaled(20)},
       {"renderers", array_of({background_renderer(fill, border, undefined, false)})},
       {"cells_alignment", array_of({0, 1})},
       {"cells_type", "column"},
       {"cells_gap", scaled(10)},
       {"cells", array_of({header, trait_description_frame(trait_id, s)})}});
}

// TIER is read at this call, so a frame built before the tier changes has to be built again to
// show the new one.
Value trait_description_frame(const Value& trait_id, const Value& scale, const Value& width) {
  return clickable_description_frame(trait_id, TIER, or_default(scale, 1), or_default(width, 0), -1,
                                     true);
}

}  // namespace skirmada

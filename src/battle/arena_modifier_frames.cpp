/*
 * Builds the nested struct definition of an arena modifier's panel: a column with a header,
 * holding icon and name, over the description. Colours, sizes and texts are looked up while the
 * struct is built, so the backgrounds keep the interface mode of that moment. The name cell can
 * renew itself: it carries the modifier id in its properties, and its language_change callback
 * uses that id to fetch the name and font again.
 */
#include "src/battle/arena_modifier_frames.h"

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "src/battle/arena_modifiers.h"
#include "src/run/tiers.h"
#include "src/screens/clickable_description_frame.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

using namespace engine;

namespace {

double rgb(int r, int g, int b) { return make_color_rgb(r, g, b); }

const double kCream = rgb(248, 233, 211);

// The name cell's refresh on a language change: the header font and the name as they are now.
Value refresh_name(const Value& self, Args) {
  // The first renderer is the text renderer that arenamod_frame puts in the name cell; its
  // position in that array must not change.
  const Value renderer = self["renderers"][0];
  if (!renderer.is_struct_value()) return Value();
  renderer.set("font", FONT_HEADER);
  // The id comes from the cell's properties because the callback is a plain function that captures
  // nothing.
  renderer.set("text", arenamod_get_name(self["properties"]["arenamod_id"]));
  return Value();
}

}  // namespace

Value arenamod_frame(const Value& id, const Value& width, const Value& scale) {
  const double s = scale.is_undefined() ? 1 : real(scale);
  // Rounds to whole numbers after scaling: at scale 1.5 the icon's 70 becomes 105 and the gap's 10
  // becomes 15.
  const auto scaled = [s](double v) { return Value(engine::round(v * s)); };
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  const Value outer = background_renderer(dark ? rgb(39, 39, 39) : rgb(157, 13, 40),
                                          dark ? rgb(4, 4, 4) : rgb(74, 0, 0), undefined, false);
  const Value strip = background_renderer(dark ? rgb(23, 23, 23) : rgb(121, 0, 7));
  const Value icon = struct_create(
      {{"name", "Modifier Icon"},
       {"size", scaled(70)},
       {"renderers",
        array_of({struct_create({{"sprite", arenamod_get_icon(id)}, {"color", kCream}})})}});
  // Unlike the sizes, the text scale in this cell is not rounded, since it is a factor and not a
  // length.
  const Value name =
      struct_create({{"name", "Modifier Name"},
                     {"size", array_of({-1, -1})},
                     {"properties", struct_create({{"arenamod_id", id}})},
                     {"callbacks", struct_create({{"event", "language_change"},
                                                  {"persistent", true},
                                                  {"callback", function_value(refresh_name)}})},
                     {"renderers", array_of({struct_create({{"font", FONT_HEADER},
                                                            {"text", arenamod_get_name(id)},
                                                            {"scale", TOOLTIP_TEXT_SCALE * s},
                                                            {"color", kCream},
                                                            {"alignment", array_of({0, 1})}})})}});
  const Value header = struct_create({{"size", array_of({0, -1})},
                                      {"cells_gap", scaled(10)},
                                      {"cells_alignment", array_of({0, 1})},
                                      {"padding", 10},
                                      {"renderers", array_of({strip})},
                                      {"cells", array_of({icon, name})}});
  // The description gets the resolved s, not the raw argument, so header and description share one
  // scale.
  return struct_create({{"name", "Arena Modifier Frame " + engine::string(id)},
                        {"size", array_of({width.is_undefined() ? Value(0) : width, -1})},
                        {"padding", scaled(20)},
                        {"renderers", array_of({outer})},
                        {"cells_alignment", array_of({0, 1})},
                        {"cells_type", "column"},
                        {"cells_gap", scaled(10)},
                        {"cells", array_of({header, arenamod_description_frame(id, s)})}});
}

Value arenamod_description_frame(const Value& id, const Value& scale) {
  // An undefined scale becomes 1 here for callers that use the description on its own;
  // arenamod_frame passes a number.
  return clickable_description_frame(id, TIER, scale.is_undefined() ? Value(1) : scale, 0, -1,
                                     true);
}

}  // namespace skirmada

#include "src/screens/flyer_kit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "src/ranch/flyers.h"
#include "src/screens/background_renderer.h"
#include "src/screens/scoreboard.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kCream = 13887992;
// The card shows a type's first stats only.
constexpr double kStatRows = 5;

Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

Value text_renderer(const Value& text, const Value& scale, const Value& color) {
  return struct_create({{"text", text},
                        {"font", function_value([](const Value&, Args) { return FONT_HEADER; })},
                        {"scale", scale},
                        {"color", color},
                        {"alignment", array_of({1, 1})}});
}

}  // namespace

void dude_sprite_draw_to_fit(const Value& dude_type_id, const Value& image, double x, double y,
                             double width, double height, double timer_offset, double xscale) {
  const Value type = dude_type_get(dude_type_id);
  if (!type.is_struct_value()) return;
  const Value sprite = type.get("sprite");
  if (!sprite_exists(sprite)) return;
  const double w = sprite_get_bbox_right(sprite) - sprite_get_bbox_left(sprite) + 1;
  const double h = sprite_get_bbox_bottom(sprite) - sprite_get_bbox_top(sprite) + 1;
  if (w <= 0 || h <= 0) return;
  const double scale = std::min(width / w, height / h);
  const double t = TRELLANEFRAMES ? real(TRELLANEFRAMES->total_seconds) : 0;
  const double angle = 5 * std::sin(0.3 * t + timer_offset);
  // The bounding box's centre, from the sprite's origin, in drawn pixels; turned with the
  // sprite so that the box stays centred on (x, y).
  const double cx =
      (sprite_get_bbox_left(sprite) + w / 2 - sprite_get_xoffset(sprite)) * scale * xscale;
  const double cy = (sprite_get_bbox_top(sprite) + h / 2 - sprite_get_yoffset(sprite)) * scale;
  const double rad = angle * M_PI / 180;
  const double rx = cx * std::cos(rad) + cy * std::sin(rad);
  const double ry = -cx * std::sin(rad) + cy * std::cos(rad);
  const double fx = 10 * std::sin(0.7 * t + timer_offset) * scale;
  const double fy = 10 * std::sin(0.9 * t + timer_offset + 20) * scale;
  draw_sprite_ext(sprite, image.number(), x - rx + fx, y - ry + fy, scale * xscale, scale, angle,
                  16777215, 1);
}

Value prior_scoreboard_button() {
  if (struct_get_names_list(SCOREBOARD_STATS).empty()) return undefined;
  return struct_create({{"id", "prior_scoreboard_button"},
                        {"size", array_of({120, 120})},
                        {"renderers", array_of({button_background_renderer()})}});
}

Value dude_roster_stats_frame(const Value& dude_type_id, const Value&, const Value&) {
  const Value rows = array_create(0);
  const Value type = dude_type_get(dude_type_id);
  const Value stat_template = type.is_struct_value() ? type.get("stat_template") : Value();
  const Value stats = stat_template.is_struct_value() ? stat_template.get("stats") : Value();
  if (stats.is_struct_value()) {
    for (const std::string& name : struct_get_names_list(stats)) {
      const Value v = struct_get(stats, name);
      if (!v.is_numeric() || v.number() == 0) continue;
      if (array_length(rows) == kStatRows) break;
      array_push(
          rows, struct_create({{"size", array_of({-1, -1})},
                               {"renderers",
                                array_of({text_renderer(name + " " + engine::string(v),
                                                        FONT_HEADER_BASE_SCALE * 0.5, kCream)})}}));
    }
  }
  return struct_create({{"name", "Dude Stats"},
                        {"size", array_of({1, -1})},
                        {"cells_type", "column"},
                        {"cells", rows}});
}

Value dude_type_tags_frame(const Value& dude_type_id, const Value& scale_arg,
                           const Value& background_arg, const Value&, const Value&, const Value&,
                           const Value&, const Value&) {
  const Value scale = or_default(scale_arg, 1);
  const Value background =
      or_default(background_arg, static_cast<bool>(DARK_UI_MODE) ? 0x171717 : 0x070079);
  std::string names;
  const Value type = dude_type_get(dude_type_id);
  const Value tags = type.is_struct_value() ? type.get("tags") : Value();
  if (!tags.is_array()) return struct_create({{"name", "Dude Tags"}});
  for (const Value& tag : array_items(tags)) {
    if (!names.empty()) names += " ";
    names += engine::string(tag);
  }
  return struct_create(
      {{"name", "Dude Tags"},
       {"size", array_of({-1, -1})},
       {"padding", array_of({20 * scale, 10 * scale})},
       {"renderers",
        array_of({background_renderer(background, undefined, undefined, undefined, undefined),
                  text_renderer(names, FONT_HEADER_BASE_SCALE * 0.5 * scale, kCream)})}});
}

Value collectibles_item_status_frame(const Value& item_id, const Value& scale_arg, const Value&) {
  const Value scale = or_default(scale_arg, 1);
  return struct_create(
      {{"name", "Collectible Status"},
       {"properties", struct_create({{"item_id", item_id}})},
       {"size", array_of({60 * scale, 60 * scale})},
       {"renderers", array_of({struct_create({{"color", kCream}, {"corners", 30 * scale}})})}});
}

Value synergies_frame(const Value& dude_type, const Value&) {
  std::string lines;
  const Value synergies = dude_type.is_struct_value() ? dude_type.get("synergies") : Value();
  const Value list = synergies.is_array() ? synergies : array_create(0);
  for (const Value& s : array_items(list)) {
    const Value key = s.is_struct_value() ? s.get("name") : Value();
    if (!key.is_string()) continue;
    if (!lines.empty()) lines += "\n";
    lines += loctext(engine::string(key));
  }
  return struct_create(
      {{"name", "Synergies"},
       {"size", array_of({1, -1})},
       {"renderers", array_of({text_renderer(lines, FONT_HEADER_BASE_SCALE * 0.5, kCream)})}});
}

}  // namespace skirmada

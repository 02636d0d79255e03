/*
 * Turns a request for a notice into an object instance that draws itself, ages itself and destroys
 * itself from its GUI draw. spawn_ql_infostream creates the instance, overwrites the defaults of
 * on_create with the caller's choices and then renumbers the older instances. There is no shared
 * list: the stack consists of the priority numbers the instances hold, and each draw moves ydraw
 * towards the slot its priority names. Growth, fade and lifetime all run on the seconds of
 * TRELLANEFRAMES.
 */
#include "src/ui_kit/ql_infostream.h"

#include <algorithm>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/world/object.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/color_functions.h"
#include "src/graphics/draw_text_functions.h"
#include "src/graphics/easing.h"
#include "src/graphics/iphonex_insets.h"
#include "src/graphics/resolution.h"
#include "src/graphics/set_depth_to_top.h"
#include "src/graphics/sprite_functions.h"
#include "src/startup/init_qlory.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

namespace {

// Only undefined takes the fallback; a 0, a false or a -1 given by the caller is kept.
Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

// A sprite that does not exist counts as no icon too, so the layout reserves no room for it.
bool has_icon(const Value& sprite) { return sprite != Value(-1) && sprite_exists(sprite); }

}  // namespace

void o_ql_infostream::on_create() {
  priority = 0.0;
  lifetime = 3.0;
  icon_sprite = -1.0;
  icon_subimage = 0.0;
  text = "Hey this is some text.";
  text_color = 16777215.0;
  height = 50.0;
  text_scale = 0.8;
  ydraw_base = GUIHEIGHT * 0.7;
  // Starting on the base line lets a new toast grow in place in the lowest slot instead of sliding
  // in.
  ydraw = ydraw_base;
  ease_timer = 0.0;
  ease_maxtime = 0.7;
  display_font = FONT_REGULAR;
  set_depth_to_top();
  depth -= 500;
}

void o_ql_infostream::on_draw_gui() {
  font_set(display_font, 0, 1);
  // Without TRELLANEFRAMES the step is 0: the toast still draws but neither grows nor ages.
  const double dt = TRELLANEFRAMES ? real(TRELLANEFRAMES->seconds_delta) : 0;
  // The cap holds the easing at its end value once ease_maxtime has passed.
  ease_timer = std::min(real(ease_maxtime), real(ease_timer) + dt);
  double pad = 10;
  const double s = ease_out_elastic(real(ease_timer), 0.4, 0.6, real(ease_maxtime));
  const std::string line = string(text);
  const double w = string_width(line);
  const bool icon = has_icon(icon_sprite);
  // The room left for the text, taken with the unscaled pad and height. pad is multiplied by s
  // only afterwards, so the fit stays the same throughout the pop-in.
  const double m = GUIWIDTH - 2 * real(IPHONEX_INSET) - 3 * pad - (icon ? real(height) : 0);
  // Shrinks a line that is too wide and never enlarges a short one. With w 1000, text_scale 0.8
  // and m 600 the factor is 600 / 800 = 0.75, so the text ends at scale 0.6. An empty line has w 0
  // and takes 1, which avoids the division.
  const double f = w > 0 ? std::min(1.0, m / (w * real(text_scale))) : 1.0;
  const double h = real(height) * s;
  const double t = s * real(text_scale) * f;
  pad *= s;
  const double left = gui_left_mod();
  double right = left + w * t + 2 * pad + 50 * s;
  if (icon) right += h + pad;
  width = right;
  const double life = real(lifetime);
  blend_subtract();
  // The factor stays at 1 until half a second is left, then falls with the time: 0.25 s left gives
  // 0.5.
  const double c = color_change(12632256, std::min(1.0, 2 * life));
  const double y0 = real(ydraw) - h / 2, y1 = real(ydraw) + h / 2;
  draw_rectangle_colour(0, y0, right - 50, y1, c, c, c, c, false);
  // The last 100 pixels run from c to 0. Under subtractive blending black takes nothing away, so
  // the shadow ends softly.
  draw_rectangle_colour(right - 49, y0, right + 50, y1, c, 0, 0, c, false);
  // Has to come before the icon and the text, which would otherwise be subtracted from the screen
  // as well.
  blend_normal();
  double x = left + pad;
  // Each draw covers a quarter of the distance left. With base 700, height 50 and priority 1 the
  // target is 650, and ydraw goes 700, 687.5, 678.125 and so on.
  ydraw = lerp(real(ydraw), real(ydraw_base) - real(height) * real(priority), 0.25);
  if (icon) {
    const double k = s * sprite_get_scale(icon_sprite, real(height) - 6);
    draw_sprite_ext(icon_sprite, real(icon_subimage), left + h / 2 + pad, real(ydraw), k, k, 0,
                    16777215, 2 * life);
    x += h + pad;
  }
  drawtext(x, real(ydraw), line, t, 0, real(text_color), 2 * life);
  lifetime = life - dt;
  if (lifetime <= Value(0)) instance_destroy(id.value());  // as the engine compares
}

Value o_ql_infostream_register() {
  return object_register<o_ql_infostream>(
      "o_ql_infostream",
      {.vars = {ENGINE_VAR(o_ql_infostream, priority), ENGINE_VAR(o_ql_infostream, lifetime),
                ENGINE_VAR(o_ql_infostream, icon_sprite),
                ENGINE_VAR(o_ql_infostream, icon_subimage), ENGINE_VAR(o_ql_infostream, text),
                ENGINE_VAR(o_ql_infostream, text_color), ENGINE_VAR(o_ql_infostream, height),
                ENGINE_VAR(o_ql_infostream, text_scale), ENGINE_VAR(o_ql_infostream, ydraw_base),
                ENGINE_VAR(o_ql_infostream, ydraw), ENGINE_VAR(o_ql_infostream, ease_timer),
                ENGINE_VAR(o_ql_infostream, ease_maxtime),
                ENGINE_VAR(o_ql_infostream, display_font), ENGINE_VAR(o_ql_infostream, width)}});
}

Value o_ql_infostream_object() { return object_of<o_ql_infostream>(); }

void spawn_ql_infostream(const Value& text, const Value& color, const Value& icon,
                         const Value& subimage, const Value& replace_icon,
                         const Value& replace_text, const Value& font_arg, const Value& scale) {
  const Value toast = instance_create(0, 0, o_ql_infostream_object());
  auto* me = instance_get<o_ql_infostream>(toast);
  // Leaves before the older toasts are touched when no instance came of the creation.
  if (!me) return;
  me->text = text;
  me->text_color = or_default(color, 16777215);
  me->icon_sprite = or_default(icon, -1);
  me->icon_subimage = or_default(subimage, 0);
  me->text_scale = or_default(scale, 0.8);
  const Value font = or_default(font_arg, FONT_REGULAR);
  font_set(font);
  // Measured on a fixed "W" in the font set just above, so the slot height depends on font and
  // scale but not on the text. A "W" 40 pixels high at scale 0.8 gives 42.
  me->height = string_height("W") * real(me->text_scale) + 10;
  me->display_font = font;
  // The others in the engine's instance order, by id: a removed one is looked up no more.
  std::vector<Value> others;
  with<o_ql_infostream>(o_ql_infostream_object(), [&](o_ql_infostream& o) {
    if (&o != me) others.push_back(o.id.value());
  });
  // Destroys the matching toasts and returns the priority of the last one in list order, or -1 for
  // no match. Priorities start at 0 and only rise, so -1 cannot be a real slot.
  const auto remove_where = [&others](auto same) {
    double last = -1;
    for (const Value& other : others) {
      auto* o = instance_get<o_ql_infostream>(other);
      if (!o || !same(*o)) continue;
      last = real(o->priority);
      instance_destroy(other);
    }
    return last;
  };
  // Stands for no removal: each older toast with a priority below this moves up.
  double p = 1000000;
  if (me->icon_sprite != Value(-1) && static_cast<bool>(or_default(replace_icon, true))) {
    const Value sprite = me->icon_sprite;
    const double last =
        remove_where([&sprite](o_ql_infostream& o) { return o.icon_sprite == sprite; });
    if (last >= 0) p = last;
  }
  // When both passes remove something, the slot found by this one decides.
  if (static_cast<bool>(or_default(replace_text, true))) {
    const Value line = me->text;
    const double last = remove_where([&line](o_ql_infostream& o) { return o.text == line; });
    if (last >= 0) p = last;
  }
  // Closes the gap a removed toast left. With toasts at 0, 1 and 2 and the one at 1 removed, p is
  // 1: 0 moves to 1, 2 stays, and the new toast keeps the 0 from on_create.
  for (const Value& other : others) {
    auto* o = instance_get<o_ql_infostream>(other);
    if (o && real(o->priority) < p) o->priority = real(o->priority) + 1;
  }
}

}  // namespace skirmada

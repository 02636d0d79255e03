/*
 * Draws one coloured rectangle over the GUI and moves its opacity with time. on_create sets a full
 * set of defaults, and spawn_colorfade then overwrites those it was given a value for. All
 * progress happens in on_draw_gui, which advances the timer, draws, and destroys the instance once
 * the timer has passed maxtime.
 */
#include "src/graphics/o_colorfade.h"

#include "engine/graphics/draw.h"
#include "engine/world/object.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/resolution.h"
#include "src/graphics/set_depth_to_top.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

Value o_colorfade_register() {
  return object_register<o_colorfade>(
      "o_colorfade",
      {.vars = {ENGINE_VAR(o_colorfade, start_alpha), ENGINE_VAR(o_colorfade, end_alpha),
                ENGINE_VAR(o_colorfade, color), ENGINE_VAR(o_colorfade, timer),
                ENGINE_VAR(o_colorfade, maxtime), ENGINE_VAR(o_colorfade, alpha)}});
}

Value o_colorfade_object() { return object_of<o_colorfade>(); }

void o_colorfade::on_create() {
  start_alpha = 0.7;
  end_alpha = 0;
  color = 16777215;
  timer = 0;
  maxtime = 1;
  set_depth_to_top();
  depth -= 500;
}

void o_colorfade::on_draw_gui() {
  // Without the UI frame clock the timer stands still and the fade holds its opacity.
  if (TRELLANEFRAMES) timer = timer + TRELLANEFRAMES->seconds_delta;
  // A maxtime of 0 or less counts as finished, which avoids dividing by zero and draws end_alpha.
  // Going from 0.7 to 0 over 1 s, a timer of 0.25 gives an opacity of 0.525.
  const double t = real(maxtime) > 0 ? real(timer) / real(maxtime) : 1;
  alpha = real(start_alpha) + (real(end_alpha) - real(start_alpha)) * t;
  draw_set_alpha(real(alpha));
  const double c = real(color);
  draw_rectangle_colour(-10, -10, GUIWIDTH + 10, GUIHEIGHT + 10, c, c, c, c, false);
  // The draw opacity is shared state, so without this reset later drawing would be faded too.
  draw_set_alpha(1);
  if (timer > maxtime) instance_destroy(id);
}

Value spawn_colorfade(const Value& color, const Value& start_alpha, const Value& end_alpha,
                      const Value& maxtime) {
  const Value fade = instance_create(o_colorfade_object());
  // A setting left undefined keeps the Create default: a fade could not be drawn or ended with
  // an undefined colour, opacity or length.
  if (auto* f = instance_get<o_colorfade>(fade)) {
    if (!color.is_undefined()) f->color = color;
    if (!start_alpha.is_undefined()) f->start_alpha = start_alpha;
    if (!end_alpha.is_undefined()) f->end_alpha = end_alpha;
    if (!maxtime.is_undefined()) f->maxtime = maxtime;
  }
  return fade;
}

}  // namespace skirmada

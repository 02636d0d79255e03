/*
 * Shows short-lived rising text, one instance for each popup. spawn_popup_text creates the
 * instance and then fills in its fields; from there on_draw_gui does everything, advancing height
 * and age, drawing, and destroying the instance at the end of its life. A popup therefore ages
 * only when its GUI draw event runs.
 */
#include "src/graphics/eff_popuptext.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/world/object.h"
#include "src/core/instances/instance_create.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/draw_text_functions.h"
#include "src/graphics/easing_sf.h"
#include "src/graphics/scalepop.h"
#include "src/graphics/view_conversions.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

Value eff_popuptext_register() {
  return object_register<eff_popuptext>(
      "eff_popuptext",
      {.vars = {ENGINE_VAR(eff_popuptext, text), ENGINE_VAR(eff_popuptext, lifetime),
                ENGINE_VAR(eff_popuptext, color), ENGINE_VAR(eff_popuptext, z),
                ENGINE_VAR(eff_popuptext, scale), ENGINE_VAR(eff_popuptext, timer)}});
}

Value eff_popuptext_object() { return object_of<eff_popuptext>(); }

void eff_popuptext::on_create() {
  text = "";
  lifetime = 1;
  color = 16777215;
  z = 0;
  scale = 1;
  timer = 0;
  depth = 10;
}

void eff_popuptext::on_draw_gui() {
  font_set(FONT_OUTLINE, 1, 1);
  z = z + Value(50) * SLOMO_SECONDS;
  // Capping at the lifetime keeps progress at 1 or below and makes the end test exact: 0.59 + 0.03
  // becomes 0.6 for a 0.6 s popup.
  timer = std::min(real(timer + SLOMO_SECONDS), real(lifetime));
  // The lifetime must be above 0, since it is the divisor.
  const double progress = real(timer) / real(lifetime);
  const double s = scalepop(progress, 0.2, 0.1, 0, 1, &ease_out_back_sf);
  // The text leaves by the pop's shrink alone: fully opaque for its whole life.
  drawtext(x_to_gui(x), y_to_gui(y - real(z)), string(text),
           real(FONT_HEADER_BASE_SCALE) * 0.5 * s * real(scale), 0, real(color), 1);
  // Tested after drawing, so the frame at progress 1 is still drawn.
  if (timer >= lifetime) instance_destroy(id);
}

void spawn_popup_text(const Value& text, const Value& x, const Value& y, const Value& z,
                      const Value& color, const Value& lifetime, const Value& scale) {
  if (!static_cast<bool>(POPUP_TEXT_ENABLED)) return;
  const double px = real(x) + random_range(-30, 30);
  const double py = real(y) + random_range(-30, 30);
  const Value popup = instance_create(px, py, eff_popuptext_object());
  // The fields are set after creation, so they replace the defaults from on_create; if the lookup
  // yields no instance, they are skipped.
  if (auto* p = instance_get<eff_popuptext>(popup)) {
    p->text = text;
    p->color = color.is_undefined() ? Value(16777215) : color;
    // A spawned popup thus lasts 0.6 s by default, not the 1 s set in on_create.
    p->lifetime = lifetime.is_undefined() ? Value(0.6) : lifetime;
    p->z = z.is_undefined() ? Value(0) : z;
    p->scale = scale.is_undefined() ? Value(1) : scale;
  }
}

}  // namespace skirmada

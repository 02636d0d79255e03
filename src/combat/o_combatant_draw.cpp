// The fighter's draw event: the body with its flash (or another subsystem's one-frame shader),
// tint and opacity, the swing smear, and the fading of the flash, shake and swing.

#include <algorithm>

#include "engine/core/compare.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sprite.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

void o_combatant::on_draw() {
  // 1-2
  bool shaded = false;
  if (!shader_override.is_undefined()) {
    shader_set(shader_override);
    shaded = true;
  } else if (flash > 0) {
    // A registered asset keeps its name for the whole program: the shader, once found, is
    // remembered.
    static Value known_flash_shader;
    if (!known_flash_shader.is_ref()) known_flash_shader = asset_get_index("shd_flash");
    const Value& flash_shader = known_flash_shader;
    shader_set(flash_shader);
    shader_set_uniform_f(shader_get_uniform(flash_shader, "flash_amt"), flash);
    const double real_seconds = TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0;
    flash = std::max(0.0, flash - 20 * real_seconds);
    shaded = true;
  }
  // 3-5
  const double alpha = std::min(buff_alpha, invisible ? 0.25 : 1.0);
  const double colour = buff_color.is_undefined() ? 16777215 : buff_color.number();
  draw_sprite_ext(sprite, subimage, xdraw, ydraw, xscale_draw, yscale_draw, rotation, colour,
                  alpha);
  // 6
  if (real_gt(swing_timer, 0) && smear_sprite != Value(-1) &&
      real_gt(swing_timer / swing_maxtime, 0.7)) {
    draw_sprite_ext(smear_sprite, 0, xdraw, ydraw, xscale_draw, yscale_draw, rotation, 16777215, 1);
  }
  // 7-10
  if (shaded) shader_reset();
  swing_timer = std::max(0.0, swing_timer - attack_timer_speed * SLOMO_SECONDS.number());
  shake = std::max(0.0, shake - 15 * SLOMO_SECONDS.number());
  shader_override = Value();
}

}  // namespace skirmada

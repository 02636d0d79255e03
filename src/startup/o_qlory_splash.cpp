/*
 * Runs the splash as a timeline that its GUI draw advances and paints in the same pass. The create
 * event fills parallel arrays, one entry per logo part, and the draw walks them by index,
 * comparing one running clock with start times that count from the end of the delay. The last
 * part's start sets off the shake and also anchors the hold, the fade and finally the call that
 * loads the game.
 */
#include "src/startup/o_qlory_splash.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/graphics/draw_fullscreen.h"
#include "src/graphics/easing.h"
#include "src/graphics/resolution.h"
#include "src/online/o_save_and_exit.h"
#include "src/startup/init_qlory.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

namespace {

// The literal lists of sprites and start times in on_create need this many entries, and index
// kParts - 1 is the part with a placement and shake of its own.
constexpr int kParts = 4;

double part(const Value& array, int i) { return real(array_get(array, i)); }

}  // namespace

Value o_qlory_splash_register() {
  return object_register<o_qlory_splash>(
      "o_qlory_splash",
      {.vars = {ENGINE_VAR(o_qlory_splash, title_timer), ENGINE_VAR(o_qlory_splash, title_sprite),
                ENGINE_VAR(o_qlory_splash, title_start_time),
                ENGINE_VAR(o_qlory_splash, title_xoffset),
                ENGINE_VAR(o_qlory_splash, title_yoffset),
                ENGINE_VAR(o_qlory_splash, title_anim_duration),
                ENGINE_VAR(o_qlory_splash, exploded), ENGINE_VAR(o_qlory_splash, animation_started),
                ENGINE_VAR(o_qlory_splash, animation_start_delay),
                ENGINE_VAR(o_qlory_splash, hold_duration), ENGINE_VAR(o_qlory_splash, fadeout),
                ENGINE_VAR(o_qlory_splash, shake), ENGINE_VAR(o_qlory_splash, timer)}});
}

Value o_qlory_splash_object() { return object_of<o_qlory_splash>(); }

void o_qlory_splash::on_create() {
  SPLASH_SCREEN_SEEN = true;
  image_speed = 0;
  title_timer = array_create(0);
  title_sprite = array_create(0);
  title_start_time = array_create(0);
  title_xoffset = array_create(0);
  title_yoffset = array_create(0);
  title_anim_duration = array_create(0);
  for (int i = 0; i < kParts; ++i) array_push(title_timer, 0.0);
  array_push(title_sprite, asset_get_index("sp_splash_logo_a"), asset_get_index("sp_splash_logo_b"),
             asset_get_index("sp_splash_logo_c"), asset_get_index("sp_splash_logo_d"));
  exploded = false;
  animation_started = false;
  animation_start_delay = 0.5;
  array_push(title_start_time, 0.0, 0.5, 1.0, 1.9);
  for (int i = 0; i < kParts; ++i) array_push(title_anim_duration, 0.65);
  hold_duration = 2.25;
  for (int i = 0; i < kParts; ++i) {
    const Value sprite = array_get(title_sprite, i);
    // Drawing subtracts the sprite's origin again, so at scale 1 the bottom edge lands 5 pixels
    // below the centre line: a sprite 100 high with origin 40 gets -55, its top at -95 and its
    // bottom at 5.
    array_push(title_yoffset, sprite_get_yoffset(sprite) - sprite_get_height(sprite) + 5);
    array_push(title_xoffset, -(sprite_get_width(sprite) * 0.5) + sprite_get_xoffset(sprite));
  }
  // The last part hangs from just above the centre line; the others stand on it.
  array_set(title_yoffset, kParts - 1, sprite_get_yoffset(array_get(title_sprite, kParts - 1)) - 5);
  fadeout = 0;
  shake = 0;
  timer = 0;
}

void o_qlory_splash::on_draw_gui() {
  draw_fullscreen_color(1, 0, true);
  // Without the UI registry the step is 0 and the timeline stands still.
  const double d = TRELLANEFRAMES ? real(TRELLANEFRAMES->seconds_delta) : 0;
  const double cx = GUI_XCENTER;
  const double cy = GUI_YCENTER;
  timer = real(timer) + d;
  // The timeline's thresholds compare as the engine compares reals: frames of 1/60 s add up to
  // just below 0.5 in 30 frames, which is 0.5 all the same.
  const double delay = real(animation_start_delay);
  if (real_ge(real(timer), delay)) {
    if (!static_cast<bool>(animation_started)) {
      sonavel_play("snd_qlory_jingle");
      animation_started = true;
    }
    const double last_width = sprite_get_width(array_get(title_sprite, kParts - 1));
    // Shrinks the logo but never enlarges it: with a safe width of 1000 and a last part 1600 wide
    // the factor is 800 / 1600 = 0.5. A width of 0 cannot be divided by and takes 1.
    const double scale =
        last_width > 0 ? std::min(1.0, real(RESOLUTION_SAFE_WIDTH) * 0.8 / last_width) : 1.0;
    // Parts 1 to 3 shake together, the last part on its own.
    const double s = real(shake);
    const double shared_x = random_range(-s, s);
    const double shared_y = random_range(-s, s);
    const double last_x = random_range(-s, s);
    const double last_y = random_range(-s, s);
    for (int i = 0; i < kParts; ++i) {
      if (real_lt(real(timer), delay + part(title_start_time, i))) continue;
      const double duration = part(title_anim_duration, i);
      // Held at the duration, so that a finished part keeps the end pose of its ease.
      array_set(title_timer, i, std::min(part(title_timer, i) + d, duration));
      const double pop = ease_out_elastic(part(title_timer, i), 0, 1, duration);
      const bool last = i == kParts - 1;
      draw_sprite_ext(array_get(title_sprite, i), 0,
                      cx + (last ? last_x : shared_x) + part(title_xoffset, i) * scale,
                      cy + (last ? last_y : shared_y) + part(title_yoffset, i) * scale, pop * scale,
                      pop * scale, 0, 16777215, 1);
      // Without this latch the shake would be set back to 16 in each frame and never die down. The
      // new value moves the parts from the next frame on, as s was read before the loop.
      if (last && !static_cast<bool>(exploded)) {
        exploded = true;
        shake = 16;
      }
    }
    // With the values from on_create the fade begins at 0.5 + 1.9 + 2.25 = 4.65 s and, at 2 per
    // second, reaches 1.1 some 0.55 s later.
    if (real_ge(real(timer), delay + part(title_start_time, kParts - 1) + real(hold_duration))) {
      fadeout = real(fadeout) + 2 * d;
    }
  }
  draw_fullscreen_color(real(fadeout), 0, true);
  if (real_ge(real(fadeout), 1.1)) load_into_game();
  shake = std::max(0.0, real(shake) - 9 * d);
}

}  // namespace skirmada

/*
 * Steps small visual effects by one frame per call. Apart from blink, whose state the caller
 * passes in and stores, they read and write named variables on self, so they must run in the
 * context of the instance they animate. shake_init and init_squish create the variables that their
 * get and update functions read.
 */
#include "src/graphics/effect_wobbles.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/graphics/shader.h"
#include "engine/world/instance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing.h"

namespace skirmada {

using namespace engine;

namespace {

double own(const char* name) { return real(variable_instance_get(self, name)); }
void set_own(const char* name, double v) { variable_instance_set(self, name, v); }

}  // namespace

double blink(double state, bool real_time, double speed) {
  const double secs = real(real_time ? SECONDS_SINCE_UPDATE : SLOMO_SECONDS) * speed;
  Value b = state;
  // At speed 1 and 60 frames a second the chance is about 1/60 a frame, so an idle state waits
  // about a second on average.
  if (b == Value(0) && Value(random(1)) <= Value(secs)) b = secs;
  if (b > Value(0)) {
    b = b + Value(secs);
    if (b >= Value(1)) b = 0;
  }
  return real(b);
}

bool isblinking(double state) { return Value(state) > Value(0) && Value(state) <= Value(0.2); }

void flash_show() {
  const double flash = own("flash");
  if (!(Value(flash) > Value(0))) return;
  shader_set(shd_flash);
  shader_set_uniform_f(own("flashpass"), flash);
  // The fade follows the uniform, so the current strength is shown first; a flash of 1 lasts a
  // third of a second.
  set_own("flash", std::max(0.0, flash - 3 * real(SLOMO_SECONDS)));
}

void shake_init() { set_own("shake", 0); }

double shake_get() {
  const double shake = own("shake");
  if (Value(shake) <= Value(0)) return 0;
  return random_range(-shake, shake);
}

void shake_update(double decay) {
  const double shake = own("shake");
  if (Value(shake) > Value(0)) set_own("shake", std::max(0.0, shake - decay * real(SLOMO_SECONDS)));
}

void init_squish() {
  set_own("squish_amt", 0);
  set_own("squish_xscale", 1);
  set_own("squish_yscale", 1);
}

void squish_update(double rate) { squish_update(rate, real(SPD), false); }

void squish_update(double rate, double speed, bool real_time) {
  const double amount = own("squish_amt");
  // Scales use the amount before it eases: 0.3 gives 0.7 across and 1.3 up, and at rate 0.2 and
  // speed 1 then becomes 0.24 for the next call.
  set_own("squish_xscale", 1 - amount);
  set_own("squish_yscale", 1 + amount);
  const double eased =
      real_time ? lerp_realtime(amount, 0, rate * speed) : amount + (0 - amount) * (rate * speed);
  set_own("squish_amt", eased);
}

}  // namespace skirmada

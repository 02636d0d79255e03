/*
 * Shows the strike as a beam and a ground ring. The beam runs its clock in the end step and
 * destroys itself there, while its draw only reads the clock through brightness; the ring just
 * passes its numbers to the shared ring base.
 */
#include "src/combat/effects/eff_orbital_strike.h"

#include <algorithm>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/color_functions.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kBeamFade = 0.05;

}  // namespace

Value eff_orbital_strike_beam_register() {
  using B = eff_orbital_strike_beam;
  return object_register<B>("eff_orbital_strike_beam",
                            {.vars = {ENGINE_VAR(B, timer), ENGINE_VAR(B, maxtime)}});
}
Value eff_orbital_strike_beam_object() { return object_of<eff_orbital_strike_beam>(); }

Value eff_orbital_strike_ground_register() {
  using G = eff_orbital_strike_ground;
  return object_register<G>("eff_orbital_strike_ground",
                            {.vars = {ENGINE_VAR(G, timer), ENGINE_VAR(G, maxtime),
                                      ENGINE_VAR(G, pulse_base_width), ENGINE_VAR(G, base_radius),
                                      ENGINE_VAR(G, final_radius), ENGINE_VAR(G, final_scale)}});
}
Value eff_orbital_strike_ground_object() { return object_of<eff_orbital_strike_ground>(); }

void eff_orbital_strike_beam::on_create() {
  sprite_index = asset_get_index("sp_orbital_beam");
  timer = 0;
  maxtime = 0.25;
  // Ten in front of things at the same y that sort by -y.
  depth = -y - 10;
}

void eff_orbital_strike_beam::on_end_step() {
  timer = std::min(timer + real(SLOMO_SECONDS), maxtime);
  if (real_ge(timer, maxtime)) instance_destroy(id.value());
}

double eff_orbital_strike_beam::brightness() const {
  const double fade_start = maxtime - kBeamFade;
  if (real_lt(timer, fade_start)) return 1;
  // With maxtime 0.25 the fade starts at 0.2, so a timer of 0.225 gives 0.5.
  return lerp(1, 0, (timer - fade_start) / kBeamFade);
}

void eff_orbital_strike_beam::on_draw() {
  blend_additive();
  // Additive drawing adds the colour to the screen, so darkening it towards black fades the beam
  // out while alpha stays 1.
  draw_sprite_ext(sprite_index, 0, x, y, 0.75, 1.5, 0, color_change(c_white, brightness()), 1);
  blend_normal();
}

void eff_orbital_strike_ground::on_create() {
  // Starts at 0.7 of its size, pops over 0.1 seconds and lives 0.3; 400 is the radius used when
  // the trooper type has no orbital_radius.
  start("sp_orbital_ring", 500, "trooper", "orbital_radius", 400, 0.3, 0.7, 0.1);
}

}  // namespace skirmada

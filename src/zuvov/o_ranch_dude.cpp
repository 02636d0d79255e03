/*
 * Walks a figure towards a target point worked out anew in each step: its own position, shifted by
 * the neighbours in nearby_zuvov and clamped to the arena. rescan_neighbours fills that list and
 * on_step drops vanished entries from it. Hops and gravity act through z and z_speed, and on_draw
 * turns z and the leg into height and tilt. Motion runs on slow-motion time, the rescans on the UI
 * clock. setup needs combatant_struct filled first; until it has run, the figure has no sprite and
 * is not drawn.
 */
#include "src/zuvov/o_ranch_dude.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/object.h"
#include "src/battle/arena.h"
#include "src/combat/combatant.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing.h"
#include "src/settings/skd_settings.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

using namespace engine;

namespace {

// Without a frame object this clock stands still, and a scanned list is kept until other code
// marks it stale.
double ui_seconds() { return TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0; }

// A record's knock-out rounds and hit points; a figure without a record stands and counts.
bool knocked_out(const Combatant* c) { return c && c->knockout_rounds > Value(0); }
bool conscious_hp(const Combatant* c) { return !c || c->hp > Value(0); }

}  // namespace

Value o_ranch_dude_register() {
  return object_register<o_ranch_dude>(
      "o_ranch_dude",
      {.vars = {
           ENGINE_VAR(o_ranch_dude, combatant_struct),
           ENGINE_VAR(o_ranch_dude, timer),
           ENGINE_VAR(o_ranch_dude, z),
           ENGINE_VAR(o_ranch_dude, z_speed),
           ENGINE_VAR(o_ranch_dude, rotation),
           ENGINE_VAR(o_ranch_dude, xscale),
           ENGINE_VAR(o_ranch_dude, leg_forward),
           ENGINE_VAR(o_ranch_dude, scale),
           ENGINE_VAR(o_ranch_dude, radius),
           ENGINE_VAR(o_ranch_dude, sprite),
           ENGINE_VAR(o_ranch_dude, y_offset),
           ENGINE_VAR(o_ranch_dude, height_base),
           ENGINE_VAR(o_ranch_dude, height_modifier),
           ENGINE_VAR(o_ranch_dude, height),
           ENGINE_VAR(o_ranch_dude, nearby_zuvov),
           ENGINE_VAR(o_ranch_dude, nearby_zuvov_populated),
           ENGINE_VAR(o_ranch_dude, nearby_zuvov_cooldown),
           ENGINE_VAR(o_ranch_dude, ranch_bounce_maxcool),
           ENGINE_VAR(o_ranch_dude, ranch_bounce_cooldown),
           VarDef{"setup", [](Instance& i) { return static_cast<o_ranch_dude&>(i).setup_method; },
                  nullptr, ENGINE_INTERNAL(o_ranch_dude, setup_method)}}});
}

Value o_ranch_dude_object() { return object_of<o_ranch_dude>(); }

void o_ranch_dude::on_create() {
  combatant_struct = undefined;
  timer = rotation = z = z_speed = y_offset = ranch_bounce_maxcool = ranch_bounce_cooldown = 0;
  xscale = choose({-1, 1}).number();
  leg_forward = choose({0, 1}).number();
  nearby_zuvov = ds_list_create();
  nearby_zuvov_populated = false;
  nearby_zuvov_cooldown = random_range(0.5, 1.5);
  const Value bouncing = RANCH_BOUNCING;
  if (bouncing == Value(1) || bouncing == Value(0)) {
    // Setting 1 gives an interval of 2 seconds, 0 one of 10, and other values leave it at 0. The
    // first wait is drawn from the whole interval so that figures made together do not hop
    // together.
    ranch_bounce_maxcool = bouncing == Value(1) ? 2 : 10;
    ranch_bounce_cooldown = random_range(0, ranch_bounce_maxcool);
  }
  // The callback looks the figure up through its bound instance instead of keeping a C++ pointer,
  // and does nothing if the lookup fails.
  setup_method = method(id.value(), [](const Value& self, Args) {
    if (auto* f = instance_get<o_ranch_dude>(self)) f->setup();
    return Value();
  });
}

void o_ranch_dude::setup() {
  const Combatant* c = combatant_of(combatant_struct);
  if (!c) return;
  radius = real(c->radius);
  scale = real(c->visual_scale);
  sprite = c->sprite;
  const double foot_y = real(c->foot_position["y"]);
  // Needs sprite and scale from the lines above. A foot point at 90, an origin at 50 and a scale
  // of 0.5 give 20; height_base is then 40, which takes the origin as halfway up the body, and a
  // modifier of 1.5 makes height 60.
  y_offset = (foot_y - (sprite_exists(sprite) ? sprite_get_yoffset(sprite) : 0)) * scale;
  height_base = 2 * y_offset;
  height_modifier = real(c->height_modifier);
  height = height_base * height_modifier;
}

void o_ranch_dude::hop() {
  leg_forward = leg_forward > 0.5 ? 0 : 1;
  // Assigned, not added: z_speed goes on falling while the figure stands, and this discards what
  // has built up. Before vary, scale 1 gives 0.1575 times GRAVITY and scale 2 gives 0.165.
  z_speed = real(vary(Value(0.15 * real(GRAVITY) * (1 + 0.05 * scale)), Value(0.1)));
}

void o_ranch_dude::rescan_neighbours() {
  ds_list_clear(nearby_zuvov);
  // Set even if nobody turns out to be near; otherwise an empty list would be scanned again in
  // every step.
  nearby_zuvov_populated = true;
  with<o_ranch_dude>(o_ranch_dude_object(), [&](o_ranch_dude& other) {
    if (&other == this || !conscious_hp(combatant_of(other.combatant_struct))) return;
    // Centres 100 apart with radii 40 and 35 leave a gap of 25, so the other is listed.
    // Overlapping bodies give a negative gap.
    const double gap = point_distance(x, y, other.x, other.y) - (radius + other.radius);
    if (gap < RANCH_DUDE_GAP) ds_list_add(nearby_zuvov, other.id.value());
  });
}

void o_ranch_dude::on_step() {
  const double dt = real(SLOMO_SECONDS);
  timer += dt;
  depth = -y;
  if (timer < RANCH_DUDE_SETTLE_TIME || knocked_out(combatant_of(combatant_struct))) return;
  // Gravity.
  z_speed -= real(GRAVITY_PER_FRAME);
  z = std::max(0.0, z + z_speed * dt);
  // The neighbours: stale when the UI clock's cooldown runs out or when other code says so.
  double tx = x, ty = y;
  nearby_zuvov_cooldown -= ui_seconds();
  if (nearby_zuvov_cooldown <= 0) {
    // A random wait spreads the scans, which walk through the other figures, over different
    // frames.
    nearby_zuvov_cooldown = random_range(0, 0.5);
    nearby_zuvov_populated = false;
  }
  if (!nearby_zuvov_populated) rescan_neighbours();
  // Separation: each neighbour pushes the target away by what its gap lacks of the margin (and
  // pulls it back once the gap has grown past it, until the next scan drops it).
  for (double i = ds_list_size(nearby_zuvov) - 1; i >= 0; --i) {
    const Value other_id = ds_list_find_value(nearby_zuvov, i);
    auto* other = instance_exists(other_id) ? instance_get<o_ranch_dude>(other_id) : nullptr;
    if (!other) {
      // The loop runs from the end, so a deletion shifts only entries already handled.
      ds_list_delete(nearby_zuvov, i);
      continue;
    }
    const double direction = point_direction(other->x, other->y, x, y);
    const double gap = point_distance(x, y, other->x, other->y) - (radius + other->radius);
    // direction points from the neighbour to this figure: a gap of 10 moves the target 20 pixels
    // away, a gap of 35 moves it 5 pixels closer.
    tx += lengthdir_x(RANCH_DUDE_GAP - gap, direction);
    ty += lengthdir_y(RANCH_DUDE_GAP - gap, direction);
  }
  // Only the target is clamped, so a figure outside the arena walks back in instead of jumping.
  // The limit applies to its centre, not its edge.
  tx = std::clamp(tx, real(ARENA_LEFT), real(ARENA_RIGHT));
  ty = std::clamp(ty, real(ARENA_TOP), real(ARENA_BOTTOM));
  // Follow the target, hopping while walking fast.
  const double d = point_distance(x, y, tx, ty);
  // Slows on arrival: 100 pixels away it walks at 200 a second, from 250 pixels on at the full
  // 500. It cannot overshoot while dt is below 0.5.
  const double step = std::min(2 * d, RANCH_DUDE_MAX_SPEED) * dt;
  const bool grounded = z <= 0;
  if (step > 0) {
    const double direction = point_direction(x, y, tx, ty);
    x += lengthdir_x(step, direction);
    y += lengthdir_y(step, direction);
    if (step > RANCH_DUDE_HOP_SPEED * dt && grounded) hop();
  }
  // Idle hops; a zero interval hops again at every landing.
  ranch_bounce_cooldown -= dt;
  if (ranch_bounce_cooldown <= 0) {
    // Restarted in mid-air too, so an idle hop that falls due during a jump is dropped, not held
    // until the landing.
    ranch_bounce_cooldown = real(vary(Value(ranch_bounce_maxcool), Value(0.25)));
    if (grounded) hop();
  }
}

void o_ranch_dude::on_draw() {
  const double frame = knocked_out(combatant_of(combatant_struct)) ? 1 : 0;
  if (z > 0) {
    // Leg 0 leans towards 25 degrees, leg 1 towards -25.
    rotation = lerp_realtime(rotation, 25 * (1 - 2 * leg_forward), 0.2);
  } else {
    rotation = lerp_realtime(rotation, 0, 0.25);
  }
  if (!sprite_exists(sprite)) return;
  // Raising the origin by y_offset puts the foot point at y when z is 0.
  draw_sprite_ext(sprite, frame, x, y - z - y_offset, scale * xscale, scale, rotation, 16777215, 1);
}

void o_ranch_dude::on_clean_up() {
  // A ds_list is not freed along with the instance that holds its id.
  if (ds_exists(nearby_zuvov, ds_type_list)) ds_list_destroy(nearby_zuvov);
}

}  // namespace skirmada

/*
 * Moves and draws one runner or one dragged dude of the act transition. The constructor turns the
 * dude's roster record and type into a sprite, a speed and a foot offset, with fallbacks when
 * either is missing. `_update` then takes one of two paths: a conscious dude runs and hops by
 * itself, an unconscious one eases towards its dragger's x. The dragger is assigned from outside
 * after construction, and the list of sounds already played is shared by the runners through the
 * controller in the screen's root frame.
 */
#include "src/screens/act_transition_dude.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/combat/world_units.h"
#include "src/core/random/chance.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing.h"
#include "src/graphics/resolution.h"
#include "src/screens/act_transition_controller.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

namespace {

double ui_seconds() { return TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0; }

// Null when the screen's frame has no properties struct, so callers must test the result.
ActTransitionController* controller() {
  const Value properties = tl_get_frame_properties("act_transition");
  return properties.is_struct_value()
             ? struct_cast<ActTransitionController>(properties["controller"])
             : nullptr;
}

}  // namespace

const StructType& ActTransitionDude::type_info() {
  static const StructType t(
      "ActTransitionDude", nullptr,
      {ENGINE_FIELD(ActTransitionDude, dude_id), ENGINE_FIELD(ActTransitionDude, x),
       ENGINE_FIELD(ActTransitionDude, y), ENGINE_FIELD(ActTransitionDude, z),
       ENGINE_FIELD(ActTransitionDude, z_speed), ENGINE_FIELD(ActTransitionDude, dude_type),
       ENGINE_FIELD(ActTransitionDude, sprite), ENGINE_FIELD(ActTransitionDude, xspeed),
       ENGINE_FIELD(ActTransitionDude, rotation), ENGINE_FIELD(ActTransitionDude, scale),
       ENGINE_FIELD(ActTransitionDude, leg_forward), ENGINE_FIELD(ActTransitionDude, y_offset),
       ENGINE_FIELD(ActTransitionDude, unconscious), ENGINE_FIELD(ActTransitionDude, dragger),
       ENGINE_FIELD(ActTransitionDude, lerp_speed),
       ENGINE_FIELD(ActTransitionDude, crossed_midpoint), ENGINE_FIELD(ActTransitionDude, update),
       ENGINE_FIELD(ActTransitionDude, draw)},
      struct_factory<ActTransitionDude>);
  return t;
}

ActTransitionDude::ActTransitionDude(const Value& id) : Struct(type_info()) {
  dude_id = id;
  // A start between 100 and 900 pixels left of the screen edge; it holds unless the screen places
  // the runner itself.
  x = -100 - random(800);
  const Value record = dude_get(id);
  dude_type = record.is_struct_value() ? record["type"] : Value();
  const Value type = dude_type_get(dude_type);
  sprite = type.is_struct_value() ? type["sprite"] : Value(-1);
  const Value stat_template = type.is_struct_value() ? type["stat_template"] : Value();
  const Value speed = stat_template.is_struct_value() ? stat_template["stats"]["speed"] : Value(1);
  xspeed = vary(speed * RUN_SPEED_PIXELS_PER_SECOND, 0.1);
  scale = type.is_struct_value() ? type["visual_scale"] : Value(1);
  leg_forward = irandom(1);
  const Value foot = type.is_struct_value() ? type["foot_position"] : Value();
  const double foot_y = foot.is_struct_value() ? foot["y"].number() : 0;
  const double origin_y = sprite_exists(sprite) ? sprite_get_yoffset(sprite) : foot_y;
  // The sprite is drawn at its origin, so this shift brings the foot to the ground point. With
  // origin 50, foot 90 and scale 0.5 it is -20: the origin sits 20 pixels above the ground.
  // Without a sprite both values are equal and the shift is 0.
  y_offset = (origin_y - foot_y) * scale.number();
  unconscious = record.is_struct_value() && dude_is_knocked_out(id);
  update = bind_method<&ActTransitionDude::_update>(this);
  draw = bind_method<&ActTransitionDude::_draw>(this);
}

// The runners bob under the library's gravity of 1400, not the battle's 15000: a hop rises about
// 10 pixels, a step's waddle rather than a leap.
constexpr double RUNNER_GRAVITY = 1400;

Value ActTransitionDude::_update(Args) {
  const double dt = ui_seconds();
  if (!static_cast<bool>(unconscious)) {
    x = x + xspeed * dt;
    // Height uses the speed left by the previous call; clamping at 0 is what makes the landing
    // test below succeed.
    z = std::max(0.0, (z + z_speed * dt).number());
    z_speed = z_speed - RUNNER_GRAVITY * dt;
    if (!static_cast<bool>(crossed_midpoint) && x >= Value(GUI_XCENTER)) {
      // Set before the lookups, so each runner tries for the sound once, even if the controller is
      // gone by then.
      crossed_midpoint = true;
      if (ActTransitionController* c = controller()) {
        if (!array_contains(c->dude_sounds_played, dude_type)) {
          array_push(c->dude_sounds_played, dude_type);
          const Value type = dude_type_get(dude_type);
          if (type.is_struct_value()) {
            sonavel_play(dude_type == Value("electrician") ? type["get_thrown_sound"]
                                                           : type["recruit_sound"]);
          }
        }
      }
    }
    // On the ground, which includes the first update, the legs swap and a new hop begins. At scale
    // 1 the base speed is 1400 * 0.12 * 1.05 = 176.4 pixels per second, about a quarter of a
    // second in the air before the variation.
    if (z <= Value(0)) {
      leg_forward = !static_cast<bool>(leg_forward);
      z_speed = vary(RUNNER_GRAVITY * 0.12 * (1 + 0.05 * scale.number()), 0.15);
    }
    // Gives -25 degrees with the leg forward and +25 otherwise; the rotation eases towards it, so
    // the swap does not snap.
    const double lean = 25 * (1 - 2 * (static_cast<bool>(leg_forward) ? 1 : 0));
    rotation = lerp_realtime(rotation.number(), lean, 0.3);
    return undefined;
  }
  ActTransitionDude* d = struct_cast<ActTransitionDude>(dragger);
  if (!d) return undefined;
  // A new pull starts whenever the last has died out. A rate of 0.015 falls by 0.02 per second and
  // lasts 0.75 seconds, so the body surges and slows in turn.
  if (lerp_speed <= Value(0)) lerp_speed = random_range(0.01, 0.02);
  x = lerp_realtime(x.number(), d->x.number(), lerp_speed.number());
  lerp_speed = lerp_speed - 0.02 * dt;
  return undefined;
}

Value ActTransitionDude::_draw(Args args) {
  const double ground = args.empty() ? 0 : args[0].number();
  // The rope runs from the dragged dude's ground point to the dragger's sprite origin, following
  // its hops. The 14-pixel black line under the 8-pixel one leaves a 3-pixel outline on each side,
  // and the sprite drawn afterwards covers the near end.
  if (const ActTransitionDude* d = struct_cast<ActTransitionDude>(dragger)) {
    const double x1 = x.number(), y1 = (y + ground).number();
    const double x2 = d->x.number(), y2 = (d->y - d->z + d->y_offset + ground).number();
    draw_line_width_color(x1, y1, x2, y2, 14, 0, 0);
    draw_line_width_color(x1, y1, x2, y2, 8, 4097196, 4097196);
  }
  if (!sprite_exists(sprite)) return undefined;
  draw_sprite_ext(sprite, static_cast<bool>(unconscious) ? 1 : 0, x.number(),
                  (y + ground - z + y_offset).number(), scale.number(), scale.number(),
                  rotation.number(), 16777215, 1);
  return undefined;
}

}  // namespace skirmada

/*
 * Takes a snapshot of a target, as plain numbers, for effects to place and draw themselves by.
 * Both readers go the same way: check that the target exists, copy the members directly when it is
 * an o_combatant, and otherwise look the values up by name with a default for each missing number.
 * On false the output is left untouched. No snapshot is kept here, so a caller reads again
 * whenever it needs current values.
 */
#include "src/combat/effects/battle_effects_fields.h"

#include <cstdint>

#include "engine/core/struct.h"
#include "src/combat/o_combatant.h"

namespace skirmada {

using namespace engine;

namespace {

struct Hashes {
  int32_t z = variable_get_hash("z"), y_offset = variable_get_hash("y_offset"),
          vsm = variable_get_hash("visual_scale_modifier"), scale = variable_get_hash("scale"),
          radius = variable_get_hash("radius"), alive = variable_get_hash("alive"),
          combatant_id = variable_get_hash("combatant_id"), height = variable_get_hash("height"),
          dashing = variable_get_hash("dashing"), dash_target = variable_get_hash("dash_target");
};

double number_or(const Value& v, double fallback) { return v.is_undefined() ? fallback : real(v); }

}  // namespace

bool effect_target_body(const Value& target, EffectTargetBody& out, unsigned fields) {
  if (!instance_exists(target)) return false;
  const Instance* t = instance_get(target);
  if (!t) return false;
  out.x = t->x;
  out.y = t->y;
  out.depth = t->depth;
  if (const auto* c = dynamic_cast<const o_combatant*>(t)) {
    out.z = c->z;
    out.y_offset = c->y_offset;
    out.visual_scale_modifier = c->visual_scale_modifier;
    out.scale = c->scale;
    out.radius = c->radius;
    out.height = c->height;
    out.alive = c->alive;
    out.dashing = c->dashing;
    out.has_dash_target = c->dash_target != Value(noone);
    out.combatant_id = c->combatant_id;
    return true;
  }
  static const Hashes h;
  namespace f = body_field;
  // body_y() needs z, y_offset and visual_scale_modifier together, mask 1 + 2 + 4 = 7. A field not
  // asked for keeps whatever the caller's struct held before.
  if (fields & f::z) out.z = number_or(t->get(h.z), 0);
  if (fields & f::y_offset) out.y_offset = number_or(t->get(h.y_offset), 0);
  if (fields & f::visual_scale_modifier) out.visual_scale_modifier = number_or(t->get(h.vsm), 1);
  if (fields & f::scale) out.scale = number_or(t->get(h.scale), 1);
  if (fields & f::radius) out.radius = number_or(t->get(h.radius), 0);
  if (fields & f::height) out.height = number_or(t->get(h.height), 0);
  if (fields & f::dashing) {
    const Value dashing = t->get(h.dashing);
    out.dashing = !dashing.is_undefined() && static_cast<bool>(dashing);
  }
  if (fields & f::dash_target) {
    const Value dash_target = t->get(h.dash_target);
    out.has_dash_target = !dash_target.is_undefined() && dash_target != Value(noone);
  }
  if (fields & f::alive) {
    const Value alive = t->get(h.alive);
    out.alive = alive.is_undefined() || static_cast<bool>(alive);
  }
  if (fields & f::combatant_id) out.combatant_id = t->get(h.combatant_id);
  return true;
}

bool effect_target_drawing(const Value& target, EffectTargetDrawing& out) {
  if (!instance_exists(target)) return false;
  const Instance* t = instance_get(target);
  if (!t) return false;
  if (const auto* c = dynamic_cast<const o_combatant*>(t)) {
    out.sprite = c->sprite;
    out.subimage = c->subimage;
    out.xdraw = c->xdraw;
    out.ydraw = c->ydraw;
    out.xscale_draw = c->xscale_draw;
    out.yscale_draw = c->yscale_draw;
    out.rotation = c->rotation;
    return true;
  }
  out.sprite = t->get("sprite");
  out.subimage = number_or(t->get("subimage"), 0);
  out.xdraw = number_or(t->get("xdraw"), 0);
  out.ydraw = number_or(t->get("ydraw"), 0);
  out.xscale_draw = number_or(t->get("xscale_draw"), 1);
  out.yscale_draw = number_or(t->get("yscale_draw"), 1);
  out.rotation = number_or(t->get("rotation"), 0);
  return true;
}

}  // namespace skirmada

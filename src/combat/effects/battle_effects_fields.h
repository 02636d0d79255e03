#pragma once
// What the effects that follow a fighter read of it. A battlefield fighter's fields are read
// directly; any other instance that carries them (a stand-in) is read by name.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

struct EffectTargetBody {
  double x = 0, y = 0, z = 0, depth = 0;
  double y_offset = 0, visual_scale_modifier = 1, scale = 1, radius = 0, height = 0;
  bool alive = true, dashing = false;
  // The fighter holds a dash target (it dashes to it whenever it next gets to act).
  bool has_dash_target = false;
  engine::Value combatant_id;

  // The middle of the drawn body: y_offset times visual_scale_modifier above the feet raised by
  // z.
  double body_y() const { return y - z - y_offset * visual_scale_modifier; }
};

// The fields of a body an effect reads. A fighter's are all read directly; a stand-in is read by
// name for the fields the effect asks for, the others keep their defaults above.
namespace body_field {
inline constexpr unsigned z = 1, y_offset = 2, visual_scale_modifier = 4, scale = 8, radius = 16,
                          height = 32, alive = 64, dashing = 128, combatant_id = 256,
                          dash_target = 512, all = 1023;
}

// The fighter's body as the effects read it; false when the target no longer exists.
bool effect_target_body(const engine::Value& target, EffectTargetBody& out,
                        unsigned fields = body_field::all);

// How the fighter draws its body this frame, for effects that draw it again (flashes,
// silhouettes).
struct EffectTargetDrawing {
  engine::Value sprite = -1;
  double subimage = 0, xdraw = 0, ydraw = 0, xscale_draw = 1, yscale_draw = 1, rotation = 0;
};

// False when the target no longer exists.
bool effect_target_drawing(const engine::Value& target, EffectTargetDrawing& out);

}  // namespace skirmada

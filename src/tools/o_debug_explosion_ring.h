#pragma once
// A debugging aid for battle code under development: debug_spawn_ringplosion marks a circle of
// the world (an explosion's reach, say) for half a second of game time with a faint disc and a
// strong outline in one colour; both fade out and the ring removes itself. The ring ages only on
// frames in which it is drawn, by the slow-motion clock, so it stands still while that clock does.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_debug_explosion_ring : public engine::Instance {
 public:
  engine::Value radius = 0;   // pixels
  engine::Value timer = 0.5;  // seconds of life left
  engine::Value col = 255;    // disc and outline colour

  void on_create() override;
  void on_draw() override;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_debug_explosion_ring_register();
// The registered object.
engine::Value o_debug_explosion_ring_object();

// Shows a ring of the radius and colour centred on (x, y).
void debug_spawn_ringplosion(const engine::Value& x, const engine::Value& y,
                             const engine::Value& radius, const engine::Value& col);

}  // namespace skirmada

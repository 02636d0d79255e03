#pragma once
// o_shadows: the ground of the battle room and the ranch, drawn furthest back (depth 100000):
// the act's terrain (a two-layer starfield in cosmic mode), the arena ring (battle room only,
// while the setting shows it), the decal cells, and one soft shadow under every fighter and
// every thrown or flying thing that casts one. The shadows go into one surface of the
// application surface's pixels, white with the shapes in its alpha, composited once at alpha
// 0.4 in the act's shadow colour (grey 50 in cosmic mode), so overlapping shadows are never
// darker than one.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_shadows : public engine::Instance {
 public:
  engine::Value shadow_surface = -1;
  engine::Value shadow_color = 0;
  engine::Value shadow_color_prior = 0;
  engine::Value terrain_sprite = -1;
  engine::Value cosmic_mode = false;
  engine::Value arena_scale = 1;

  // Depth from the depth table, the surface at the GUI's size, the act's colour and terrain,
  // the ring's scale ((ARENA_WIDTH + 600) / the ring sprite's width).
  void on_create() override;
  void on_draw() override;
  // Frees the surface.
  void on_room_end() override;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_shadows_register();
// The registered object; the engine's error before o_shadows_register has run.
engine::Value o_shadows_object();

}  // namespace skirmada

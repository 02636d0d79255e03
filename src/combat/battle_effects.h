#pragma once
// Battle visual effects that the fighter uses: the dash afterimage and the giblets of an
// explosion, both pooled. Their pictures and motion come with the battle effects; until then an
// afterimage shows its sprite for its lifetime and a giblet only lasts its short life.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// Live giblet effects.
inline engine::Value NUM_GIBLETS = 0;

// A dash afterimage: the sprite, frame, scales and angle it was given, for `lifetime` battle
// seconds; then back to the pool "dash_ghost".
class eff_dash_ghost : public engine::Instance {
 public:
  double lifetime = 0.15;
  void on_step() override;
};

// A giblet thrown from an explosion; back to the pool "giblets" when it has landed.
class eff_giblet : public engine::Instance {
 public:
  double lifetime = 1;
  double scale = 1;
  void on_step() override;
};

// Takes one giblet from the pool "giblets" (or makes one) at (x, y) with a varied scale and
// raises NUM_GIBLETS by 1.
void eff_spawn_giblet(const engine::Value& x, const engine::Value& y, const engine::Value& scale);

engine::Value eff_dash_ghost_register();
engine::Value eff_giblet_register();
engine::Value eff_dash_ghost_object();
engine::Value eff_giblet_object();

}  // namespace skirmada

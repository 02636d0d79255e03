#pragma once
// o_micromanage: the marker over a manager's chosen enemy, shared by every manager that chose
// it (their combatant ids in `managers`, each once, in joining order), pooled under "i_microm".
// Each End Step it follows the enemy to the top of its body and leaves when the enemy is gone,
// falls (turning green, frame 1, and starting the interns' completion flourish of each listed
// manager) or turns invulnerable (its managers then choose again), or when no manager is listed.
// It pops in over 0.25 s, bobs on the UI clock and, leaving, keeps its size for five sixths of
// 0.4 s and then shrinks to nothing; 0.4 s into the leave it returns to the pool.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_micromanage : public engine::Instance {
 public:
  engine::Value managers = -1;  // ds list of combatant ids, owned
  engine::Value target = engine::noone;
  double despawn_timer = 0;
  double spawn_timer = 0;
  double spawn_maxtime = 0.25;
  bool despawning = false;
  double despawn_maxtime = 0.4;
  bool success = false;
  engine::Value unset_target;     // method
  engine::Value emit_completion;  // method

  void on_create() override;
  void on_end_step() override;
  void on_draw() override;
  void on_clean_up() override;

  // Leaves; each listed manager, while the list is read, chooses a new target; then the list is
  // emptied.
  void do_unset_target();
  // Once per use: success, and for every intern display and listed manager, a completion entry
  // that is missing or older than 0.2 s is set to 0.
  void do_emit_completion();
  // The drawn scale this frame (after the pop-in timer has moved).
  double drawn_scale() const;
};

engine::Value o_micromanage_register();
engine::Value o_micromanage_object();

// The manager's marker for his micromanage_target: the first active marker on that enemy is
// joined (his combatant id added once, his micromanage_instance set to it); otherwise one is
// taken from the pool "i_microm" at the manager's position and set up afresh for him.
void micromanage_marker_attach(engine::Instance& manager);

}  // namespace skirmada

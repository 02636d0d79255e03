#pragma once
// The battle object: for now only what the drawing toolkit, the battle effects, the buffs, the
// camera and the music need of it. It takes its depth from the depth table, starts each battle
// with empty effect records, no giblets or block sprites, no slow-motion pulses, no kill shot and
// no pause, no buff marks, and creates the gameplay camera and then the shadow layer; every frame
// its begin step makes the effects, the combat event records (hits, heals, deflections,
// evasions, misses, blocks) and the applied buffs returned during the last frame available
// again and hands the game speed SPD to the particle master, and its end step runs the buff
// passes and refreshes the marked fighters; when the battle room ends
// it empties the taunt and healing records, brings the music back to full gain and removes every
// layer sprite (the bodies of knocked-out dudes), so that each battle ends with the layer-sprite
// tables empty; its clean-up empties every pool.
//
// Buffs: the battle starts with no refresh marks, an empty expiration queue and no temporary
// health reached; each begin step returns the applied buffs handed back in the last frame to
// their pool; each end step, whatever the state, processes the global buffs and the fighters'
// buffs, turns type marks into fighter marks and refreshes every marked fighter once; the room
// end drops every buff and the lists of living enemies (all of them and by type), whose
// fighters go with the room without their destroy event.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_gameplay : public engine::Instance {
 public:
  // Pending slow-motion pulses {duration, speed, timer}, appended by slomo_flash.
  engine::Value slomo_pulses;

  // Takes its depth from the depth table (99000).
  void on_create() override;
  void on_begin_step() override;
  void on_end_step() override;
  // Deletes every layer sprite and, with the last sprite of each layer, the layer.
  void on_room_end() override;
  void on_clean_up() override;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_gameplay_register();
// The registered object; the engine's error before o_gameplay_register has run.
engine::Value o_gameplay_object();

}  // namespace skirmada

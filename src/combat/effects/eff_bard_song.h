#pragma once
// The bard's song on the ground: the effect object of the "bard_song" buff, a child of the buff
// effects' parent, created at the fighter by the buff system (which then sets buff_id and
// instance_target). It stays at the fighter's feet and draws the song picture for the fighter's
// current song stacks there, additively, popping in over its first half second and then
// breathing (wider while flatter, one cycle every pi/2 s). Its clock runs on slow-motion time
// while the fighter is conscious; while the fighter is knocked out nothing is drawn and the clock
// stands still. It goes when the buff ends or the fighter does.

#include "engine/core/value.h"
#include "src/combat/o_buff_effect.h"

namespace skirmada {

class eff_bard_song : public o_buff_effect {
 public:
  engine::Value timer = 0;  // seconds shown while the fighter was conscious

  void on_create() override;
  void on_draw() override;
};

// The picture's drawn scales after `timer` seconds: the breathing, times the pop-in below 0.5 s.
struct BardSongScales {
  double x, y;
};
BardSongScales eff_bard_song_scales(double timer);

// Registers the object (after its parent) for the start-up registration table, and answers it.
engine::Value eff_bard_song_register();
// The registered object.
engine::Value eff_bard_song_object();

}  // namespace skirmada

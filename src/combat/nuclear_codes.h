#pragma once
// The nuclear codes game of the Nuclear Codes relic. The relic's tuning record keeps a secret
// code of 2 to 5 numbers (each 0 to 999, more numbers in later rounds); every attack of a dude
// guesses the number at the current slot, right with a tiny chance. The last right guess drops a
// nuke on the enemies (o_nuke_controller) and completes the achievement "nuclear_codes"; five
// seconds of the slowed battle clock later a new code starts. Nothing of it is saved.
// nuclear_codes_frame is the code's panel in the battle HUD's row of dynamic icons.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class NuclearCodeVariables : public engine::Struct {
 public:
  engine::Value num_digits = 3;
  engine::Value damage = 20000;  // of the nuke on each enemy
  engine::Value guessing_slot = 0;
  engine::Value attack_speed = 0.05;
  engine::Value success = false;
  engine::Value timer_for_reset = 0;  // slowed seconds since the code was completed
  engine::Value maxtime_for_reset = 5;
  engine::Value generated_code;   // num_digits whole numbers, 0 to 999
  engine::Value numbers_guessed;  // per slot: undefined, or the last number guessed there
  engine::Value chance_to_be_correct = 0.0004;
  engine::Value reset;   // method: a new code for this round
  engine::Value update;  // method: the countdown of a completed code

  NuclearCodeVariables();
  static const engine::StructType& type_info();

  // num_digits = clamp(floor(WEEK / 20), 2, 5); the slot, timer and success start again; the
  // same two arrays are emptied and refilled (a draw of irandom(999) per number, undefined
  // guesses).
  engine::Value do_reset(engine::Args);
  // While the code is complete, counts SLOMO_SECONDS; at maxtime_for_reset a new code starts.
  engine::Value do_update(engine::Args);
};

// The relic's record from the relic registry, or nullptr when the relic is not registered.
NuclearCodeVariables* nuclear_codes_variables();
// A new code on the relic's record; nothing without the relic.
void nuclear_codes_reset();
// One guess by the dude's fighter at the number of the current slot: none while a completed code
// is on show or before any code was drawn. A wrong guess is a draw of irandom(999) other than the
// answer. The right guess of the last number sets success, creates one o_nuke_controller whose
// dude_instance is the guesser, and sets the achievement "nuclear_codes" to 1.
void dude_guess_nuclear_code(const engine::Value& dude);

// With "r_nuclear_codes" owned: draws a new code, then gives the panel "nuclear_code" (the
// relic's icon and one slot "nuclear_slot_<i>" per number, each showing "---" in grey, the last
// wrong guess in red or the number found in green, read live from the record); otherwise
// undefined, with the code left alone.
engine::Value nuclear_codes_frame();
// The slot's colour and text as its frame's renderer shows them; the frame's properties hold
// slot and variables.
engine::Value nuclear_codes_slot_color(const engine::Value& frame);
engine::Value nuclear_codes_slot_text(const engine::Value& frame);

}  // namespace skirmada

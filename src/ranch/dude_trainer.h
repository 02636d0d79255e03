#pragma once
// The dude trainer: he turns Regular Zarav ("basic") into dudes of the classes whose flyers are
// posted. His run state (the dude types he offers this visit, the dudes in training per type),
// the refill of his offers after every won round, the tests that let his popups open, the test
// and the act of sending one Regular Dude to training, and his texts.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The dude types offered at the current visit, in draw order: at most 3, each once.
inline engine::Value DUDE_TRAINING_TYPES_AVAILABLE = engine::array_create(0);
// Dude type id -> the number of its dudes in training (at least 1; a type without any has no
// entry).
inline engine::Value ZUVOV_TRAINING = engine::struct_create();

// Registers the trainer's texts under the sort key "dude_whisperer".
void init_dude_trainer_loctext();
// Draws the offers for the round WEEK names: empties the list, then, when the roster holds a
// Regular Dude and the trainer visits this round, up to 3 distinct types of FLYERS_POSTED
// (which stays as it is), each picked at random from those left.
void dude_trainer_populate();
// The trainer visits this round and has offers.
bool dude_trainer_can_spawn();
// Opens "dude_trainer_ui".
void dude_trainer_spawn();
// Trained dudes return this round and some are in training.
bool returning_dude_trainer_can_spawn();
// Opens "dude_trainer_returning_zuvov_popup".
void dude_trainer_returning_zuvov_spawn();
// CASH covers the training price of the type (equal is enough), then: the roster holds a
// Regular Dude.
bool dude_training_requirements_met(const engine::Value& dude_type_id);
// Sends the Regular Dude longest on the roster (knocked out or not) to training as the type:
// its thrown sound, its ranch figure destroyed, the dude deleted, one more in ZUVOV_TRAINING,
// the roster order and stats refreshed, "dude_tally_change", "dude_training_update" and
// "dude_type_rearrange" emitted, the run map's "dude_trainer_summary" flashed. Takes no cash.
// Without a Regular Dude it echoes "NO ZUVOV TO SEND!" and changes nothing.
void dude_send_for_training(const engine::Value& dude_type_id);
// The type's entry of ZUVOV_TRAINING, 0 when it has none.
double get_num_zuvov_training_of_type(const engine::Value& dude_type_id);

// The run map's summary of the dudes in training, undefined when none is: the header "Zarav in
// Training", then a row per type of FLYERS_POSTED with dudes in training (its icon, the count
// and the name for that count in the type's colour), every size times the scale (1 when
// undefined).
engine::Value dude_trainer_summary_tooltip_frame(const engine::Value& scale = engine::undefined);

}  // namespace skirmada

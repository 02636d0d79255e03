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
// Opens the offer popup "dude_trainer_ui" when he can come: his explanation and the dismiss row
// on the left; the number of Regular Zarav and one training offer cell per offered type on the
// right.
void dude_trainer_spawn();
engine::Value trainer_left_cells();
engine::Value trainer_description_frame();
engine::Value trainer_dude_counter_frame();
engine::Value trainer_right_cells();
engine::Value dude_trainer_dismiss_frame();
// One offer: the type's icon, collectible badge, name and count in training, the price of one
// training and TRAIN!, which pays ("dude_whisperer_spending") and sends one Regular Dude.
engine::Value dude_trainer_dude_training_cell(const engine::Value& dude_type_id);
// Trained dudes return this round and some are in training.
bool returning_dude_trainer_can_spawn();
// Opens "dude_trainer_returning_zuvov_popup" when trained dudes return: a cell per posted type
// with dudes in training (its name, a bobbing figure with the count, its claim button). The
// popup has no dismiss button; the last claim closes it.
void dude_trainer_returning_zuvov_spawn();
engine::Value dude_trainer_returning_dude_cells();
engine::Value dude_trainer_returning_dude_cell(const engine::Value& dude_type_id,
                                               const engine::Value& label_variant = 0);
// The claim button of a returning type, labelled "NICE!", "DUDE!" (1) or "SWEET!" (2): one press
// turns every dude of the type in training into a roster dude of the type, with the recruit
// sound and events and "on_whisperer_training_finish" {number, frame}, and saves the run; the
// claim that empties the training closes the popup.
engine::Value button_claim_trained_dude(const engine::Value& dude_type_id,
                                        const engine::Value& label_variant = 0);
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

#pragma once
// The "POST FLYER" button under a flyer card: a press posts that card's dude type (once) and
// moves the victory reward chain on, which closes the flyer chooser.

#include "engine/core/value.h"

namespace skirmada {

// The button definition: "Select Flyer Button Container", as wide as a flyer card, with a
// filigree strip and the "Flyer Button" whose button format carries the dude type in its
// variables. Colours follow DARK_UI_MODE when the definition is built.
engine::Value button_select_flyer(const engine::Value& dude_type_id);

// The post action, given the button frame: plays "sfx_ui_flyer_post", appends the frame's
// dude type to FLYERS_POSTED unless it is there, closes the popup tooltips and advances the
// victory chain.
engine::Value button_select_flyer_post(const engine::Value& button_frame);

}  // namespace skirmada

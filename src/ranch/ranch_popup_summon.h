#pragma once
// The square portrait button at the top left of the ranch's right area that calls back a
// visitor the player has dismissed.

#include "engine/core/value.h"

namespace skirmada {

// The button's definition "button_ranch_popup_summon", or undefined outside the ranch room,
// while RANCH_POPUP_SHOWING is true, or when no visitor can come.
engine::Value button_ranch_popup_summon();
// The current round's visitor portrait: the first of merchant, business dude, smuggler, dude
// trainer, scavenger and food dude that the round schedules, else the default visitor's.
engine::Value ranch_popup_get_icon();

}  // namespace skirmada

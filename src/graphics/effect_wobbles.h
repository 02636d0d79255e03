#pragma once
// Small per-frame animations that effect objects keep in their own instance variables: random
// blinks, a decaying white flash, a decaying random jitter and a squash-and-stretch that springs
// back. All run on the slowed battle clock unless told to use real frame time.

#include "engine/core/value.h"

namespace skirmada {

// Advances a blink state (0 idle; rising to 1 during a blink) by the frame's seconds (real ones
// when real_time) times the speed: an idle state starts a blink with that chance. Answers the
// new state for the caller to keep.
double blink(double state, bool real_time = false, double speed = 1);
// True during the first fifth of a blink (state above 0, at most 0.2).
bool isblinking(double state);

// While the calling instance's `flash` is above 0: sets the flash shader with its strength
// through the instance's `flashpass` handle and lets it fade by 3 a second. The caller draws,
// then resets the shader.
void flash_show();

// The calling instance's `shake` amplitude: set to 0; a random offset within it (0 when it is 0
// or less); and its decay by the amount a second (15), never below 0.
void shake_init();
double shake_get();
void shake_update(double decay = 15);

// The calling instance's squash-and-stretch: `squish_amt` 0 and both scales 1; and each frame's
// scales (1 - amount across, 1 + amount up) from the amount, which then eases back to 0 by
// rate x speed (SPD when left out), a fixed fraction a call, or a fraction a sixtieth of a
// second of the UI clock when real_time.
void init_squish();
void squish_update(double rate = 0.2);
void squish_update(double rate, double speed, bool real_time = false);

}  // namespace skirmada

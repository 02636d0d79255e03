#pragma once
// The game's general interface texts, registered at start-up section by section, then the
// features' own texts.

namespace skirmada {

// Registers the general table's rows in their order, each under its section with its note; then
// the texts of the promoter, food dude, smuggler, dude trainer, flyers, Revive Report, run map,
// merchant, relic stash, new-run popup, scavenger, trinket manager and unlocks, in that order
// (the flyer and Revive Report texts in the dude trainer's section "dude_whisperer"), and the
// texts outside the table. The section "unlocks" stays current afterwards.
void init_skd_loctext();

}  // namespace skirmada

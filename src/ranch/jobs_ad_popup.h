#pragma once
// The small popup of the dudes that Jobs Ad brought along with a claim of trained dudes: the
// relic's icon between two filigree rules, then a row per gained dude type in roster order (the
// type's icon and "+n"). It springs in, rises 50 GUI units a second, shrinks away at 1.4 s and is
// gone at 1.5 s; it offers no choice. Several can show at once, each tagged "jobs_ad_popup".

#include "engine/core/value.h"

namespace skirmada {

// Creates one popup whose bottom-centre lies at the GUI point (x, y) for the tally (dude type id
// -> number of dudes gained); nothing when the tally counts no dude of a type on the roster.
void jobs_ad_popup_show(const engine::Value& x, const engine::Value& y,
                        const engine::Value& gained);

}  // namespace skirmada

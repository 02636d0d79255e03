#pragma once
// The game's general interface texts, registered at start-up in sections.
//
// The table holds for now the sections that the code built so far shows: the duration formats
// (section "time_display"), the new-run confirmation dialog ("confirmation") and its buttons
// ("buttons"), and the ranch sidebar's stat-boost lines (section "ranch"); the section "ranch"
// stays current afterwards.

namespace skirmada {

void init_skd_loctext();

}  // namespace skirmada

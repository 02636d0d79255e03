#pragma once
// The class relic sets of the four warrior classes whose types the warrior family registers
// itself. init_warrior_relics (relic_sets.h) calls them among the family's seven class sets,
// before it defines the family's own eight relics.

namespace skirmada {

// Tower Shield, Unit Tattoo, Ab Roller, Shield Spikes, Leather Bracer, Aspis and Dory, with the
// Tower Shield's roster line. The block code, the spawn placement and the spartan's set-up read
// several of them by id.
void init_spartan_relics();
void init_samurai_relics();
void init_general_relics();
// Grog, Loki's Arm, Runic Tattoo, Odin Statue, Warhorn, Wolfskin Cloak and Valkyrie Amulet. The
// berserk buff's refresh reads Grog, Loki's Arm and the Wolfskin Cloak by id.
void init_viking_relics();

}  // namespace skirmada

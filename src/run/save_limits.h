#pragma once
// The largest counts the game itself writes into its saves. Loaders refuse a file that holds more
// (a hand-edited or damaged one): a count read from a save decides how many records the game
// then makes, and nothing else bounds it.

namespace skirmada {

// The round of a run. The endless rounds have no last one; rounds are written with four digits
// where the game shows them in order (the best runs' sort key), and a run of 9,999 rounds is
// some hundred hours of battles.
inline constexpr double SAVE_ROUND_MAX = 9999;
// Enemies of one matchup, all types together. The largest the game generates is 4,247 (the
// boss fights of the endless rounds, 1,593 of one type); a regular offer holds at most 1,000 of
// a type, the sandbox sets at most 1,000 of each.
inline constexpr double SAVE_MATCHUP_ENEMIES_MAX = 10000;
// The promoter's matchup is for this many rounds past the current one.
inline constexpr double SAVE_PROMOTER_ROUNDS_AHEAD = 9;
// The offers of one round: the plain offer and the challenge offer.
inline constexpr double SAVE_MATCHUPS_MAX = 2;
// Dudes of one type that a roster holds at most (the sandbox's largest count); the whole roster
// holds at most this many of each registered dude type.
inline constexpr double SAVE_DUDES_PER_TYPE_MAX = 100;

// The game's dude types (the regular dude, 42 classes, two summons) and relics. A save from a
// build with more content than this one names things this one does not know; the loaders skip
// those, so the bounds below take the larger of these and the registered counts.
inline constexpr double SAVE_DESIGN_DUDE_TYPES = 45;
inline constexpr double SAVE_DESIGN_RELICS = 374;

// The entries of a roster's type line (each dude type once).
double save_roster_types_max();
// Dudes of a roster, dudes in training included: SAVE_DUDES_PER_TYPE_MAX of each dude type.
double save_dudes_max();
// Relics a run owns.
double save_relics_max();

}  // namespace skirmada

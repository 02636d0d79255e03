#pragma once
// The daily challenge's roster: five dude types drawn from the local date, the same for every
// player on the same calendar day. It is never stored: every reader draws it again.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

inline constexpr double DAILY_CHALLENGE_ROSTER_SIZE = 5;
inline constexpr double DAILY_CHALLENGE_FIRST_INDEX = 500;
inline constexpr double DAILY_CHALLENGE_INDEX_STEP = 10;

// The seed text of the day: the day number of today's local date at 00:00 (days since
// 30 December 1899) as text, "45658" on 1 January 2025 in every zone. Leaves the date time zone
// local.
std::string daily_challenge_seed_text();
// A new array of the day's five dude type ids in drawing order, from the registered types less
// the regular dude, the hidden and temporary ones and, outside developer mode, the developer
// ones. Leaves the date time zone local and re-seeds the engine's generator from the clock. With
// fewer than five candidates it draws them all and logs it.
engine::Value daily_challenge_get_roster();
// The row of the day's types' icons, as the new-run modal shows it.
engine::Value _daily_challenge_dude_types_frame();

}  // namespace skirmada

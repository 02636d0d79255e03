#pragma once
// The toddler style switch: the enemy type "toddler" shows as toddlers or as teddy bears. Only
// its names, body sprite and icon change; its id, stats, sounds and smear stay the toddler's.

namespace skirmada {

// Points the "toddler" type's four name keys ("enemy_toddler_name" or "enemy_teddybear_name",
// and their "_plural", "_few" and "_many" keys), its body sprite and its icon at the toddler
// look when TODDLER_STYLE is 1 (within the engine's tolerance), else at the teddy bears' (a
// value that is not a number included). Enemy records made before keep the look they copied.
// Nothing when the type is not registered.
void toddler_style_refresh();

}  // namespace skirmada

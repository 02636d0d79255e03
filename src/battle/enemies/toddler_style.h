#pragma once
// The toddler style switch: the enemy type "toddler" shows as toddlers or as teddy bears.

namespace skirmada {

// Points the "toddler" type's four name keys ("enemy_toddler_name" or "enemy_teddybear_name",
// and their "_plural", "_few" and "_many" keys), its sprite and its icon at the toddler style
// when TODDLER_STYLE is 1, else at the teddy bears. Nothing when the type is not registered.
void toddler_style_refresh();

}  // namespace skirmada

#pragma once
// The names of the stand-in pictures that the icons looked up by name pass as their fallbacks,
// registered with the other sprites (src/assets/sprites.h). Each is its thing's initials on a
// muted disc, so that it reads as the thing without passing for its icon:
//   "sp_relic_fallback_" + a relic's icon name after "sp_relic_", for the relics that look
//     their icon up by name (not those whose icon is referenced directly, nor the few that pass
//     another sprite);
//   "sp_stat_fallback_" + the name a stat's row gives (the stats of one group share it);
//   "sp_trait_fallback_" + the name of the icon a trait's definition names, after "sp_trait_" or
//     "sp_" (the definitions that name one icon share its stand-in);
//   "sp_tr_fallback_" + a trinket's picture name (the Rizz's is the Team Jersey's);
//   "sp_food_fallback_" + a food's icon name.

#include <string>
#include <string_view>

namespace skirmada {

std::string assets_relic_fallback_name(std::string_view relic_id);
std::string assets_stat_fallback_name(std::string_view name);
std::string assets_trait_fallback_name(std::string_view icon_name);
std::string assets_trinket_fallback_name(std::string_view picture);
std::string assets_food_fallback_name(std::string_view name);

}  // namespace skirmada

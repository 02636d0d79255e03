#pragma once
// The eight promoter relics, registered as data (promoter flag set, no effects) where the game
// does not define them yet: the only prizes of the Promoter's underground match.

#include "engine/core/struct.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_info.h"

namespace skirmada::testing {

inline const char* const kPromoterRelics[] = {
    "r_golden_glove", "r_ice_bath",          "r_butterfly_stinger", "r_mouthguard",
    "r_focus_mitts",  "r_championship_belt", "r_heating_pad",       "r_grappling_dummy"};

inline void promoter_relics_register() {
  for (const char* id : kPromoterRelics) {
    if (relic_get(id).is_struct_value()) continue;
    engine::struct_new<RelicInfo>(engine::Value(id), engine::Value(id),
                                  engine::Value("A prize of the underground match."),
                                  engine::struct_create({{"promoter", true}}));
  }
}

}  // namespace skirmada::testing

#pragma once
// The main menu's invitation to follow the studio on Steam: a panel "follow_beg" with a line of
// text and the buttons "Nah." and "FOLLOW", offered on Steam platforms once an hour has been
// played and never again after either answer (FOLLOW_BEG_DISMISSED, kept in the global
// progress).

#include "engine/core/value.h"

namespace skirmada {

// Minutes of play after which the panel is offered.
inline engine::Value FOLLOW_BEG_PLAYTIME_MINUTES = 60;
// The studio's developer page in the Steam store, opened in the overlay's browser.
inline engine::Value FOLLOW_BEG_STORE_PAGE = "https://store.steampowered.com/developer/skirmada";

// Undefined unless on Steam, not yet answered and at least FOLLOW_BEG_PLAYTIME_MINUTES played;
// otherwise the panel's definition, built with the palette, sizes and texts of this moment.
engine::Value mainmenu_follow_beg();

}  // namespace skirmada

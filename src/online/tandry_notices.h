#pragma once
// The service's notices on its screens.

#include <string>

namespace skirmada {

// The bottom notice: what powers the game's online features, the terms that signing in agrees
// to, and where to unlink an account; three lines joined by "\n", none at the end.
std::string tandry_menu_get_bottom_text();

}  // namespace skirmada

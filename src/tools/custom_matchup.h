#pragma once
// The custom battles of the sandbox editor.

#include "engine/core/value.h"

namespace skirmada {

// True in a custom battle of the sandbox editor.
inline engine::Value CUSTOM_MATCHUP_MODE = false;
// The editor's battle as read from "DevTools/custom_matchup.json"; undefined until read.
inline engine::Value CUSTOM_MATCHUP;

// The custom battle file.
inline constexpr const char* CUSTOM_MATCHUP_FILENAME = "DevTools/custom_matchup.json";

// Reads "DevTools/custom_matchup.json" (or its backup) into CUSTOM_MATCHUP through the checked
// loader of the save files: a file that is damaged, or whose members are not of their kinds or
// hold more than any battle the editor composes, is refused (logged and set aside) and
// CUSTOM_MATCHUP stays as it was.
void custom_matchup_load();
// Copies the battle being fought to the clipboard as a custom battle, in the members of the
// custom battle file (tier, cash, consumables owned, arena modifiers, relic and roster order,
// trinkets by dude type, the meals, the dudes and enemies by type, the round's boss fight), and
// says so in a toast.
void current_round_to_custom_matchup_clipboard();

}  // namespace skirmada

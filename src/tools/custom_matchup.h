#pragma once
// The custom battles of the sandbox editor.

#include "engine/core/value.h"

namespace skirmada {

// True in a custom battle of the sandbox editor.
inline engine::Value CUSTOM_MATCHUP_MODE = false;
// The editor's battle as read from "DevTools/custom_matchup.json"; undefined until read.
inline engine::Value CUSTOM_MATCHUP;

// Reads and parses "DevTools/custom_matchup.json" into CUSTOM_MATCHUP when the file exists (a
// file that does not parse gives an empty record).
void custom_matchup_load();

}  // namespace skirmada

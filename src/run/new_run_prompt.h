#pragma once
// The last step into a new run: starts it at once when nothing is at stake (round 1, or the loss
// screen in the battle room), and otherwise asks before abandoning the run in progress. In the
// main menu, a run with collectible changes first shows them, the choice waiting in NEW_RUN_INFO.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class NewRunInfo : public engine::Struct {
 public:
  engine::Value game_mode;  // "classic", "daily_challenge", "rematch" or "custom"
  engine::Value tier;       // 1 to 3

  NewRunInfo() : Struct(type_info()) {}
  NewRunInfo(const engine::Value& game_mode, const engine::Value& tier);
  static const engine::StructType& type_info();
};

// Starts the run of the mode and tier through new_run_start, or opens the "BEGIN ANEW?" dialog:
// "Nevermind!" (also the back input) closes it; "Scrap it! New run!" starts the run, or in the
// main menu with collectible changes covers the menu, sets NEW_RUN_INFO and opens the run-end
// collectibles screen.
void new_run_prompt(const engine::Value& game_mode, const engine::Value& tier_number);

}  // namespace skirmada

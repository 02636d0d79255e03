#pragma once
// The victory screen "victory_ui", the reward chain's first step: the "VICTORY!" header, the
// round, what the fight paid, the enemy outcome, the victory cash bonuses, the claim button and
// the fight's scoreboard, in one centred panel that pops in and follows the GUI centre. The loss
// screen is laid out the same way and builds its panel from the same pieces.

#include "engine/core/value.h"

namespace skirmada {

// Builds and registers the victory screen with the payout figure to show. The "Payout" box is
// there only with a current matchup outside the underground match.
void victory_ui_screen_spawn(const engine::Value& payout);
// "Choose Reward Button": "Claim Reward!", moving the reward chain on.
engine::Value button_victory_choose_reward();

// The round-end panel's root under its id, centred on the GUI and re-centred on every
// "resolution_change", popping in (elastic, 0.65 to 1 in 0.6 s) while popup animations are on:
// a column (gap 20) of the cells with padding 40 on the panel fill and the gold border.
engine::Value round_end_panel(const engine::Value& id, const engine::Value& cells);
// "Header Container" 1800 wide with the gold filigree behind the "Header" text plate.
engine::Value round_end_header(const engine::Value& text);
// A box of the panel's upper part (VICTORY_UI_TOP_SECTION_WIDTH wide) with its centred text.
engine::Value round_end_text_box(const engine::Value& text);
// The row of the two columns under the header.
engine::Value round_end_opponents_row(const engine::Value& left, const engine::Value& right);
// A column of the row (gap 20).
engine::Value round_end_column(const engine::Value& cells);
// The panel's colours, dark or normal as DARK_UI_MODE stands.
engine::Value round_end_fill();
engine::Value round_end_box_fill();
// Whether the UI framework is up to register a screen (a headless check of the rules has none).
bool round_end_screens_can_build();

}  // namespace skirmada

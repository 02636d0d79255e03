#pragma once
// The Promoter Dude: on his rounds he offers a paid underground match; a win lets the player
// pick one promoter relic of up to three, and win or lose the roster's knock-out state goes back
// to what it was before the match, within the same round. His run state, the entry fee, the
// bookkeeping around the match, his popups and his texts.
//
// PROMOTER_STATE: 0 no result this visit (or reset), 1 won (the prizes wait in
// PROMOTER_RELICS), 2 lost (the loss popup is due), 3 the visit is over.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// True from the buy-in until the match's round finish: the battle is the underground match.
inline engine::Value PROMOTER_FIGHTING = false;
inline engine::Value PROMOTER_MATCHUP;  // the underground match's Matchup, or undefined
inline engine::Value PROMOTER_STATE = 0;
// Combatant id -> knock-out rounds of every non-temporary roster dude before the match.
inline engine::Value PROMOTER_PRIOR_DUDE_STATES = engine::struct_create();
// The prize relics drawn after a won match: at most three, each once, in draw order.
inline engine::Value PROMOTER_RELICS = engine::array_create(0);

// Registers the Promoter's texts under the sort key "promoter_dude".
void init_promoter_loctext();
// The entry fee: 40 % of the current price of the relic "bonfire", rounded up.
double promoter_get_cost();
// Replaces PROMOTER_PRIOR_DUDE_STATES with the knock-out rounds of every non-temporary dude of
// DUDE_IDS, in roster order.
void promoter_dude_states_store();
// Puts the stored knock-out rounds back, each such dude at no hit points when it is then knocked
// out and at full hit points otherwise, and empties the record. A stored id that names no roster
// dude (a damaged or edited save) is echoed and skipped. Dudes not in the record keep what the
// match left them.
void promoter_restore_zuvov();
// Ends an underground match: RANCH_POPUP_SHOWING true, the state 1 (won) or 2, the prizes
// emptied and, when won, up to three distinct promoter relics drawn from those that may be
// offered for free; not fighting, no matchup; the roster restored, the run saved, then the ranch
// room. WEEK stays and no round rewards are given.
void promoter_round_finish(const engine::Value& won = false);
// The defaults again: the states record (only when it holds entries), not fighting, no matchup,
// state 0, no prizes.
void promoter_reset();

// The ranch's opener: nothing once the visit is over (state 3); the return form after the match
// (states 1 and 2); otherwise the offer "promoter_ui", building the match (a challenge of
// WEEK + 9 without rerolls, for the promoter) when there is none: his portrait, words and
// dismiss row on the left, the match's opponents and the buy-in on the right.
void promoter_spawn();
// The offer's left panel: the Promoter's pitch and his dismiss row.
engine::Value promoter_left_cells();
engine::Value promoter_description_frame();
// The offer's right panel: "Tonight's matchup is against...", the opponents, the buy-in question
// and the buy-in row.
engine::Value promoter_right_cells();
// The opponents of PROMOTER_MATCHUP: a cell per enemy type (its icon, count and name for that
// count), fewest first.
engine::Value promoter_matchup_frame();
// "Dismiss Button": the visitors' dismiss row for "promoter_ui" with his dismiss sound. A press
// sets RANCH_POPUP_SHOWING false, plays the sound, closes the popup, saves the run and emits
// "ranch_popup_dismiss"; the promoter's state is left as it is.
engine::Value promoter_dismiss_frame();
// "Promoter Accept Button": a filigree strip behind "BET!" and the "Cost" row, both priced once
// at building. BET! is usable while CASH covers that price; a press closes "promoter_ui", pays
// the price ("promoter_spending"), sets PROMOTER_FIGHTING, stores the roster's states and
// begins PROMOTER_MATCHUP. The row shows the price, or the shop's done mark while the
// smuggler's paid relics wait to be chosen.
engine::Value promoter_button_accept();
// After the match, back at the ranch: no matchup, not fighting, then the prize popup (state 1)
// or the loss popup (state 2).
void promoter_spawn_return();
// The prize popup "promoter_reward_ui" over the ranch's main area: the Promoter's portrait on
// its top edge, "YA DID GOOD, PIG. Pick your prize!", a card per relic of PROMOTER_RELICS and a
// CHOOSE button under each. Changes no promoter state and saves nothing.
void promoter_reward_spawn();
// "Select Relic Button Container", width wide: a filigree strip behind CHOOSE, usable while
// prizes wait. The choice plays the pick sound, acquires the relic, empties the prizes in place,
// ends the visit (state 3, not fighting, no matchup), emits "relic_purchase", saves the run,
// then shrinks the popup 0.2 seconds later and destroys it at 0.29 seconds. A choice that finds
// the prizes already taken gives nothing.
engine::Value button_promoter_choose_relic(const engine::Value& relic_id,
                                           const engine::Value& width);
// Ends the visit (state 3, no matchup, no prizes) and saves, then opens the loss popup
// "promoter_dude_failure_ui": "WOW. ROUGH.", the Promoter's consolation and MEH I SAY!.
void promoter_loss_spawn();
// "Promoter Dude Loss Dismiss Button": a filigree strip behind the button that only closes the
// loss popup, ignoring presses for its first 0.4 seconds.
engine::Value promoter_dude_loss_dismiss_frame();

}  // namespace skirmada

#pragma once
// The Xbox controller's request for the main user's account, as far as this build has the Xbox:
// the identity-checking state and the choice of the main pad. No console account picker exists
// here; a request that gets that far counts the picker's opening.

#include "engine/core/value.h"

namespace skirmada {

// True from a request until its answer; no picker answers in this build.
inline engine::Value XBOX_CHECKING_IDENTITY = false;
// How many times the account picker was opened.
inline engine::Value XBOX_ACCOUNT_PICKER_OPENED = 0;

// While a request runs only logs "Game is checking identity currently."; otherwise enters the
// identity-checking state, logging the reason, makes sure the main pad (player 0's slot) is
// connected (else takes another connected pad, or gives up with a logged reason when there is
// none) and opens the account picker for it.
void xbox_request_user_account(const engine::Value& reason = "");
// True while a request for the main user's account waits for its answer.
bool xbox_is_checking_identity();

}  // namespace skirmada

#pragma once
// The online-service user records as far as the game asks before accounts exist: nobody holds
// credentials, so every player is a guest.

namespace skirmada {

// True when the user records hold credentials for TANDRY_CURRENT_USER; never yet.
inline bool tandry_is_logged_in() { return false; }

}  // namespace skirmada

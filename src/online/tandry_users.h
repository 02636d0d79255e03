#pragma once
// The service users with credentials on this device, the user the client is set to switch to,
// the sign-in methods each platform offers and the word lists of random guest names.
// Credentials live in memory only here: nothing of a user record is written to disk.

#include "engine/core/value.h"
#include "src/online/tandry_user_key.h"

namespace skirmada {

// User id -> user record {token, usertype, ...}.
inline engine::Value TANDRY_USERS;
// The user id the next user transition loads; "" for the guest profile.
inline engine::Value TANDRY_TARGET_USER = "";
// Permission level name -> level.
inline engine::Value TANDRY_USER_LEVELS;
// OS type text -> configuration ("all" for every one) -> ds list of sign-in method numbers.
inline engine::Value TANDRY_LOGIN_METHODS;
// Word lists of random guest display names: {adjectives, nouns}.
inline engine::Value TANDRY_RANDOM_ALIAS_WORDS;

void tandry_users_init();
void tandry_users_clear();
// False for the empty id; otherwise whether TANDRY_USERS holds a record under the id.
bool tandry_user_has_credentials(const engine::Value& user_id);
// "userId" gives the id; a field of a user with credentials gives that field; otherwise 0 for
// "emcount", a new empty array for "telegrams" and "" for any other field.
engine::Value tandry_user_get_info(const engine::Value& user_id, engine::StrArg field);
// Whether the current user has credentials.
bool tandry_is_logged_in();
// A new array of the ids of every user with credentials.
engine::Value tandry_get_logged_in_userids();
// Stores the methods, in order, under TANDRY_LOGIN_METHODS[os type][configuration]; raises the
// engine's error "Need at least one login method per platform." without a method.
void tandry_set_login_methods(const engine::Value& os_type, const engine::Value& configuration,
                              engine::Args methods);
template <class... A>
void tandry_set_login_methods(const engine::Value& os_type, const engine::Value& configuration,
                              const A&... methods) {
  const engine::Value values[] = {engine::Value(methods)..., engine::Value()};
  tandry_set_login_methods(os_type, configuration, engine::Args(values, sizeof...(methods)));
}
void tandry_init_random_aliases();

}  // namespace skirmada

#pragma once
// The service accounts that have signed in on this device, by user id, with their credentials
// and cached facts; the current and target user ("" the guest); the staff permission levels,
// granted only while a record's integrity hash still matches its user id and type; and the
// table of staff members that developer tools recognise.

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/online/tandry_user_key.h"

namespace skirmada {

// User id -> user record {token, usertype, alias, userId, qlidx, siwa, hash, emcount, telegrams}.
inline engine::Value TANDRY_USERS;
// The user id the next user transition makes current; "" for the guest.
inline engine::Value TANDRY_TARGET_USER = "";
// User type -> permission level: staff 3, admin 4, super 5.
inline engine::Value TANDRY_USER_LEVELS;

// One staff member of the table: service user id and colour; the constructor enters the colour
// into DEV_COLORS under the id.
class QloryDev : public engine::Struct {
 public:
  engine::Value id = "";
  engine::Value color = 0xFFFFFF;
  QloryDev();
  QloryDev(const engine::Value& user_id, const engine::Value& colour = 0xFFFFFF);
  static const engine::StructType& type_info();
};
// Staff user id -> colour.
inline engine::Value DEV_COLORS;
// Eight QloryDev records under neutral keys ("member_1" ... "member_8"), from the configuration.
inline engine::Value DEVS;
// Builds DEV_COLORS and DEVS.
void tandry_devs_init();

void tandry_users_init();
void tandry_users_clear();
bool tandry_is_logged_in();
bool tandry_has_users();
engine::Value tandry_get_logged_in_userids();
// False for the empty id; otherwise whether TANDRY_USERS holds a record under the id.
bool tandry_user_has_credentials(const engine::Value& user_id);
// "userId" gives the id asked for; a field of a recorded user gives that field; otherwise -1
// for "emcount", a new empty array for "telegrams" and "" for any other key.
engine::Value tandry_user_get_info(const engine::Value& user_id, engine::StrArg key);
// Sets the field, creating the record first. Does not save.
void tandry_user_set_info(const engine::Value& user_id, engine::StrArg key,
                          const engine::Value& value);
// Records a fresh sign-in and saves the master file at once; false (nothing recorded) for "".
bool tandry_user_record_credentials(const engine::Value& user_id, const engine::Value& token,
                                    const engine::Value& usertype, const engine::Value& alias,
                                    const engine::Value& qlidx);
// True when a record existed and was removed. Does not save.
bool tandry_user_delete(const engine::Value& user_id);
// Forgets every account (the current user id stays) and saves the master file; false when
// there was nothing to forget.
bool tandry_nuke_all_credentials();
engine::Value tandry_user_get_qlidx(const engine::Value& user_id = engine::undefined);
bool tandry_user_is_subscribed_to_telegram(const engine::Value& user_id,
                                           const engine::Value& telegram);
// tandry_make_hash(user id, user type, credential salt).
std::string tandry_generate_credential_hash(const engine::Value& user_id,
                                            const engine::Value& usertype);
// True when the current user has no user type, or its stored hash matches.
bool tandry_user_validate_hash();
bool tandry_user_has_permissions(engine::StrArg level);
bool tandry_user_is_staff();
bool tandry_user_is_admin();
bool tandry_user_is_super();
void tandry_set_current_user(const engine::Value& user_id);
void tandry_set_target_user(const engine::Value& user_id);

// The sign-in menu's login method to start by itself after the next user transition: -1 none.
void tandry_clear_auto_login_method();
bool tandry_is_auto_logging_in();
// Only consoles accept one: method 4 on the Switch, 7 on the Xbox systems. An accepted method
// also stops the next sign-in from starting with the platform account pick.
bool tandry_set_auto_login_method(const engine::Value& method);
// The platform sign-outs; then, for an account with a record: "/api/auth/logout" with its
// credentials (the answer is not awaited), with the notice (true by default) the toast
// "logout_success" naming the current user's display name, the record deleted, the guest as the
// target user, TANDRY_RECENTLY_LOGGED_OUT set and the master file saved; an open user manager or
// account deletion screen gives way to the user transition.
void tandry_logout(const engine::Value& user_id,
                   const engine::Value& show_message = engine::undefined);
// Ends a user transition: into the game (an unqualified platform user, offline, or a signed-in
// or swapping user whose credentials hold) or to the sign-in room (after a logout or with a
// pending automatic sign-in, or for anyone else while sign-in is offered, true by default);
// clears what a logout, an unqualified user or a missing connection left behind.
void tandry_finish_user_transition(const engine::Value& offer_sign_in = true);
// Whether the platform's signed-in user may use online features: on the Switch the system's
// answer, on Xbox whether every privilege to check was last answered as held (one not answered
// yet is not held), everywhere else always. With the flag (false by default) the platform is
// first asked to show its own notice.
bool platform_user_is_qualified_for_tandry(const engine::Value& show_native_warning = false);
// The Switch's own notice, or on Xbox the privilege checks with the system's resolution dialog;
// nothing elsewhere.
void platform_show_unqualified_user_warning_native_ui();
// Asks the Xbox layer for each privilege of XBOX_PRIVILEGES_TO_CHECK for the main account, with
// or without the system's resolution prompt.
void xbox_check_listed_privileges(bool prompt);
// Why the platform user may not use online features, for the system type (undefined: the one
// the game runs on): the parental-controls text on the consoles, otherwise "unqualified_user"
// naming the account type (Apple ID on iOS, Google Account on Android, "account" elsewhere).
std::string tandry_get_unqualifed_account_message(const engine::Value& os = engine::undefined);
// Signs the current user out (with the notice) and shows a pending unqualified-user warning
// once: the system's notice on Xbox, the service's confirmation dialog elsewhere.
void platform_handle_unqualified_user();
// True when the current user's last reported number of e-mail addresses is above 0.
bool tandry_user_has_email_address();
// True for a signed-in user without an e-mail address on record (counted in debug mode as met)
// while the service text "email_secure_user_page" is translated in the current language and no
// address was added since launch.
bool tandry_user_needs_email_address();
// Asks the service how many e-mail addresses the signed-in user has ("emcount" in that user's
// record when the answer arrives): the request id, or -1 (logged) when offline, not signed in,
// already counted at least one, or (unless forced) within 20 minutes of the last ask.
double tandry_user_send_email_counter(const engine::Value& force = false);
// The count request's answer for the user it was asked for: a 200 JSON answer's "data" becomes
// that user's "emcount" (the master file saved when it changed); false for any other answer. A
// user signed out (or forgotten) while the request was out has no record any more: nothing is
// written and nothing saved, so the answer brings no account back.
bool tandry_user_email_counter_answer(const engine::Value& request_id, const engine::Value& status,
                                      const engine::Value& user_id);
// Whether an address may be sent to the service: it holds an "@" and a ".", and names none of
// the refused providers (a case-sensitive search of the whole address). With the flag, a refusal
// shows its reason as an error message.
bool tandry_email_is_allowed(const engine::Value& address,
                             const engine::Value& show_message = false);
// The two refused providers' mail domains, a new array on each call, in test order.
engine::Value tandry_email_refused_domains();

}  // namespace skirmada

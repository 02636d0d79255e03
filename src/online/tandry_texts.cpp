/*
 * Registers the service's English texts with their translator notes in the game's text table, and
 * reads them back by short key. tandry_init_text walks the constant tables group by group:
 * register_group sets the group's sort key, builds each wording, looks up its note and passes both
 * to tandry_text_setup. Registration, reading and the translation check build their key through
 * the same helper, so they agree on the stored name. The sort key is state of the text table and
 * applies to what is registered after it, which is why it is set before each group and cleared at
 * the end.
 */
#include "src/online/tandry_texts.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/strings.h"
#include "engine/io/environment.h"
#include "src/text/languages.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

namespace {

// A text, or a text around one of the maker's web pages: text, a blank, the maker's address
// followed by path, then after.
struct ServiceText {
  // The short key, without the "rst_" prefix. note_of matches notes to texts by it, so a row in
  // kNotes must spell it exactly as the text's row does; otherwise the note is never found and the
  // text is registered without one.
  const char* key;
  // The whole text, or the part before the web address when path is set. It needs no blank at its
  // end in that case, since wording adds one.
  const char* text;
  // Null marks a plain text. An empty string is not the same: wording would still add the blank
  // and the bare address. A path starts with "/" because the address is expected to end without
  // one.
  const char* path = nullptr;
  // Joined directly to the path, so it brings its own leading blank when words follow, as in " to
  // inform the user", and none for a full stop. It is ignored when path is null, and must not be
  // null itself when path is set.
  const char* after = "";
};

// The controller notices of the game.
constexpr ServiceText kGameplay[] = {
    {"multiplayer_controller_disconnected", "A controller has been disconnected."},
    {"multiplayer_controller_connected", "New controller detected."},
};

// Long texts are split into adjacent literals, which the language joins into one. A comma slipped
// in between two pieces would turn the second into the path and put the web address in the middle
// of the sentence. "%r" is registered as it stands; wording does not fill it in.
constexpr ServiceText kService[] = {
    {"not_connected", "Not connected to the internet."},
    {"login_failed_nonce", "Login failed. Could not communicate with Tandry."},
    {"login_failed_no_confirmation", "You did not confirm your login before timeout."},
    {"login_success", "Successfully logged in!"},
    {"login", "Login"},
    {"log_in", "Log In"},
    {"login_new_user", "Login New User"},
    {"guest", "Guest"},
    {"back", "Back"},
    {"checking_connectivity", "Checking connectivity..."},
    {"login_waiting", "Awaiting login confirmation..."},
    {"login_sending_email",
     "Sending login confirmation email. Check your email inbox for a login link!"},
    {"login_email_waiting", "Awaiting your response..."},
    {"login_use_other_email", "Please use an email address from a different provider."},
    {"login_again_error", "Something went wrong. Please log in again!"},
    {"issue_code", "Code %r:"},
    {"terms",
     "By signing in, you agree to the Quillory terms of service and all related agreements at",
     "/legal", "."},
    {"unlink", "To unlink an account from Tandry, visit", "/account", ""},
    {"link_out_url_confirm",
     "You are about to open a link in your web browser. You will need to manually return to the "
     "game afterwards. Do you want to proceed?"},
    {"login_input_email", "Input your email address to get an access link sent to your inbox."},
    {"web_cache_cleared", "Cleared Tandry cache."},
    {"tandry_out_of_date", "Cannot connect to Tandry; game client is out of date."},
    {"tandry_slow", "Having difficulty communicating with Tandry. Please wait."},
    {"tandry_unavailable", "Lost connection to Tandry. Attempting to reconnect."},
    {"tandry_reconnected", "Tandry connection restored!"},
    {"user_switch_success_guest", "Switched to guest account."},
    {"user_switch_success", "Switched to Tandry user %r."},
    {"logout_success", "Logged out Tandry user %r."},
    {"platform_account_change", "Switching user profile and reloading save data."},
    {"get_help", "Help"},
    {"email_secure_user_page", "Keep your Tandry account secure by adding an email address."},
    {"email_secure_button", "Secure my Account!"},
    {"email_secure_popup",
     "Hey! We noticed that you don't have an email address associated with your Tandry account. "
     "Adding an email address makes your account more secure. Do you want to add an email address "
     "now?"},
    {"email_add_instructions", "Input your email address to add it to your Tandry account."},
    {"email_add_verification",
     "We have sent a verification link to your email address. Confirm it within 24 hours to add "
     "the email address to your Tandry account!"},
    {"email_address_invalid", "Invalid email address."},
    {"email_send_failed", "Failed to send email. Check for typos and try again!"},
    {"email_add_redundant", "You already have this email address on your account!"},
    {"email_add_fail_other", "This email address is already being used by another Tandry account."},
    {"email_add_pending", "Attempting to add email address..."},
    {"email_add_fail", "Something went wrong. Try again later!"},
    {"account_delete_button", "Delete Account"},
    {"account_delete_explanation",
     "Your progress on this and any other games using this Tandry account, along with any other "
     "data and records stored on this account, will be permanently deleted. Are you sure you want "
     "to delete your Tandry account?"},
    {"account_delete_confirmation_button", "Yes, permanently delete my Tandry account."},
    {"account_delete_learn_more_button", "Learn More"},
    {"account_delete_confirmation_success", "Your Tandry account has been deleted."},
    {"account_delete_confirmation_pending_email",
     "For your security your Tandry account will not be deleted until you follow the confirmation "
     "steps sent to your email. If you do not want to delete your Tandry account, no action is "
     "required."},
    {"report_bug", "Give Feedback"},
    {"submit", "Submit"},
    {"no_user_exists", "Data for that user cannot be found. Try logging in again!"},
    {"login_browser_confirm",
     "To log in to Tandry with your %r, we need to open your web browser. After logging in, you "
     "can return to the game!"},
    {"nevermind", "Nevermind."},
    {"open_browser", "Open my browser!"},
    {"signin_required", "Please log in to continue."},
    {"tandry_account_type_google", "Google Account"},
    {"tandry_account_type_steam", "Steam Account"},
    {"tandry_account_type_apple", "Apple ID"},
    {"tandry_account_type_generic", "account"},
    {"tandry_account_type_email", "Email Address"},
    {"guest_account_confirmation",
     "Without logging in, your save won't be backed up on our servers."},
    {"guest_account_offline", "I'll play offline!"},
    {"guest_account_login", "I'll log in!"},
    {"logout_confirm", "Log out of Tandry?"},
    {"logout_confirm_yes", "Log me out!"},
    {"okay", "Okay"},
    {"no", "No"},
    {"yes", "Yes"},
    {"tandry_link_retry", "Whoops! It looks like you haven't linked your accounts yet."},
    {"tandry_new_account_failure",
     "Something went wrong when creating your account. Please try again."},
    {"tandry_link_account_message", "To connect to your existing Tandry account, visit %r"},
    {"tandry_new_account_button", "Create New Tandry Account"},
    {"tandry_new_account_almost_done",
     "You are about to create a Tandry account, which will allow you to back up your save in the "
     "Tandry cloud and move it between devices."},
    {"tandry_link_account_button_proceed", "I have linked my accounts!"},
    {"tandry_link_account_url", "Take me there!"},
    {"tandry_link_account_button", "Wait! I already have a Tandry account!"},
    {"exit_game_confirmation", "Exit game?"},
    {"exit_game_yes", "I quit!"},
    {"exit_game_no", "Nevermind!"},
    {"oauth_waiting", "Validating credentials..."},
    {"google_waiting", "Check your web browser for a link to sign in via Google."},
    {"steam_token_missing", "Could not retrieve Steam session data. Try rebooting the game!"},
    {"steam_token_retrieving", "Retrieving Steam session data. Try again shortly!"},
    {"credentials_expired", "Your Tandry login credentials have expired. Please log back in."},
    {"login_choose", "Sign in to Tandry with:"},
    {"tandry_powered", "%r is powered by Tandry, our web technology."},
    {"default_html", "Note: Your default HTML viewer should be set to your browser."},
    {"active_user", "Active User"},
    {"inactive_users", "Inactive Users"},
    {"login_incentive", "Log in for cloud saving and more!"},
    {"button_privacy", "Privacy"},
    {"button_terms", "Terms"},
    {"terms_changed", "Our Terms of Service have changed. Read them at", "/terms",
     ". By continuing to use Tandry you agree to these changes."},
    {"privacy_changed", "Our Privacy Policy has changed. Read it at", "/terms",
     ". By continuing to use Tandry you agree to these changes."},
    {"privacy_terms_changed", "Our Privacy Policy and Terms of Service have changed. Read them at",
     "/terms", ". By continuing to use Tandry you agree to these changes."},
    {"unqualified_user",
     "The current %r does not have permissions to use the game's online features."},
    {"unqualified_user_parental",
     "The current parental control settings do not allow the use of the game's online features."},
    {"xbox_privacy_unqualified",
     "The current user's privacy setting for user-generated content does not allow access to "
     "Tandry."},
    {"switch_can_use_internet_now", "Detected network status change. Please try again!"},
    {"logged_out_platform_services", "You have logged out of %r"},
};

// A table of its own because a sort key applies to a whole register_group call, so rows with a
// different key cannot share kService.
constexpr ServiceText kCertSwitch[] = {
    {"tandry_account_type_nintendo", "Nintendo Account"},
};

// Registered whatever platform the game runs on, as tandry_init_text makes no platform test; the
// same goes for kCertSwitch.
constexpr ServiceText kCertXbox[] = {
    {"tandry_account_type_xbox", "Xbox Live Account"},
    {"missing_xbox_user", "No Xbox user found. Please sign in to Xbox Live and relaunch the game."},
};

// Translator notes; every other text has none.
constexpr ServiceText kNotes[] = {
    {"issue_code",
     "This is displayed before text that says something about an error. For example: 'Code 32: "
     "That didn't work!'"},
    {"get_help", "This is for the help button that opens the browser link to", "/support", ""},
    {"email_secure_user_page",
     "This is shown in the Tandry User Manager page underneath the user's account name. It is only "
     "shown if they don't have an email address associated with their account."},
    {"email_secure_button",
     "This text will appear on a button that will be near the text that says, 'Keep your Tandry "
     "account secure by adding an email address.'"},
    {"email_secure_popup",
     "This is a popup that will appear for users who have been playing for a while but don't have "
     "an email address registered to their account."},
    {"email_add_instructions",
     "This appears on the page that allows users to add an email address to their Tandry account."},
    {"email_add_verification",
     "This is shown to the user after they have submitted their email address."},
    {"email_address_invalid",
     "This error will pop up if the user inputs an email address that isn't formatted correctly."},
    {"email_send_failed",
     "If we attempt to connect to a user's email address but can't send to it, the user will see "
     "this popup."},
    {"email_add_redundant",
     "If a user attempts to add an email address to their account, but the email address is "
     "already associated with the account, they will see this."},
    {"email_add_fail_other",
     "If a user attempts to add an email address to their account, but someone else has already "
     "claimed the email address, they will see this."},
    {"email_add_pending",
     "When a user submits a new email address to add to their Tandry account, they will see this "
     "message."},
    {"email_add_fail",
     "When a user submits a new email address and something unknown went wrong, we show this as a "
     "popup."},
    {"account_delete_button",
     "This text will appear on a button that allows the user to initiate the account deletion "
     "process for their Tandry account."},
    {"account_delete_explanation",
     "This statement will appear above a confirmation button to explane the consequence of account "
     "deletion."},
    {"account_delete_confirmation_button",
     "This text will appear on a button that allows the user to confirm the account deletion "
     "decision."},
    {"account_delete_learn_more_button",
     "This text will appear on a button that opens the browser to the page",
     "/support/tandry/account-deletion", " to inform the user about the account deletion details."},
    {"account_delete_confirmation_success",
     "This text will appear after the user success fully deleted their account."},
    {"account_delete_confirmation_pending_email",
     "This text will appear after the user confirms account deletion but the user has set up email "
     "confirmation to be required before they can delete their account."},
    {"login_incentive", "This text will appear near the 'Log In' button."},
    {"button_privacy", "The text on the button that links out to our privacy policy."},
    {"button_terms", "The text on the button that links out to our terms of service."},
    {"terms_changed", "This message displays when our user account terms have changed."},
    {"privacy_changed", "This message displays when our privacy policy has changed."},
    {"privacy_terms_changed",
     "This message displays when our privacy policy and terms have changed."},
    {"unqualified_user", "%r indicates an account type such as 'Xbox Account' or 'Switch Account'"},
    {"logged_out_platform_services",
     "%r indicates a platform service such as 'Google Play Games Services'"},
};

// Builds the final string of a text or a note. The "terms" row, with path "/legal" and after ".",
// becomes its text, a blank, the maker's address, then "/legal" and the full stop.
std::string wording(const ServiceText& t) {
  if (t.path == nullptr) return t.text;
  // The first part is made a std::string because two character pointers cannot be added. The
  // address is read here, at registration, so changing the environment variable later does not
  // alter texts already in the table.
  return std::string(t.text) + " " + tandry_maker_web_address() + t.path + t.after;
}

// Searches kNotes from the top and returns the first match, so a second note under the same key
// would have no effect. Notes pass through wording as well, which is how the one for "get_help"
// gets its web address.
Value note_of(const char* key) {
  for (const ServiceText& n : kNotes) {
    // The string_view makes this a comparison of characters. Comparing the two pointers would test
    // addresses, and equal literals in different tables need not share one.
    if (std::string_view(n.key) == key) return Value(wording(n));
  }
  // Undefined stands for "no note"; tandry_text_setup turns it into an empty string.
  return undefined;
}

// Takes the table by reference to an array so that N is deduced from it and the loop knows where
// to stop. A plain pointer parameter would lose the length, and rows can be added to a table
// without keeping a count here.
template <size_t N>
void register_group(const Value& sort_key, const ServiceText (&rows)[N]) {
  // Has to come before the loop, since tandry_text_setup passes no sort key and the rows take the
  // one in force.
  loctext_set_sort_key(sort_key);
  // The row "yes", for example, is registered under "rst_yes" with the text "Yes" and an empty
  // note.
  for (const ServiceText& t : rows) tandry_text_setup(t.key, wording(t), note_of(t.key));
}

// The one place that forms the stored key: "login" becomes "rst_login" and the number 7 "rst_7".
// Changing the prefix here also means changing it in the translations file, which uses the stored
// keys.
std::string stored_key(const Value& key) { return string(Value("rst_{0}"), key); }

}  // namespace

// Looked up anew at each call and not cached.
std::string tandry_maker_web_address() {
  const std::string set = environment_get_variable("SKIRMADA_MAKER_WEB_ADDRESS");
  // A variable set to an empty string counts as not set. A value given there should have no "/" at
  // its end, because the paths begin with one and the result would contain two.
  return set.empty() ? "https://qlory.com" : set;
}

// Takes the short key; passing one that already has the prefix would look up "rst_rst_" and the
// rest, and return that key as the text.
std::string tandry_get_text(const Value& key) { return loctext(stored_key(key)); }

// Can also be called for a single text outside the tables. After tandry_init_text no default sort
// key is in force, so a caller who wants one sets it first and clears it afterwards.
void tandry_text_setup(const Value& key, const Value& english, const Value& note) {
  // The note is replaced only when undefined; an empty string given by the caller passes through
  // unchanged.
  loctext_setup(stored_key(key), string(english), undefined, note.is_undefined() ? Value("") : note,
                array_of({"tandry"}));
}

bool tandry_text_is_translated(const Value& key, const Value& language) {
  // LOCTEXT is read only when no language is given, so a call that relies on the default needs the
  // text table to exist already.
  return loctext_is_translated(stored_key(key),
                               language.is_undefined() ? LOCTEXT->current_language : language);
}

// The region code is inserted without escaping, which suits codes such as "en-US" made of letters
// and a hyphen.
std::string tandry_language_get_query_parameter() { return "locale=" + language_get_region_code(); }

// Each group sets its own sort key, so the order of the four calls does not change the key a text
// gets.
void tandry_init_text() {
  register_group(array_of({"ui_gameplay"}), kGameplay);
  register_group(array_of({"ui_tandry"}), kService);
  // The two certification groups keep "ui_tandry" as the first element of their sort key and add a
  // second one, which sets them apart from the general service texts.
  register_group(array_of({"ui_tandry", "cert_switch"}), kCertSwitch);
  register_group(array_of({"ui_tandry", "cert_xbox"}), kCertXbox);
  // Without this, texts registered later without a sort key of their own would be filed under the
  // Xbox group.
  loctext_clear_sort_key();
}

}  // namespace skirmada

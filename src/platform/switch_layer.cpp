#include "src/platform/switch_layer.h"

#include "engine/platform/switch.h"

namespace skirmada {

namespace {

// Never deleted, so that a call during the destruction of static objects at exit still finds it
// valid.
std::optional<SwitchStandIn>& stand_in() {
  static auto* s = new std::optional<SwitchStandIn>();  // to the end
  return *s;
}

// Overloads keep the record readable: a bool becomes a word, other values take the engine's own
// text form. Pass no string literal here, because a pointer converts to bool in preference to an
// engine value and would be recorded as "true".
std::string text(bool b) { return b ? "true" : "false"; }
std::string text(double v) { return engine::string(engine::Value(v)); }
std::string text(const engine::Value& v) { return engine::string(v); }

// Records the call when a stand-in stands; whether one does.
bool recorded(const std::string& call) {
  if (!stand_in()) return false;
  stand_in()->calls.push_back(call);
  return true;
}

}  // namespace

void switch_layer_stand_in(std::optional<SwitchStandIn> s) { stand_in() = std::move(s); }

std::optional<SwitchStandIn>& switch_layer_stand_in_get() { return stand_in(); }

void switch_layer_controller_support_show() {
  if (!recorded("controller_support_show")) engine::switch_controller_support_show();
}

void switch_layer_controller_support_set_defaults() {
  if (!recorded("controller_support_set_defaults")) {
    engine::switch_controller_support_set_defaults();
  }
}

void switch_layer_controller_support_set_singleplayer_only(bool single) {
  if (!recorded("controller_support_set_singleplayer_only " + text(single))) {
    engine::switch_controller_support_set_singleplayer_only(single);
  }
}

void switch_layer_controller_support_set_player_max(double players) {
  if (!recorded("controller_support_set_player_max " + text(players))) {
    engine::switch_controller_support_set_player_max(players);
  }
}

void switch_layer_controller_support_set_permit_joycon_dual(bool permit) {
  if (!recorded("controller_support_set_permit_joycon_dual " + text(permit))) {
    engine::switch_controller_support_set_permit_joycon_dual(permit);
  }
}

void switch_layer_controller_support_set_show_explain_text(bool show) {
  if (!recorded("controller_support_set_show_explain_text " + text(show))) {
    engine::switch_controller_support_set_show_explain_text(show);
  }
}

// The text and the player are joined by a bar, which keeps them apart in the record when the text
// contains spaces.
void switch_layer_controller_support_set_explain_text(const std::string& t, double player) {
  if (!recorded("controller_support_set_explain_text " + t + "|" + text(player))) {
    engine::switch_controller_support_set_explain_text(t, player);
  }
}

void switch_layer_controller_support_set_show_identification_colors(bool show) {
  if (!recorded("controller_support_set_show_identification_colors " + text(show))) {
    engine::switch_controller_support_set_show_identification_colors(show);
  }
}

void switch_layer_theme_set(double theme) {
  if (!recorded("theme_set " + text(theme))) engine::switch_theme_set(theme);
}

void switch_layer_controller_set_supported_styles(double styles) {
  if (!recorded("controller_set_supported_styles " + text(styles))) {
    engine::switch_controller_set_supported_styles(styles);
  }
}

void switch_layer_controller_joycon_set_holdtype(double holdtype) {
  if (!recorded("joycon_set_holdtype " + text(holdtype))) {
    engine::switch_controller_joycon_set_holdtype(holdtype);
  }
}

// Each call uses up one prepared choice. With 3 and 5 queued, three calls answer 3, 5 and then 0;
// the flags are recorded but don't affect the choice.
double switch_layer_accounts_select_account(bool allow_cancel, bool open_user,
                                            bool skip_if_single) {
  if (!recorded("select_account " + text(allow_cancel) + " " + text(open_user) + " " +
                text(skip_if_single))) {
    return engine::switch_accounts_select_account(allow_cancel, open_user, skip_if_single);
  }
  std::deque<double>& choices = stand_in()->account_choices;
  // Must come before front, which is undefined on an empty deque. An empty queue answers 0.
  if (choices.empty()) return 0;
  // Copied before the pop, which destroys the element.
  const double choice = choices.front();
  choices.pop_front();
  return choice;
}

void switch_layer_save_data_unmount() {
  if (!recorded("save_data_unmount")) engine::switch_save_data_unmount();
}

void switch_layer_save_data_mount(const engine::Value& account) {
  if (!recorded("save_data_mount " + text(account))) engine::switch_save_data_mount(account);
}

bool switch_layer_accounts_is_user_open(const engine::Value& account) {
  if (!recorded("is_user_open " + text(account))) {
    return engine::switch_accounts_is_user_open(account);
  }
  // The type test comes first, so a value that isn't numeric, such as undefined, answers false
  // without being converted to a number.
  return account.is_numeric() && stand_in()->open_accounts.count(engine::real(account)) > 0;
}

bool switch_layer_accounts_login_user(const engine::Value& account) {
  if (!recorded("login_user " + text(account))) return engine::switch_accounts_login_user(account);
  return stand_in()->login_succeeds;
}

void switch_layer_save_data_commit() {
  if (!recorded("save_data_commit")) engine::switch_save_data_commit();
}

bool switch_layer_can_use_internet_now() {
  // Answered without a line in the call list, unlike the network check below, which is recorded
  // and has a field of its own. The two answers can therefore differ.
  return stand_in() ? stand_in()->internet_now : engine::switch_can_use_internet_now();
}

bool switch_layer_user_is_qualified(bool show_notice) {
  if (!recorded("user_is_qualified " + text(show_notice))) {
    return engine::switch_user_is_qualified(show_notice);
  }
  // The request to show a notice is kept in the record alone; the answer is the same with or
  // without it.
  return stand_in()->user_qualified;
}

void switch_layer_exit_signal_listen() {
  if (!recorded("exit_signal_listen")) engine::switch_exit_signal_listen();
}

bool switch_layer_exit_signal_received() {
  // Asking doesn't clear the request, so repeated calls go on answering true, and the question
  // leaves no line in the record.
  return stand_in() ? stand_in()->exit_requested : engine::switch_exit_signal_received();
}

void switch_layer_exit_signal_complete() {
  if (!recorded("exit_signal_complete")) engine::switch_exit_signal_complete();
}

bool switch_layer_network_check() {
  if (!recorded("network_check")) return engine::switch_network_check();
  return stand_in()->network;
}

}  // namespace skirmada

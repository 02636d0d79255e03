/*
 * Builds the account screen, which shows the active user, the other users who can be switched to,
 * and buttons for logging in, logging out, adding an e-mail address and deleting the account.
 * Creating the manager gathers the user ids, starts the e-mail count request and then spawns the
 * frame tree; its clean-up takes the tree down. The frame builders read their state from the live
 * manager through each_manager, so the instance must exist and its list be filled before they run.
 * Clicks leave the screen in one of two ways: switching user sets the target user and enters the
 * transition room, while the other screens replace the manager through hand_over.
 */
#include "src/online/o_tandry_user_manager.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/core/data/array_basics.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/assertions.h"
#include "src/graphics/resolution.h"
#include "src/online/http_queries.h"
#include "src/online/o_tandry_alias_retriever.h"
#include "src/online/tandry_aliases.h"
#include "src/online/tandry_back_actions.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_notices.h"
#include "src/online/tandry_sounds.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_tl.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/screens/mainmenu.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_init.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui_kit/background_renderer.h"
#include "src/ui_kit/skd_ui_kit.h"

namespace skirmada {

using namespace engine;

namespace {

// Colours are packed as blue * 65536 + green * 256 + red, so this one is 33 * 65536 + 160 * 256 +
// 228 = 2203876.
constexpr double kGold = 2203876;  // RGB E4 A0 21
constexpr double kWhite = 16777215;

Value pair(const Value& a, const Value& b) { return array_of({a, b}); }
// In the same packing 263172 is the grey (4, 4, 4) and 74 is a dark red with no green or blue. The
// mode is read on each call, so a header takes the colour that fits at the time it is built.
double shadow() { return static_cast<bool>(DARK_UI_MODE) ? 263172 : 74; }
// An empty user id means guest. The button builders below test this and return undefined for
// actions that need an account.
bool is_guest() { return string(TANDRY_CURRENT_USER).empty(); }
double name_scale() { return font_get_scale_for_pt(real(TANDRY_FONT_BASE_PT) * 1.2); }

// Runs the body for each user manager instance (normally one), with it as self.
template <class F>
void each_manager(F&& body) {
  // With no manager alive the body does not run, so callers that fill a result inside it must give
  // that result a sensible starting value.
  with<o_tandry_user_manager>(o_tandry_user_manager_object(),
                              [&](o_tandry_user_manager& m) { body(m); });
}

Value side_header(const char* key) {
  return header_with_side_filigree(loctext(key), 1, kGold, kWhite, shadow());
}

// Destroys every user manager, then opens the next screen's object.
Value hand_over(const char* next) {
  // The manager goes first, so the old screen's owner is gone before the next one is created. The
  // next object is looked up by name at click time, which is why its header isn't needed here; a
  // name that finds no object opens nothing.
  instance_destroy(o_tandry_user_manager_object());
  const Value object = object_get_index(next);
  if (object_exists(object)) instance_create(object);
  return undefined;
}

// Runs as the action of the yes button built in logout_request, so the user is logged out after
// the second click, not the first.
Value logout_confirmed(const Value&, Args) {
  tandry_logout(TANDRY_CURRENT_USER);
  tandry_confirmation_dismiss();
  return undefined;
}

// Tests for a guest again at click time, because the button was built earlier and the current user
// is global state.
Value logout_request(const Value&, Args) {
  if (is_guest()) return undefined;
  TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT = true;
  tandry_clear_auto_login_method();
  const Value no =
      struct_new<TandryConfirmationButton>(loctext("no"), undefined, undefined, "back");
  const Value yes = struct_new<TandryConfirmationButton>(
      loctext("rst_logout_confirm_yes"), undefined, function_value(&logout_confirmed));
  tandry_spawn_confirmation(Value(tandry_get_text("logout_confirm")),
                            loctext("tandry_logout_confirmation_explainer"), undefined,
                            array_of({no, yes}));
  return undefined;
}

// The frame's "variables" carry the id, put there by _tandry_user_manager_other_user. The target
// must be set before the room change, since the switch is requested through that global alone.
Value switch_user(const Value& self, Args) {
  tandry_play_sound("click");
  tandry_set_target_user(self["variables"]["user_id"]);
  room_goto(room_user_transition());
  return undefined;
}

}  // namespace

Value o_tandry_user_manager_register() {
  return object_register<o_tandry_user_manager>(
      "o_tandry_user_manager",
      {.vars = {ENGINE_VAR(o_tandry_user_manager, users_array),
                ENGINE_VAR(o_tandry_user_manager, email_check_http_request)}});
}
Value o_tandry_user_manager_object() { return object_of<o_tandry_user_manager>(); }

// When the target differs from the current user a switch is still pending, so the way back leads
// through the transition room. Creating the manager directly would break the assertion at the
// start of its list refresh.
void tandry_user_manager_return() {
  if (TANDRY_CURRENT_USER == TANDRY_TARGET_USER) {
    instance_create(o_tandry_user_manager_object());
  } else {
    room_goto(room_user_transition());
  }
}

// Gates both the extra entry at the end of the user list and the button for logging in another
// user.
bool o_tandry_user_manager::_platform_allows_multiple_tandry_account() const { return true; }

// Rebuilds the list with the current user first, then the logged-in ids in their given order.
// Unique pushes drop repeats: with "a" current and "b", "a" logged in, the list starts "a", "b".
void o_tandry_user_manager::tandry_user_manager_refresh_user_list() {
  assert(Value(TANDRY_CURRENT_USER == TANDRY_TARGET_USER),
         "Tandry current user should be tandry target user");
  users_array = array_of({TANDRY_CURRENT_USER});
  const Value ids = tandry_get_logged_in_userids();
  for (int64_t i = 0; i < static_cast<int64_t>(array_length_safe(ids)); ++i) {
    array_push_unique(users_array, ids.at(i));
  }
  if (_platform_allows_multiple_tandry_account()) array_push_unique(users_array, Value(""));
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(users_array)); ++i) {
    const Value id = users_array.at(i);
    // A guest has no account and so no alias to fetch.
    if (string(id).empty()) continue;
    if (!tandry_alias_exists_in_cache(id, "tandry")) {
      tandry_alias_flag_for_retrieval(id, "tandry", undefined);
    }
  }
  // Sent once after the loop, so that every id flagged above is already waiting when the requests
  // go out.
  tandry_send_alias_request_all();
}

void o_tandry_user_manager::on_create() {
  TANDRY_RECENTLY_LOGGED_OUT = false;
  users_array = array_create(0);
  // Must come before the spawn at the end, because the list frames are made from users_array as it
  // stands at that moment.
  tandry_user_manager_refresh_user_list();
  email_check_http_request = -1;
  // Without a login the id stays -1 and no request is sent. The e-mail button's step callback
  // reads this id later.
  if (tandry_is_logged_in()) email_check_http_request = tandry_user_send_email_counter();
  tandry_user_manager_spawn();
}

void o_tandry_user_manager::on_clean_up() { tandry_user_manager_despawn(); }

Value _tandry_user_manager_user_text_display(const Value& user_id) {
  if (string(user_id).empty()) return loctext("rst_guest");
  return Value("@" + string(user_id));
}

// For a guest the second cell is undefined, as the logout button's builder returns nothing for
// them.
Value _tandry_user_manager_current_user_frame() {
  const Value name = struct_create(
      {{"name", "Current User ID"},
       {"size", pair(-1, -1)},
       {"renderers", array_of({struct_create(
                         {{"text", _tandry_user_manager_user_text_display(TANDRY_CURRENT_USER)},
                          {"scale", name_scale()},
                          {"color", kWhite},
                          {"font", FONT_HEADER}})})}});
  return struct_create({{"size", pair(-1, -1)},
                        {"cells_alignment", pair(1, 1)},
                        {"cells_gap", 40},
                        {"cells", array_of({name, _button_tandry_logout()})}});
}

// The action is a plain function that captures nothing, so each row stores its own user id in the
// button's "variables" for switch_user to read.
Value _tandry_user_manager_other_user(const Value& user_id) {
  return struct_create(
      {{"size", pair(1, -1)},
       {"format", struct_create({{"type", "button"},
                                 {"variables", struct_create({{"user_id", user_id}})},
                                 {"action", function_value(&switch_user)}})},
       {"renderers",
        array_of({struct_create({{"text", _tandry_user_manager_user_text_display(user_id)},
                                 {"scale", name_scale()},
                                 {"font", FONT_HEADER},
                                 {"alignment", pair(1, 1)},
                                 {"color", tandry_tl_hover_color()}})})}});
}

// Lists the active user first, then the others, then the buttons. With users_array "a", "b", "c"
// and "a" active, the second header is added once, before "b", and "c" follows directly. If the
// active user is the sole entry that header is left out. Returns undefined when no manager exists.
Value _tandry_user_manager_user_list_contents() {
  Value out;
  bool found = false;
  each_manager([&](o_tandry_user_manager& m) {
    // The loop visits every manager, but the first one alone supplies the contents.
    if (found) return;
    found = true;
    const Value other_header = struct_create(
        {{"padding", pair(0, pair(40, 0))}, {"template", side_header("rst_inactive_users")}});
    out = array_of({side_header("rst_active_user"), _tandry_user_manager_current_user_frame(),
                    _button_tandry_user_manager_add_email()});
    bool header_added = false;
    const Value users = m.users_array;
    for (int64_t i = 0; i < static_cast<int64_t>(array_length_safe(users)); ++i) {
      const Value id = users.at(i);
      // The active user already has a frame at the top.
      if (id == TANDRY_CURRENT_USER) continue;
      if (!header_added) {
        array_push(out, other_header);
        header_added = true;
      }
      array_push(out, _tandry_user_manager_other_user(id));
    }
    array_push(out, struct_create({{"name", "Padding"}, {"size", 100}}));
    array_push(out, _button_tandry_login());
    array_push(out, _button_tandry_user_manager_delete_account());
  });
  return out;
}

// Does nothing without a manager. The logo, list and bottom text are cells of the scrolling body,
// while the back and help buttons are attached to the root, outside the scrolled content.
void tandry_user_manager_spawn() {
  each_manager([](o_tandry_user_manager&) {
    // The logo's height is 30% of the safe height, so 1080 gives 324.
    const Value logo =
        struct_create({{"padding", pair(0, pair(40, 0))},
                       {"size", pair(-1, real(RESOLUTION_SAFE_HEIGHT) * 0.3)},
                       {"renderers", array_of({struct_create({{"sprite", title_sprite_get()}})})}});
    const Value list = struct_create({{"id", "tandry_user_manager_user_list"},
                                      {"size", pair(1, -1)},
                                      {"padding", pair(0, 150)},
                                      {"cells_type", "column"},
                                      {"cells_alignment", pair(1, 1)},
                                      {"cells_gap", 30},
                                      {"cells", _tandry_user_manager_user_list_contents()}});
    const Value body = struct_create(
        {{"id", "tandry_user_manager_body"},
         {"size", pair(2000, 1)},
         {"scroller", struct_create({{"mousewheel_distance", get_vertical_mousewheel_distance()}})},
         {"cells_type", "column"},
         {"cells_alignment", pair(1, 1)},
         {"cells", array_of({logo, list, tandry_login_ui_bottom_text_frame()})}});
    const Value back = struct_create(
        {{"origin", pair(0, 0)}, {"anchor", pair(0, 0)}, {"template", button_tandry_back()}});
    // tandry_user_manager_despawn finds the tree by this root id, so the two texts must stay the
    // same.
    tl_parse(struct_create({{"id", "tandry_user_manager"},
                            {"size", pair(RESOLUTION_SAFE_WIDTH, GUIHEIGHT)},
                            {"position", pair(GUI_XCENTER, GUI_YCENTER)},
                            {"padding", 60},
                            {"cells_type", "column"},
                            {"cells_gap", 20},
                            {"callbacks", array_of({tandry_ui_root_resize_callback()})},
                            {"cells", array_of({body})},
                            {"attachments", array_of({back, tandry_login_menu_help_buttons()})}}));
  });
}

void tandry_user_manager_despawn() { tl_destroy("tandry_user_manager"); }

// The click opens the confirmation through logout_request and does not log out by itself.
Value _button_tandry_logout() {
  if (is_guest()) return undefined;
  return struct_create(
      {{"name", "Tandry Logout Button"},
       {"size", 110},
       {"padding", 0.15},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"action", function_value(&logout_request)}})},
       {"renderers", array_of({background_renderer(0, kGold),
                               struct_create({{"sprite", asset_get_index("sp_ui_exit")},
                                              {"color", tandry_tl_hover_color()}})})}});
}

// Wraps the button in a frame that switches itself on and off, because whether an address is
// needed may be known only after the count request has ended.
Value _button_tandry_user_manager_add_email() {
  if (is_guest()) return undefined;
  const Value button = button_tandry_text(
      loctext("rst_email_secure_user_page"), undefined, undefined,
      function_value([](const Value&, Args) { return hand_over("o_tandry_email_adder"); }));
  const Value step = function_value([](const Value& frame, Args) {
    // Stays false if no manager is left, which hides the button.
    bool show = false;
    each_manager([&](o_tandry_user_manager& m) {
      // Waiting for the request to end keeps the button from showing briefly to a user who turns
      // out to have an address.
      show = tandry_user_needs_email_address() && !http_request_exists(m.email_check_http_request);
    });
    tl_set_active(frame["id"], show);
    return Value();
  });
  // The wrapper starts inactive, so its step callback must also run while inactive; otherwise
  // nothing here would ever activate it.
  return struct_create({{"name", "Add Email Wrapper"},
                        {"size", pair(0.8, -1)},
                        {"active", false},
                        {"callbacks", array_of({struct_create({{"event", "step"},
                                                               {"persistent", true},
                                                               {"call_if_inactive", true},
                                                               {"callback", step}})})},
                        {"template", button}});
}

Value _button_tandry_login() {
  Value out;
  each_manager([&](o_tandry_user_manager& m) {
    // Keeps the first button built and skips further managers; the result stays undefined if the
    // platform allows a single account.
    if (!out.is_undefined() || !m._platform_allows_multiple_tandry_account()) return;
    out = button_tandry_text(
        loctext("rst_login_new_user"), undefined, undefined,
        function_value([](const Value&, Args) { return hand_over("o_tandry_login_menu"); }),
        pair(0.5, -1));
  });
  return out;
}

// The click deletes nothing itself but hands over to the deletion screen.
Value _button_tandry_user_manager_delete_account() {
  if (is_guest()) return undefined;
  return button_tandry_text(
      loctext("rst_account_delete_button"), undefined, undefined,
      function_value([](const Value&, Args) { return hand_over("o_tandry_account_deletion"); }),
      pair(0.5, -1));
}

}  // namespace skirmada

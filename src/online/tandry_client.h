#pragma once
// The online-service client: its global state (given its start values by tandry_init, in
// order), the game's binding tandry_init_skd, the generic start-up tandry_init, the
// connectivity test, the platform controllers and the development-server token.

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_login_methods.h"
#include "src/online/tandry_server.h"
#include "src/online/tandry_users.h"

namespace skirmada {

inline engine::Value TANDRY_GAME_NAME = "";
inline engine::Value TANDRY_APP_ID = "";
// Client options: {show_connection_recovery_message}.
inline engine::Value TANDRY = engine::struct_create();
inline engine::Value TANDRY_TERMS_MOST_RECENT_VERSION = "";
inline engine::Value TANDRY_PRIVACY_MOST_RECENT_VERSION = "";
inline engine::Value TANDRY_TERMS_HAVE_CHANGED = false;
inline engine::Value TANDRY_PRIVACY_HAS_CHANGED = false;
inline engine::Value TANDRY_ANNOUNCEMENTS = engine::struct_create();
inline engine::Value TANDRY_SHOULD_REQUEST_EMAIL = false;
inline engine::Value TANDRY_EMAIL_RECENTLY_ADDED = false;
inline engine::Value TANDRY_LOGIN_MENU_ALIAS_CONTEXT = "tandry";
inline engine::Value TANDRY_GAME_TITLE_SPRITE;
inline engine::Value QUERIED_SWITCH_ONLINE_STATE = false;
inline engine::Value TANDRY_LOST_CREDENTIALS = false;
// Credential of the development server (Base64 of user name, ":" and credential).
inline engine::Value TANDRY_DEV_SERVER_TOKEN = "";
// The telemetry cohort sent with every request: the version that began the loaded profile.
inline engine::Value TANDRY_COHORT_STRING = "";
inline engine::Value REQUEST_SIGNING_ACTIVE = true;
inline engine::Value TANDRY_SWAPPING_USERS = false;
inline engine::Value TANDRY_IS_AVAILABLE = true;
inline engine::Value TANDRY_IS_OUT_OF_DATE = false;
inline engine::Value TANDRY_RECENTLY_LOGGED_OUT = false;
// Master switch of all online traffic.
inline engine::Value TANDRY_WEB_FUNCTION_ENABLED = true;
inline engine::Value TANDRY_GUI_SCALE = 1;
inline engine::Value TANDRY_FONT_BASE_PT = 80;
inline engine::Value TANDRY_FONT_PT = 80;
inline engine::Value TANDRY_BUTTON_BASE_HEIGHT = 160;
inline engine::Value TANDRY_BUTTON_HEIGHT = 160;
inline engine::Value TANDRY_BUTTON_BACKDROP_ALPHA = 0.6;
// Sign-in method number -> icon sprite.
inline engine::Value TANDRY_LOGIN_SPRITES;
inline engine::Value TANDRY_ALIASES;
inline engine::Value TANDRY_ALIASES_TO_GET;
inline engine::Value TANDRY_ALIAS_CALLBACKS;
// Server origins by server index.
inline engine::Value TANDRY_BASE_URLS;
inline engine::Value OS_NAME = "Windows";
inline engine::Value DISTRIBUTION_PLATFORM = "Internal";
inline engine::Value TANDRY_AUTO_LOGIN_METHOD = -1;
inline engine::Value TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT = true;
inline engine::Value ACCOUNT_LINKING_URL = "";
inline engine::Value WARNING_UNQUALIFIED_USER = false;
// The agent text every request carries.
inline engine::Value USER_AGENT = "";
inline engine::Value TANDRY_MASTER_FILE = "Tandry/master";

// Binds the game to the client: the server choice, tandry_init with the game's identity and
// the sign-in methods of each platform.
void tandry_init_skd();
// The client's start-up (13 steps).
void tandry_init(const engine::Value& game_name, const engine::Value& app_id,
                 const engine::Value& server, const engine::Value& version = engine::undefined,
                 const engine::Value& alias_context = engine::undefined,
                 const engine::Value& title_sprite = engine::undefined);
// Creates each platform controller the real system needs, once.
void _tandry_spawn_platform_controller();
// TANDRY_MASTER_FILE below the client's folder.
void tandry_init_file_paths();
// Sets TANDRY_DEV_SERVER_TOKEN from a JSON file with "tandry_dev_server_user_name" and
// "tandry_dev_server_cred"; false (token untouched) when the file or a key is missing.
bool set_tandry_dev_server_token_from_json_file(const engine::Value& path);
// The same from the credentials' record itself (a struct of the user name and credential).
bool set_tandry_dev_server_token_from_data(const engine::Value& data);
// True when the service is enabled (and, unless check_available is false, believed reachable)
// and the network is connected.
bool is_online(const engine::Value& check_available = engine::undefined);

}  // namespace skirmada

/*
 * Brings the online client from nothing to ready: it fills the global state, works out the
 * platform, builds the agent text and creates the controller instances. The game's binding picks a
 * server, runs the general start-up and then registers the sign-in methods per platform. The
 * start-up steps depend on their order, since later ones read globals set by earlier ones, such as
 * the server tables, the platform names and the master file path. The token functions stand apart
 * and fill the development server's credential from a file or a struct.
 */
#include "src/online/tandry_client.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/instance.h"
#include "src/core/data/array_basics.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/core/log/vantor_internal.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "src/files/json_files.h"
#include "src/online/http_query_string.h"
#include "src/online/o_http_controller.h"
#include "src/online/tandry_config.h"
#include "src/online/tandry_failures.h"
#include "src/online/tandry_login_methods.h"
#include "src/online/tandry_random_aliases.h"
#include "src/online/tandry_secure_file.h"
#include "src/online/tandry_server.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_telemetry.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_users.h"
#include "src/platform/platform_checks.h"
#include "src/platform/platform_controllers.h"
#include "src/startup/dev_config.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/startup/version.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

namespace {

// OS types of the build targets.
constexpr double kWindows = 0, kMac = 1, kIos = 3, kAndroid = 4, kLinux = 6, kXboxOne = 15,
                 kWindowsStore = 18, kSwitch = 21, kXboxSeries = 23;

}  // namespace

void tandry_init_skd() {
  const double server = tandry_check_server_to_connect();
  tandry_init("Skirmada", "skirmada", server, BUILD_VERSION, "tandry",
              asset_get_index("sp_game_title"));
  // These calls follow tandry_init because it replaces TANDRY_LOGIN_METHODS with a new map. The
  // trailing numbers are sign-in methods and match the slots of TANDRY_LOGIN_SPRITES: 4 here has
  // the Nintendo icon, and 3, 1, 0 for Steam are Steam, Google and e-mail.
  tandry_set_login_methods(kSwitch, "", 4);
  tandry_set_login_methods(kWindowsStore, "", 7);
  tandry_set_login_methods(kXboxOne, "", 7);
  tandry_set_login_methods(kIos, "", 6, 0);
  tandry_set_login_methods(kAndroid, "", 0);
  tandry_set_login_methods(kAndroid, "google", 0, 2);
  tandry_set_login_methods(kWindows, "steam", 3, 1, 0);
  tandry_set_login_methods(kWindows, kTandryTestBuildConfiguration, 3, 1, 0);
  tandry_set_login_methods(kWindows, "default", 1, 0);
  tandry_set_login_methods(kWindows, "standalone", 1, 0);
}

void tandry_init(const Value& game_name, const Value& app_id, const Value& server,
                 const Value& version_in, const Value& alias_context_in,
                 const Value& title_sprite_in) {
  // Only undefined selects a default; an empty version or context text is used as it is.
  const Value version =
      version_in.is_undefined() ? Value(semver_create_string(0, 0, 1)) : version_in;
  const Value alias_context = alias_context_in.is_undefined() ? Value("tandry") : alias_context_in;
  const Value title_sprite =
      title_sprite_in.is_undefined() ? asset_get_index("sp_tandry_title") : title_sprite_in;
  // 1.
  TANDRY_GAME_NAME = game_name;
  TANDRY_APP_ID = app_id;
  TANDRY_SERVER = server;
  // 2.
  TANDRY = struct_create({{"show_connection_recovery_message", true}});
  TANDRY_TERMS_MOST_RECENT_VERSION = "";
  TANDRY_PRIVACY_MOST_RECENT_VERSION = "";
  TANDRY_TERMS_HAVE_CHANGED = false;
  TANDRY_PRIVACY_HAS_CHANGED = false;
  TANDRY_ANNOUNCEMENTS = struct_create();
  TANDRY_SHOULD_REQUEST_EMAIL = false;
  TANDRY_EMAIL_RECENTLY_ADDED = false;
  TANDRY_LOGIN_MENU_ALIAS_CONTEXT = alias_context;
  TANDRY_GAME_TITLE_SPRITE = title_sprite;
  QUERIED_SWITCH_ONLINE_STATE = false;
  TANDRY_LOST_CREDENTIALS = false;
  TANDRY_DEV_SERVER_TOKEN = "";
  TANDRY_COHORT_STRING = "";
  REQUEST_SIGNING_ACTIVE = true;
  TANDRY_SWAPPING_USERS = false;
  TANDRY_IS_AVAILABLE = true;
  TANDRY_IS_OUT_OF_DATE = false;
  TANDRY_RECENTLY_LOGGED_OUT = false;
  TANDRY_WEB_FUNCTION_ENABLED = true;
  // 3.
  tandry_init_sounds();
  tandry_init_text();
  // 4.
  if (!string(game_name).empty()) {
    loctext_set_sort_key(array_of({"tone_referential"}));
    loctext_setup("game_title", string(game_name));
  }
  // 5.
  tandry_init_random_aliases();
  tandry_init_failures();
  // 6.
  TANDRY_GUI_SCALE = 1;
  TANDRY_FONT_BASE_PT = 80;
  TANDRY_BUTTON_BASE_HEIGHT = 160;
  TANDRY_FONT_PT = TANDRY_FONT_BASE_PT;
  TANDRY_BUTTON_HEIGHT = TANDRY_BUTTON_BASE_HEIGHT;
  TANDRY_BUTTON_BACKDROP_ALPHA = 0.6;
  // Slots without an icon keep -1, which is the case for 5. Methods 1 and 2 are separate numbers
  // that share the Google icon.
  TANDRY_LOGIN_SPRITES = array_create(8, -1);
  array_set(TANDRY_LOGIN_SPRITES, 0, asset_get_index("sp_login_email"));
  array_set(TANDRY_LOGIN_SPRITES, 1, asset_get_index("sp_login_google"));
  array_set(TANDRY_LOGIN_SPRITES, 2, asset_get_index("sp_login_google"));
  array_set(TANDRY_LOGIN_SPRITES, 3, asset_get_index("sp_login_steam"));
  array_set(TANDRY_LOGIN_SPRITES, 4, asset_get_index("sp_login_nintendo"));
  array_set(TANDRY_LOGIN_SPRITES, 6, asset_get_index("sp_login_apple"));
  array_set(TANDRY_LOGIN_SPRITES, 7, asset_get_index("sp_login_xbox"));
  // 7.
  TANDRY_ALIASES = struct_create();
  TANDRY_ALIASES_TO_GET = struct_create();
  TANDRY_ALIAS_CALLBACKS = struct_create();
  TANDRY_LOGIN_METHODS = ds_map_create();
  // 8. The addresses are the client's configuration.
  const TandryConfig& config = tandry_config();
  TANDRY_BASE_URLS = array_of(
      {config.base_urls[0], config.base_urls[1], config.base_urls[2], config.base_urls[3]});
  // Lines up with TANDRY_BASE_URLS by server index: server 0 has "Dev/", server 3 has "Local/",
  // and 1 and 2 have no prefix. A server added to one list needs an entry in the other.
  TANDRY_ROOT_DIRECTORIES = array_of({"Dev/", "", "", "Local/"});
  // 9.
  assert(real(server) >= 0 && real(server) < array_length_safe(TANDRY_BASE_URLS),
         "Tandry server does not exist.");
  // 10.
  OS_NAME = "Windows";
  DISTRIBUTION_PLATFORM = "Internal";
  TANDRY_AUTO_LOGIN_METHOD = -1;
  TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT = true;
  ACCOUNT_LINKING_URL = "";
  WARNING_UNQUALIFIED_USER = false;
  const double os = platform_os_type();
  if (os == kWindows || os == kMac || os == kLinux) {
    OS_NAME = os == kWindows ? "Windows" : os == kMac ? "Mac" : "Linux";
    if (on_steam()) {
      echo("WE ARE ON STEAM.");
      DISTRIBUTION_PLATFORM = "Steam";
      ACCOUNT_LINKING_URL = "steam";
    }
  } else if (os == kIos) {
    OS_NAME = "iOS";
    DISTRIBUTION_PLATFORM = "the-App-Store";
    ACCOUNT_LINKING_URL = "apple";
  } else if (os == kAndroid) {
    OS_NAME = "Android";
    DISTRIBUTION_PLATFORM = "Google-Play";
    ACCOUNT_LINKING_URL = "google";
  } else if (os == kSwitch) {
    OS_NAME = "Switch";
    DISTRIBUTION_PLATFORM = "Switch";
    ACCOUNT_LINKING_URL = "switch";
  } else if (os == kXboxOne || os == kXboxSeries) {
    OS_NAME = "Xbox";
    DISTRIBUTION_PLATFORM = "Xbox";
    ACCOUNT_LINKING_URL = "xbox";
  } else if (os == kWindowsStore) {
    // The system and the store differ here: the agent text will read "Platform:Xbox/Windows".
    OS_NAME = "Windows";
    DISTRIBUTION_PLATFORM = "Xbox";
    ACCOUNT_LINKING_URL = "xbox";
  }
  // Placed after the chain, which would otherwise overwrite it with the desktop name. Only the
  // system name changes; the distribution platform stays as chosen above.
  if (on_steam_deck()) OS_NAME = "SteamDeck";
  // 11.
  USER_AGENT = "Tandry App:" + string(app_id) + "/" + string(version) +
               " Platform:" + string(DISTRIBUTION_PLATFORM) + "/" + string(OS_NAME) +
               " Access:" + "Licensed";
  uri_encode_lookup_init();
  // 12.
  instance_create_depth(0, 0, 0, o_http_controller_object());
  // 13.
  TANDRY_TIMESTAMPS = struct_create();
  tandry_devs_init();
  tandry_users_init();
  // A plain path that holds only until tandry_init_file_paths, three calls further on, replaces it
  // with the one in the client's folder.
  TANDRY_MASTER_FILE = "Tandry/master";
  tandry_init_telemetry();
  tandry_init_crates();
  tandry_init_file_paths();
  _tandry_spawn_platform_controller();
}

void _tandry_spawn_platform_controller() {
  // Separate tests rather than a chain, so each platform that applies gets its controller; the
  // unique creation keeps a repeated call from adding a second one.
  if (on_switch(false)) instance_create_unique(o_switch_controller_object());
  if (on_xbox(false)) instance_create_unique(o_xbox_controller_object());
  if (on_ios(false)) instance_create_unique(o_apple_controller_object());
  if (on_steam(false)) instance_create_unique(o_steam_controller_object());
}

// The path is stored, not worked out on each use, so this has to run again if the client's folder
// changes.
void tandry_init_file_paths() { TANDRY_MASTER_FILE = tandry_get_file_directory("Tandry/master"); }

bool set_tandry_dev_server_token_from_json_file(const Value& path) {
  if (!async_manager_file_exists(path)) return false;
  // Content that does not load as a struct is turned down by the first test of the called
  // function.
  return set_tandry_dev_server_token_from_data(json_load_struct_from_file(path));
}

bool set_tandry_dev_server_token_from_data(const Value& data) {
  if (!is_struct(data)) return false;
  const Value user = struct_get(data, "tandry_dev_server_user_name");
  const Value cred = struct_get(data, "tandry_dev_server_cred");
  // Both values are checked before the token is written, so half a credential leaves the previous
  // token in place. Only an absent key counts as missing.
  if (user.is_undefined() || cred.is_undefined()) return false;
  // This is the form HTTP Basic authentication uses: user "ab" with credential "cd" becomes
  // "ab:cd" and then "YWI6Y2Q=". The first colon ends the user name, so the name itself cannot
  // contain one.
  TANDRY_DEV_SERVER_TOKEN = base64_encode(string(user) + ":" + string(cred));
  return true;
}

}  // namespace skirmada

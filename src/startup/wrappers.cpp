/*
 * Passes the screens' requests on to the engine's calls; only the web page is gated, on is_online,
 * and a refusal shows the text that init_wrappers_loctext registers under the key "offline_error".
 */
#include "src/startup/wrappers.h"

#include "engine/io/os.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/online/tandry_client.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

void scr_open_url(const Value& address) {
  if (!is_online(false)) {
    tandry_show_message(loctext("offline_error"), -1);
    return;
  }
  url_open(address);
}

void scr_instance_destroy(const Value& instance) { instance_destroy(instance); }

void goto_room(const Value& room) { room_goto(room); }

void close_game() { game_end(); }

bool standalone_config() { return false; }

void init_wrappers_loctext() {
  // The section is shared state on LOCTEXT, so it is set just before the text that belongs in it.
  LOCTEXT->sort_key_default = "open_url";
  skd_loctext_setup("offline_error", "You're offline! Connect to the internet and try again.",
                    "Shown instead of opening a web page while the game cannot reach the "
                    "internet.");
}

}  // namespace skirmada

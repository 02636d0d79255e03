// The steps that run every frame while the account screens are open: the sign-in menu's idle
// step (the method chooser waiting for a press: the attempt's fields cleared, no method chosen,
// no automatic login pending, the credentials and connection checks of the common ending) and
// the account room's watch over its screen objects, against a plain C++ struct doing the same
// field writes and checks.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/ratio_reporter.h"
#include "bench/started_game.h"
#include "engine/io/os.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/online/o_tandry_login_manager.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_file_directory.h"
#include "src/startup/o_init.h"

using namespace engine;
using namespace skirmada;

namespace {

struct Session {
  o_tandry_login_menu* menu = nullptr;
  o_tandry_login_manager* manager = nullptr;
};

// The real start-up, then the account room with its sign-in menu (nobody has signed in).
Session open_session() {
  bench::start_game_once("sign_in_menu");
  game_run_until([] { return room() != room_user_transition(); }, 600);
  engine::detail::os_set_network_stand_in(true);
  TANDRY_WEB_FUNCTION_ENABLED = true;
  TANDRY_IS_AVAILABLE = true;
  TANDRY_SERVER = 1;
  room_goto(room_get_index("rm_tandry_login"));
  game_frames(3);
  Session s;
  s.menu = instance_get<o_tandry_login_menu>(instance_find(o_tandry_login_menu_object(), 0));
  s.manager =
      instance_get<o_tandry_login_manager>(instance_find(o_tandry_login_manager_object(), 0));
  return s;
}

void BM_SignInIdleFrame(benchmark::State& state) {
  const Session s = open_session();
  if (!s.menu || !s.manager) {
    state.SkipWithError("no sign-in menu");
    return;
  }
  for (auto _ : state) {
    s.menu->on_step();
    s.manager->on_step();
    benchmark::DoNotOptimize(s.menu->confirmation_timer);
  }
  if (!instance_exists(s.menu->id.value()) || s.menu->ui_state != Value(0)) {
    state.SkipWithError("the menu left its idle state");
  }
}
BENCHMARK(BM_SignInIdleFrame);

struct PlainMenu {
  double ui_state = 0, login_method = -1, nonce_http_id = -1, login_http_id = -1,
         nonce_consume_http_id = -1, confirmation_attempts = 0, confirmation_timer = 0;
  std::string user_email_address, nonce;
};

void BM_SignInIdleFrame_Baseline(benchmark::State& state) {
  PlainMenu m;
  bool auto_login = false, lost_credentials = false, online = true, screen = true;
  benchmark::DoNotOptimize(auto_login);
  benchmark::DoNotOptimize(lost_credentials);
  for (auto _ : state) {
    m.nonce_http_id = m.login_http_id = m.nonce_consume_http_id = -1;
    m.user_email_address.clear();
    m.nonce.clear();
    m.confirmation_attempts = 0;
    m.confirmation_timer = -1;
    if (m.login_method >= 0) m.ui_state = 1;
    if (auto_login) m.login_method = 0;
    if (lost_credentials) m.ui_state = 11;
    benchmark::DoNotOptimize(online);
    benchmark::DoNotOptimize(screen);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_SignInIdleFrame_Baseline);

}  // namespace

int main(int argc, char** argv) {
  return bench::run_with_ratios(argc, argv, true, "a plain struct's same writes and checks");
}

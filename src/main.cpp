#include <cstdio>
#include <string>

#include "engine/graphics/render.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/core/log/vantor_internal.h"
#include "src/startup/o_init.h"
#include "src/startup/program_load.h"
#include "src/startup/registration_table.h"
#include "src/startup/version.h"

using namespace engine;
using namespace skirmada;

namespace {

// A headless session draws offscreen at the fixed frame time: the first frame runs the whole
// start-up, which ends in the user-transition room; that room then runs for a second and the
// session reports where it stands.
int run_headless() {
  constexpr int kStartupFrameLimit = 600;
  OffscreenPlatform offscreen;
  if (!offscreen.open(1280, 720)) return 1;
  game_set_platform(&offscreen);
  game_frame();
  std::printf("Drew the first frame of the start-up\n");
  std::fflush(stdout);
  const bool arrived =
      game_run_until([] { return room() == room_user_transition(); }, kStartupFrameLimit);
  const long long frames = static_cast<long long>(game_frame_count());
  if (arrived) game_frames(60);
  if (arrived) {
    std::printf("Start-up reached %s in frame %lld; %lld frames run\n",
                room_get_name(room()).c_str(), frames, static_cast<long long>(game_frame_count()));
  } else {
    std::printf("Start-up did not reach the user transition in %d frames (room %s)\n",
                kStartupFrameLimit, room_get_name(room()).c_str());
  }
  if (game_ended()) std::printf("The game ended with exit code %d\n", game_exit_code());
  game_set_platform(nullptr);
  render_close();
  return vantor_headless_exit_code(arrived);
}

}  // namespace

int main(int argc, char** argv) {
  set_program_arguments(argc, argv);
  // Before anything reads or writes a file: what saves cut short by a killed process left.
  file_remove_stale_temporaries();
  // What the script files settle when the program loads, before the first room.
  program_load();
  std::printf("Skirmada %s\n", game_get_version().str().c_str());
  // Every object, room and record type, in one fixed order, before the first room.
  registration_table_run();
  if (!vantor_headless && platform_display_available()) {
    SdlPlatform window;
    if (window.open(1280, 720, "Skirmada")) {
      game_set_platform(&window);
      const int code = game_run();
      game_set_platform(nullptr);
      return code;
    }
  }
  return run_headless();
}

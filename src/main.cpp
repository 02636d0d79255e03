#include <cstdio>

#include "engine/io/environment.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/core/log/vantor_internal.h"
#include "src/startup/registration_table.h"
#include "src/startup/version.h"
#include "src/ui/core/trellane_frames.h"

int main(int argc, char** argv) {
  engine::set_program_arguments(argc, argv);
  // Before anything reads or writes a file: what saves cut short by a killed process left.
  engine::file_remove_stale_temporaries();
  // What the script files settle when the program loads, before the first room.
  skirmada::echo_unit_start();
  skirmada::vantor_internal_unit_start();
  skirmada::assertions_unit_start();
  skirmada::trellaneframes_unit_start();
  // Every object, room and record type, in one fixed order, before the first room.
  skirmada::registration_table_run();
  // The engine's drawing test scene, registered after the game's table so that it never moves
  // the game's indices.
  engine::draw_demo_register();
  std::printf("Skirmada %s\n", skirmada::game_version().c_str());
  // Until the game's own rooms exist, the program shows the engine's test scene: in a window
  // where a display exists, else rendered offscreen to a picture in the game folder.
  return engine::draw_demo_run(argc, argv);
}

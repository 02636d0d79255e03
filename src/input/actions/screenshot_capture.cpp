/*
 * Saves the screen under a name made from the current date and time, then passes that same name to
 * the Steam layer.
 */
#include "src/input/actions/screenshot_capture.h"

#include "engine/core/date.h"
#include "engine/core/strings.h"
#include "engine/graphics/display.h"
#include "engine/input/keyboard.h"
#include "src/platform/steam_layer.h"

namespace skirmada {

using namespace engine;

std::string screenshot_file_name(const std::string& date_text) {
  std::string text = date_text;
  for (char& c : text) {
    // A "/" left in the text would be read as a folder below Screenshots, and Windows file names
    // allow no ":".
    if (c == '/' || c == ':' || c == ' ') c = '_';
  }
  return "Screenshots/" + string_lower(text) + ".png";
}

void screenshot_capture_frame() {
  if (!steam_layer_is_screenshot_requested() && !keyboard_check_pressed(vk_printscreen)) return;
  const std::string name = screenshot_file_name(date_datetime_string(date_current_datetime()));
  screen_save(name);
  steam_layer_send_screenshot(name, window_get_width(), window_get_height());
}

}  // namespace skirmada

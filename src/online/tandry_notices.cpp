#include "src/online/tandry_notices.h"

#include "src/core/text/string_utils.h"
#include "src/online/tandry_texts.h"
#include "src/text/loctext.h"

namespace skirmada {

std::string tandry_menu_get_bottom_text() {
  const std::string powered =
      engine::string(string_interpolate(tandry_get_text("tandry_powered"), loctext("game_title")));
  return powered + "\n" + tandry_get_text("terms") + "\n" + tandry_get_text("unlink");
}

}  // namespace skirmada

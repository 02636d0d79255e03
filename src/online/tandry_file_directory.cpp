#include "src/online/tandry_file_directory.h"

#include "engine/core/array.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"

namespace skirmada {

using namespace engine;

std::string tandry_get_file_directory(StrArg folder) {
  std::string path = string(array_get(TANDRY_ROOT_DIRECTORIES, real(TANDRY_SERVER)));
  path += folder.view();
  if (on_steam() && steam_layer_initialised()) {
    path = string(steam_layer_user_steam_id()) + "/" + path;
  }
  return path;
}

}  // namespace skirmada

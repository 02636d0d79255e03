#include "src/startup/version.h"

#include "engine/core/array.h"

namespace skirmada {

std::string game_version() { return SKIRMADA_VERSION; }

engine::Value game_get_version(const engine::Value& format) {
  if (format.is_string() && format.str() == "number") return 1000005;
  if (format.is_string() && format.str() == "array") return engine::array_of({1, 0, 5, 3});
  return "1.0.5-rc.3";
}

}  // namespace skirmada

#include "src/tools/custom_matchup.h"

#include <string>

#include "engine/io/file.h"
#include "src/core/data/json_helpers.h"

namespace skirmada {

using namespace engine;

void custom_matchup_load() {
  const char* name = "DevTools/custom_matchup.json";
  if (!file_exists(name)) return;
  const auto path = file_resolve(name, false);
  const auto bytes = path ? file_read_all(*path) : std::nullopt;
  if (!bytes) return;
  CUSTOM_MATCHUP = json_parse_safe(std::string(bytes->begin(), bytes->end()));
}

}  // namespace skirmada

/*
 * Encodes maps as JSON with "{}" as the fallback, then shortens whole numbers: 5.000000 becomes 5.
 */
#include "src/files/json_encode_short.h"

#include "engine/core/ds_json.h"
#include "engine/core/error.h"
#include "engine/core/strings.h"

namespace skirmada {

using namespace engine;

std::string json_encode_safe(const Value& map) {
  try {
    return json_encode(map);
  } catch (const EngineThrow&) {
    return "{}";
  }
}

std::string json_encode_short(const Value& map) {
  return string_replace_all(json_encode_safe(map), ".000000", "");
}

}  // namespace skirmada

#include "src/core/text/unique_ids.h"

#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "src/core/log/echo.h"

namespace skirmada {

using namespace engine;

std::string unique_id_generate_random(const Value& existing, const Value& max) {
  const double top = real(max);
  int attempts = 0;
  std::string id;
  do {
    id = string_real(irandom(top));
    ++attempts;
    if (attempts > 100) echo("Unique ID space is too constrained.");
    if (attempts > 1000)
      show_error("Unable to generate unique ID. Not enough available IDs.", true);
  } while (struct_exists(existing, id));
  return id;
}

}  // namespace skirmada

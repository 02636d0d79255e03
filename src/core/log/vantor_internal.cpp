#include "src/core/log/vantor_internal.h"

#include "engine/core/strings.h"
#include "engine/io/environment.h"

namespace skirmada {

using namespace engine;

void vantor_internal_unit_start() {
  vantor_headless = false;
  const double count = parameter_count();
  if (count > 0) {
    for (double i = 0; i < count; ++i) {
      if (string_count("--vantor_headless", parameter_string(i + 1)) > 0) {
        vantor_headless = true;
        break;
      }
    }
  }
}

}  // namespace skirmada

#include "src/startup/dev_config.h"

namespace skirmada {

namespace {

std::optional<bool>& stand_in() {
  static std::optional<bool> on;
  return on;
}

}  // namespace

bool dev_config() { return stand_in().value_or(false); }

void dev_config_stand_in(std::optional<bool> on) { stand_in() = on; }

}  // namespace skirmada

#include "src/settings/setting_values.h"

namespace skirmada {

using namespace engine;

Value setting_get_value(const Value& /*key*/, const Value& /*apply_enabled*/) { return 0; }

}  // namespace skirmada

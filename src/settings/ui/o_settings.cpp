#include "src/settings/ui/o_settings.h"

#include "engine/world/object.h"

namespace skirmada {

using namespace engine;

Value o_settings_register() { return object_register<o_settings>("o_settings"); }
Value o_settings_object() { return object_of<o_settings>(); }

}  // namespace skirmada

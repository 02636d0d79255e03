#pragma once
// o_settings: the object of the settings room. Its Create event opens the settings screen and
// its Room End event closes it; the screen comes with the settings screens.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_settings : public engine::Instance {};

engine::Value o_settings_register();
engine::Value o_settings_object();

}  // namespace skirmada

#pragma once
// The platform's device accounts: the one signed in now and the one the next user transition
// switches to. Both start undefined; desktop systems have none.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value DEVICE_CURRENT_USER;
inline engine::Value DEVICE_TARGET_USER;

}  // namespace skirmada

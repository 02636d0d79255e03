#pragma once
// o_tandry_user_manager: the object that owns the user manager screen. In this form it is the
// object alone, so that the sign-in menu and the account screens' room can create, watch and
// destroy it.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_tandry_user_manager : public engine::Instance {};

engine::Value o_tandry_user_manager_register();
engine::Value o_tandry_user_manager_object();

}  // namespace skirmada

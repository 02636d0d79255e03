#pragma once
// o_tandry_account_deletion: the object that owns the account-deletion screen. In this form it is
// the object alone, so that the sign-in menu and the account screens' room can create, watch and
// destroy it.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_tandry_account_deletion : public engine::Instance {};

engine::Value o_tandry_account_deletion_register();
engine::Value o_tandry_account_deletion_object();

}  // namespace skirmada

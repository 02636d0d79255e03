#pragma once
// o_tandry_email_adder: the object that owns the add-e-mail screen. In this form it is the object
// alone, so that the sign-in menu and the account screens' room can create, watch and destroy it.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_tandry_email_adder : public engine::Instance {};

engine::Value o_tandry_email_adder_register();
engine::Value o_tandry_email_adder_object();

}  // namespace skirmada

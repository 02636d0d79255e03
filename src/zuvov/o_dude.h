#pragma once
// o_dude: the dude fighter (instances of o_dude itself are the dudes of temporary types) and
// o_roster_dude, the fighters of roster dudes of every other type. The dude create event sets
// the friend and foe objects after the fighter's; the dude object's own fields, step and
// clean-up come with the dude model.

#include "engine/core/value.h"
#include "src/combat/o_all_zuvov.h"

namespace skirmada {

class o_dude : public o_all_zuvov {
 public:
  void on_create() override;
};

class o_roster_dude : public o_dude {};

engine::Value o_dude_register();
engine::Value o_roster_dude_register();
engine::Value o_dude_object();
engine::Value o_roster_dude_object();

}  // namespace skirmada

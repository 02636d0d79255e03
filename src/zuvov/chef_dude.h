#pragma once
// The chef dude: his type with the Burger ability, the burger routines and the chef's class
// relics. Every direct attack of a chef prepares a burger, a count kept on his battlefield
// instance (`burgers`, capped at `burgers_max`); burgers go to roster dudes hit down to half of
// their hit points or less, and a chef at his cap delivers one to the most injured roster dude.
// A delivered burger heals a share of the chef's damage and carries the relics' buffs.

#include "engine/core/value.h"

namespace skirmada {

// The Catering Truck's block-chance buff, applied to the chef for every burger he prepares;
// undefined until a round start of a run that owns the relic.
inline engine::Value CATERING_TRUCK_BUFF;

// Runs on a chef's battlefield instance (self): prepares one burger (a delivery when he is at
// his cap), with the Catering Truck buff and the Rush Order repeat.
void chef_create_burger();
// Runs on a chef's battlefield instance (self): spends one burger healing the target instance
// for the chef's damage times his `burger_healing_amount`, with the relics' riders.
void chef_use_burger(const engine::Value& target);
// The food amount, doubled by the Oregano relic in the ranch and battle rooms.
double oregano_apply(double value);
// Registers the chef's seven class relics.
void init_chef_relics();

}  // namespace skirmada

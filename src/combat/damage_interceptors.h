#pragma once
// The content operations that take part of a hit on a dude elsewhere, called by take_damage by
// name on the hit fighter (the current instance), each answering the damage the fighter still
// takes, and the storing of damage into a time dude's anomalies. Their owners are the dude
// classes, relics and trinkets that set the damage aside (a dentist's novocaine, a paladin's
// blessing, a warlock's pact, a lich's thralls, the Bad Credit trinket, the Laughing Gas relic,
// the time dude). The novocaine and the laughing gas are the dentist's
// (src/zuvov/dentist_dude.cpp), the Evil Quill's redirection and the pact the warlock's
// (src/zuvov/warlock.cpp), the blessing the paladin's (src/zuvov/paladin.cpp), the thralls' storing
// and the restoring of a thrall the lich's (src/zuvov/lich.cpp), the Bad Credit's store the
// trinket's (src/items/trinkets/full_game_trinkets_more.cpp), the anomalies' store the time
// dude's (src/zuvov/time_dude.cpp).

#include "engine/core/value.h"

namespace skirmada {

class o_combatant;

double novocaine_intercept_damage(o_combatant& self, double damage, double stacks,
                                  const engine::Value& book = engine::undefined);
double evil_quill_intercept_damage(o_combatant& self, double damage);
double bless_intercept_damage(o_combatant& self, double damage, const engine::Value& source);
void warlock_dude_change_pact(o_combatant& self, double amount);
double lich_intercept_damage(o_combatant& self, double damage);
double bad_credit_intercept_damage(o_combatant& self, double damage);
double laughing_gas_intercept_damage(o_combatant& self, double damage, double stacks);
void anomaly_store_damage(const engine::Value& source, double damage);

// The responses of a few dude classes to a hit on a dude (the hit's DamageInfo, or the dude's
// instance id): a thrall-felled dude brought back, floof balls, the explorer's canteen
// (src/zuvov/explorer_dude.cpp; true when a sip answered the hit), the chef's burger. None of the
// others acts until its class exists.
void lich_restore_dude(const engine::Value& instance);
void mutant_ball_check(o_combatant& self);
bool explorer_check_damage_response(const engine::Value& damage_info);
void chef_check_damage_response(const engine::Value& instance);

}  // namespace skirmada

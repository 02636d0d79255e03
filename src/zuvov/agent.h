#pragma once
// The agent dude (type "agent"): his type (control, action family) with the ability GET DOWN!,
// the Asset buff it hands out, the dash to the roster dude most in danger, and his seven class
// relics.
//
// A direct hit of his that lands wins a dash by his chance (15 %); at his next free step (not
// dashing, stunned or knocked back) he dashes to the living roster dude with the lowest score:
// hit points plus temporary health, a quarter of that for a dude who is not an Asset yet. Every
// dash start of an agent gives him a Cuffed Briefcase stack and a Cool Shades roll when those
// relics are owned; a dash to a dude of his own team makes that dude an Asset for 8 seconds with
// temporary health of 20 % of his maximum health (and an Earpiece stack when owned).
// init_agent_dude (dude_class_registrations.h) registers the type.

#include "engine/core/value.h"

namespace skirmada {

// The seconds an Asset and its temporary health last (8); the Earpiece's duration too.
inline engine::Value ASSET_DURATION = 8;
// The Asset buff definition shared by every agent: its name is set in the current language and
// its stats rebuilt from the owned relics at every agent's set-up.
inline engine::Value AGENT_ASSET_BUFF;
// The scoreboard source of the Assets' temporary health: id "get_down", named after the
// agent's ability, with his icon.
inline engine::Value AGENT_SYNERGY_SCOREBOARD_SOURCE;

// On an agent's battlefield instance (self): spends the pending dash and dashes to the roster
// dude most in danger, when there is one (never a summon, nor the agent himself).
void agent_dude_dash();
// On a dashing agent's battlefield instance (self): with "r_cool_shades" owned and its chance
// won, an explosion at the agent that splits his DPS times the relic's `dps` among up to its
// `num_enemies` enemies within 600.
void cool_shades_check();
// Registers the agent's seven class relics, in their fixed order.
void init_agent_relics();

}  // namespace skirmada

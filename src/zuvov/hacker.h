#pragma once
// The hacker dude: his type (a single-target dealer of the action family) and Exploits. One
// battle-wide timer, shared by every hacker, runs through the combat frames of a battle with a
// hacker on the roster; every EXPLOIT_MAXTIME seconds of it each standing hacker gains an
// exploit. A dude holding exploits spends them all on his next attack of a standing target, in
// one extra direct strike of EXPLOIT_DAMAGE times his dps per exploit, booked under
// EXPLOIT_SCOREBOARD_SOURCE. Any dude may hold exploits: relics hand them to others too. Of the
// hacker's relics, Exfiltrate.exe may shield a dude that gains exploits, DDOS may give spent ones
// back with a damage stack, Script Kitty gives crit chance to a dude using them; Fork Bomb, Red
// Team, Firewall and White Hat act through their own hooks. init_hacker_dude
// (dude_class_registrations.h) registers the type.

#include "engine/core/value.h"

namespace skirmada {

class o_combatant;

// Seconds of the exploit timer per generation.
inline engine::Value EXPLOIT_MAXTIME = 4;
// One exploit's damage, as a fraction of the attacker's dps.
inline engine::Value EXPLOIT_DAMAGE = 0.25 * EXPLOIT_MAXTIME.number();

// Advances the shared timer by the seconds while a hacker is on the roster; when it reaches
// EXPLOIT_MAXTIME, one generation runs and the interval is taken off (the rest carries).
void exploit_timer_increment(const engine::Value& seconds);
// One generation: counted in EXPLOITS_GENERATED; every standing hacker gains an exploit.
void hackers_generate_exploit();
// The fighter gains `count` exploits (1 when undefined), then, with Exfiltrate.exe owned and its
// cooldown over, rolls once per exploit for its temporary health.
void gain_exploits(o_combatant& fighter, const engine::Value& count = engine::undefined);
// On the attacking dude: when it holds exploits and the target exists with hit points above 0,
// spends them all on the target in one direct strike; otherwise nothing.
void exploit_use(o_combatant& attacker, const engine::Value& target);
// The hacker's class relics, in their order: Fork Bomb, Script Kitty, Exfiltrate.exe, Red Team,
// Firewall, White Hat, DDOS.
void init_hacker_relics();

}  // namespace skirmada

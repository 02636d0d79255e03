#pragma once
// The start-up's trinkets on the zuvov battlefield: two dude types ("wielder" and "other"), the
// match clock at 0 and a frame of 1/60 s, with helpers that read and set a fighter's fields and
// build hit records.

#include "engine/core/method.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/trinkets/init_trinkets.h"
#include "tests/items/trinkets/trinkets_fixture.h"

namespace skirmada::testing {

using engine::Value;

class BaseTrinketsTest : public TrinketsTest {
 protected:
  void SetUp() override {
    TrinketsTest::SetUp();
    init_trinkets();
    dude_type("wielder");
    dude_type("other");
    MATCH_TIMER_SLOMO = 0;
    SLOMO_SECONDS = 1.0 / 60;
    GAMEPLAY_FRAME_FLASHES = engine::array_create(0);
  }
  static Value vars(const char* id) { return trinket_get_info(Value(id))["effects"]["variables"]; }
  static Value field(o_combatant& f, const char* name) {
    return engine::variable_instance_get(f.id.value(), name);
  }
  static void set(o_combatant& f, const char* name, const Value& v) {
    engine::variable_instance_set(f.id.value(), name, v);
  }
  static Combatant& record(o_combatant& f) {
    return *engine::struct_cast<Combatant>(f.combatant_struct);
  }
  static double hp(o_combatant& f) { return engine::real(record(f).hp); }
  static void set_hp(o_combatant& f, double v) {
    record(f).hp = v;
    record(f).hp_percent = v / engine::real(record(f).stats["hpmax"]);
  }
  // A hit record of the bus's damage events.
  static Value hit(o_combatant* source, o_combatant* target, double amount) {
    const Value d = Value(engine::struct_new<DamageInfo>());
    d.set("source", source ? source->id.value() : Value(-4));
    d.set("target", target ? target->id.value() : Value(-4));
    d.set("amount", amount);
    return d;
  }
};

}  // namespace skirmada::testing

/*
 * Gives the fighter record its runtime type, its starting values and a quick checked cast. Both
 * constructors run the same init, whether the record is a plain one or the base of an extending
 * type. combatant_of turns a generic value back into a typed pointer and remembers the last two
 * record types it accepted, in atomics shared by the whole program.
 */
#include "src/combat/combatant.h"

#include <atomic>

#include "engine/core/array.h"
#include "src/combat/combatant_sprites.h"
#include "src/combat/combatant_type.h"
#include "src/core/geometry/vec2.h"

namespace skirmada {

using namespace engine;

// The descriptor is built on the first call and keeps its address until the program ends, which
// combatant_of needs in order to compare types by pointer.
const StructType& Combatant::type_info() {
  static const StructType t("Combatant", nullptr,
                            {ENGINE_FIELD(Combatant, instance),
                             ENGINE_FIELD(Combatant, stats),
                             ENGINE_FIELD(Combatant, knockout_rounds),
                             ENGINE_FIELD(Combatant, impact_visual_scale),
                             ENGINE_FIELD(Combatant, foot_position),
                             ENGINE_FIELD(Combatant, smear_sprite),
                             ENGINE_FIELD(Combatant, icon),
                             ENGINE_FIELD(Combatant, color),
                             ENGINE_FIELD(Combatant, hp_percent),
                             ENGINE_FIELD(Combatant, traits),
                             ENGINE_FIELD(Combatant, flying),
                             ENGINE_FIELD(Combatant, flight_height),
                             ENGINE_FIELD(Combatant, height_modifier),
                             ENGINE_FIELD(Combatant, healthbar_sort_value),
                             ENGINE_FIELD(Combatant, on_step),
                             ENGINE_FIELD(Combatant, on_setup),
                             ENGINE_FIELD(Combatant, on_take_damage),
                             ENGINE_FIELD(Combatant, on_spawn),
                             ENGINE_FIELD(Combatant, on_deal_damage),
                             ENGINE_FIELD(Combatant, on_attack),
                             ENGINE_FIELD(Combatant, on_dash_target_lost),
                             ENGINE_FIELD(Combatant, on_combat_start),
                             ENGINE_FIELD(Combatant, on_death),
                             ENGINE_FIELD(Combatant, on_block),
                             ENGINE_FIELD(Combatant, on_evade),
                             ENGINE_FIELD(Combatant, on_deflect),
                             ENGINE_FIELD(Combatant, on_heal_received),
                             ENGINE_FIELD(Combatant, on_lifesteal),
                             ENGINE_FIELD(Combatant, on_cleanup),
                             ENGINE_FIELD(Combatant, get_thrown_sound),
                             ENGINE_FIELD(Combatant, id),
                             ENGINE_FIELD(Combatant, type),
                             ENGINE_FIELD(Combatant, combatant_type),
                             ENGINE_FIELD(Combatant, hp),
                             ENGINE_FIELD(Combatant, sprite),
                             ENGINE_FIELD(Combatant, visual_scale),
                             ENGINE_FIELD(Combatant, radius),
                             ENGINE_FIELD(Combatant, hit_sounds)},
                            struct_factory<Combatant>);
  return t;
}

Combatant::Combatant() : Struct(type_info()) { init(); }
// For extending types, which pass their own descriptor. init runs before the body of the extending
// constructor, so that body can replace what init has set, such as hit_sounds.
Combatant::Combatant(const StructType& type) : Struct(type) { init(); }

void Combatant::init() {
  // Each record gets a Vec2 and arrays of its own; with shared ones, a trait added to one fighter
  // would show up on the others.
  foot_position = Value(struct_new<Vec2>(0, 0));
  smear_sprite = combatant_sprite_smear_default();
  icon = combatant_sprite_icon_record_default();
  color = combatant_default_color();
  traits = array_create(0);
  // Member initialisers have already run at this point, so this copies hp_percent's starting value
  // of 1.
  healthbar_sort_value = hp_percent;
  hit_sounds = array_create(0);
  // combatant_inherit_from_type adds these two.
  remove("on_cleanup");
  remove("get_thrown_sound");
}

namespace {

// The last two record types found to be fighter records (a record type is a static object, so
// its address names it for the whole program): the roster dude's and the enemy record's, in a
// battle.
std::atomic<const StructType*> g_record_types[2] = {nullptr, nullptr};

}  // namespace

Combatant* combatant_of(const Value& record) noexcept {
  if (!record.is_struct_value()) return nullptr;
  Struct* s = record.struct_obj();
  const StructType* t = s->struct_type();
  // Must come before the cache test: a null type would match a slot that is still empty and skip
  // the type check.
  if (!t) return nullptr;
  // Relaxed loads are enough because a slot carries nothing but the address itself. A stale or
  // empty slot merely sends the call on to struct_cast, which gives the same answer more slowly.
  if (t == g_record_types[0].load(std::memory_order_relaxed) ||
      t == g_record_types[1].load(std::memory_order_relaxed)) {
    // The unchecked cast holds because a type enters the cache only after struct_cast has accepted
    // a record of it.
    return static_cast<Combatant*>(s);
  }
  Combatant* c = struct_cast<Combatant>(record);
  // Failures are not remembered, so a struct that is no fighter record goes through struct_cast on
  // every call.
  if (c) {
    // The newer entry moves down before the new type takes its place: from {A, B}, a record of
    // type C leaves {C, A} and B is dropped. Calls that alternate between two types therefore keep
    // hitting, while a third type in the rotation costs extra casts but never a wrong result.
    g_record_types[1].store(g_record_types[0].load(std::memory_order_relaxed),
                            std::memory_order_relaxed);
    g_record_types[0].store(t, std::memory_order_relaxed);
  }
  return c;
}

}  // namespace skirmada

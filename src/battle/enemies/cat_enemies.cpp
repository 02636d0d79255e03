// The big cats share one body layout, smear, height and sound fallbacks, and climb from the
// small Cougar to the huge Sabertooth. Their traits: Pack Mentality moves part of each hit a
// pack member takes onto random mates of its type (never below 1 hit point, never on a killing
// blow); Proud buffs every living Lion for 10 seconds when a Lion or a Lioness dies, each
// application on its own timer; Pounce now and then throws a nearby dude that cannot resist
// throws, stuns him and dashes after him; Sharp Claws is its piercing stat.

#include "src/battle/enemies/cat_enemies.h"

#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/world/instance.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/arena.h"
#include "src/battle/combatant_traits.h"
#include "src/battle/enemies/enemy_definition.h"
#include "src/battle/trait_common.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/array_random.h"
#include "src/core/log/echo.h"
#include "src/core/time/ql_delta_time.h"
#include "src/text/glossary.h"

namespace skirmada {

using namespace engine;

namespace {

// One cat's own numbers; an unset (negative) cleave reduction, stun resistance or starting
// round leaves the record's default.
struct CatRow {
  const char* id;
  const char* name;
  const char* plural;
  // Rows are filled by position and these are all doubles, so two swapped values still compile.
  // The Cougar's row reads as starting week -1, 20 hit points, 3 dps, attack speed 1.5, speed 2,
  // cleave 1, cleave reduction -1, stun resistance 2, throw resistance 0.85, throw chance 0 and
  // visual scale 0.45. Zero is a set value: init_cat_enemies leaves out an optional number only
  // when it is below zero.
  double starting_week, hpmax, dps, attack_speed, speed, cleave, cleave_reduction, stun_resistance,
      throw_resistance, throw_chance, visual_scale;
  // Null for a cat that has Sharp Claws alone; otherwise the trait listed ahead of it.
  const char* family_trait;
  const char* thrown_sound;
};

// Some ids are repeated as literals below: "bigcat_lion" finds the Lions to buff, the Lion and
// Lioness ids end the names of Proud's kill hooks, and "bigcat_sabertooth" selects its own hit
// sound. Renaming one here means changing those too.
constexpr CatRow kCats[] = {
    {"bigcat_cougar", "Cougar", nullptr, -1, 20, 3, 1.5, 2, 1, -1, 2, 0.85, 0, 0.45, nullptr,
     "sfx_animal_bigcat_thrown"},
    {"bigcat_leopard", "Leopard", nullptr, 20, 34, 7, 1.5, 2, 1.5, 0.3, -1, 0.85, 0, 0.55, nullptr,
     "sfx_animal_bigcat_thrown"},
    {"bigcat_panther", "Panther", nullptr, -1, 70, 13, 1.6, 3, 2, 0.3, 5, 0.85, 0, 0.7, nullptr,
     "sfx_animal_bigcat_thrown"},
    {"bigcat_lioness", "Lioness", "Lionesses", 100, 80, 14, 1.5, 3, 1.5, 0.3, 5, 0.85, 0, 0.65,
     "t_pack", "sfx_animal_bigcat_large_thrown"},
    {"bigcat_lion", "Lion", nullptr, 100, 120, 17, 1.4, 3, 2, 0.3, 5, 0.85, 0, 0.9, "t_proud",
     "sfx_animal_bigcat_lion_thrown"},
    {"bigcat_tiger", "Tiger", nullptr, 60, 160, 20, 1.4, 3, 2, 0.15, 5, 0.95, 0, 0.95, "t_pounce",
     "sfx_animal_bigcat_tiger_thrown"},
    {"bigcat_sabertooth", "Sabertooth", nullptr, 90, 350, 25, 1.3, 3, 4, 0.2, 10, 0.9, 0.2, 1.1,
     "t_pounce", "sfx_animal_bigcat_sabertooth_thrown"},
};

// Pack Mentality: the hit cat's scope is the record's target.
Value pack_take_damage(const Value& self, Args a) {
  const Value info = trait_arg(a);
  if (static_cast<bool>(info["killing_blow"])) return Value();
  const o_combatant* cat = combatant_instance(info["target"]);
  if (!cat) return Value();
  const Value v = self["variables"];
  const double num_split = real(v["num_split"]);
  // Each draw carries an equal part of the moved damage: a hit of 40 with a transfer of 0.3 and 2
  // draws gives 40 * 0.3 / 2 = 6 per draw.
  const double share = real(info["amount"]) * real(v["transfer_amount"]) / num_split;
  const Value mates = struct_get(LIVING_ENEMY_INSTANCES_BY_TYPE, engine::string(cat->type));
  double total = 0;
  // Each draw is independent and the list can hold the hit cat itself, so both draws may find the
  // same mate, and a draw that finds the cat is lost, not repeated. A cat alone of its type moves
  // nothing.
  for (int i = 0; i < static_cast<int>(num_split); ++i) {
    const o_combatant* mate = combatant_instance(array_get_random(mates));
    if (!mate || mate == cat) continue;
    // The cap leaves a mate 1 hit point: with a share of 6, a mate on 4 loses only 3, and one
    // already on 1 is passed over. Health is read again on each draw because an earlier draw may
    // have lowered it.
    const double d = std::min(mate->record_hp() - 1, share);
    if (!real_gt(d, 0)) continue;
    combatant_hp_change(mate->combatant_struct, -d);
    total += d;
  }
  // The cat gets back what the mates were charged, not the planned transfer. If one mate lost 6
  // and the other 3, it regains 9 of the 40, so health is moved and not created.
  if (real_gt(total, 0)) combatant_hp_change(cat->combatant_struct, total);
  return Value();
}

// Rebuilds the buff from the trait's variables at each round start, so a changed damage or
// duration reaches the deaths that follow. The "id" member also marks the definition as ready,
// since proud_buff_apply stops without it.
Value proud_round_start(const Value& self, Args) {
  const Value v = self["variables"];
  struct_set(
      v, "buff_struct",
      struct_create(
          {{"id", "t_proud"},
           {"duration", v["duration"]},
           {"independent", true},
           {"color", make_color_rgb(255, 200, 200)},
           {"stats", struct_create({{"damage", v["damage"]}, {"visual_scale_modifier", 0.03}})}}));
  return Value();
}

// Here self is Proud's effects record, passed on whole because proud_buff_apply looks up the buff
// in its variables.
Value proud_death(const Value& self, Args) {
  proud_buff_apply(self);
  return Value();
}

// The timer is kept per cat, because the trait's variables are one record for the Tiger and the
// Sabertooth alike. pounce_step reads both values set here, so this has to run first.
Value pounce_setup(const Value& self, Args a) {
  const Value inst = trait_arg(a);
  if (!combatant_instance(inst)) return Value();
  const Value duration = self["variables"]["cooldown_duration"];
  trait_set_var(inst, "pounce_cooldown_duration", duration);
  // With a duration of 8 the first pounce comes due after 0.5 to 8.5 seconds, which keeps cats
  // that arrive together from pouncing in step.
  trait_set_var(inst, "pounce_cooldown", random(real(duration)) + 0.5);
  return Value();
}

// The dudes the cat can pounce on: up, visible, hittable, not dashing, unable to resist a throw
// and within 200 of its body.
std::vector<o_combatant*> pounce_candidates(const o_combatant& cat) {
  std::vector<o_combatant*> found;
  with<o_combatant>(cat.hostile_object, [&](o_combatant& d) {
    if (!d.alive || d.invisible || d.invulnerable || d.dashing || !real_gt(d.record_hp(), 0) ||
        !real_eq(d.throw_resistance_realtime, 0)) {
      return;
    }
    // The gap is measured between body edges, not centres: with radii of 20 and 40, centres up to
    // 260 apart still pass.
    if (real_gt(point_distance(d.x, d.y, cat.x, cat.y) - (d.radius + cat.radius), 200)) return;
    found.push_back(&d);
  });
  return found;
}

Value pounce_step(const Value& self, Args a) {
  const Value inst = trait_arg(a);
  o_combatant* cat = combatant_instance(inst);
  if (!cat) return Value();
  const double cooldown = real(trait_var(inst, "pounce_cooldown")) - real(SLOMO_SECONDS);
  trait_set_var(inst, "pounce_cooldown", cooldown);
  // The timer goes on falling below zero during a stun, so a pounce that came due meanwhile is
  // tried on the first step after the stun ends.
  if (real_gt(cooldown, 0) || real_gt(cat->stun_timer, 0)) return Value();
  // Restarted before the search, so a cat that finds nobody waits the full cooldown again instead
  // of searching on every step.
  trait_set_var(inst, "pounce_cooldown", trait_var(inst, "pounce_cooldown_duration"));
  const std::vector<o_combatant*> candidates = pounce_candidates(*cat);
  if (candidates.empty()) return Value();
  // The empty check above must stay ahead of this: size() is unsigned, and size() - 1 on an empty
  // list would wrap to a huge number. irandom includes its upper bound, hence the - 1.
  o_combatant& victim = *candidates[static_cast<size_t>(irandom(candidates.size() - 1))];
  double direction = random(360);
  // Six times in ten the random bearing is replaced by the one from the cat to the arena centre,
  // turned by up to 20 degrees either way.
  if (real_le(random(1), 0.6)) {
    direction = point_direction(cat->x, cat->y, real(ARENA_CENTER_X), real(ARENA_CENTER_Y)) +
                random_range(-20, 20);
  }
  const Value victim_id = victim.id.value();
  // The throw and the stun run with the victim as the current instance; the dash, timers and fixed
  // target below belong to the cat.
  with(victim_id, [&] {
    victim.get_thrown(direction, 3000, 0.3);
    stun_target(victim_id, 0, 1.5);
  });
  cat->dash_start(victim_id);
  cat->attack_timer = 0;
  cat->swing_timer = 0;
  cat->fixed_target_set(victim_id, 3);
  buff_apply(cat->combatant_id, self["variables"]["taunt_resist_buff"]);
  return Value();
}

}  // namespace

void proud_buff_apply(const Value& effects) {
  echo("Proud callback triggered");
  const Value lions = struct_get(LIVING_ENEMY_INSTANCES_BY_TYPE, "bigcat_lion");
  // With no list of Lions there is nobody to buff, as a Lioness can die in a battle that has none.
  if (!lions.is_array()) return;
  const Value buff = effects["variables"]["buff_struct"];
  // Before the first round start that saw the trait the definition is still empty.
  if (!struct_exists(buff, "id")) return;
  for (const Value& lion : array_items(lions)) {
    if (const o_combatant* f = combatant_instance(lion)) buff_apply(f->combatant_id, buff);
  }
}

void init_cat_enemies() {
  const double height_modifier = 0.65;
  for (const CatRow& c : kCats) {
    const bool sabertooth = std::string_view(c.id) == "bigcat_sabertooth";
    // The Sabertooth alone asks for its own hit sound; the other cats share one, and all of them
    // name the same fallback.
    const Value hit_sounds =
        sound_fallback(sabertooth ? "sfx_animal_bigcat_sabertooth_hit" : "sfx_animal_bigcat_hit",
                       "sfx_shmu_bite_hit");
    const Value thrown_sound = sound_fallback(c.thrown_sound, "sfx_animal_alpha_wolf_thrown");
    const Value traits =
        c.family_trait ? array_of({c.family_trait, "t_sharp_claws"}) : array_of({"t_sharp_claws"});
    const Value d = enemy_definition(c.id, 653, 956, hit_sounds,
                                     {{"left", 190},
                                      {"height_modifier", height_modifier},
                                      {"get_thrown_sound", thrown_sound},
                                      {"hpmax", c.hpmax},
                                      {"dps", c.dps},
                                      {"attack_speed", c.attack_speed},
                                      {"speed", c.speed},
                                      {"cleave", c.cleave},
                                      {"throw_resistance", c.throw_resistance},
                                      {"throw_chance", c.throw_chance},
                                      {"visual_scale", c.visual_scale},
                                      {"traits", traits}});
    // Unset members are left out of the record, not stored as -1 or null. The Cougar gets neither
    // a starting week nor a cleave reduction, while the Sabertooth gets both. These additions come
    // before enemy_type_define, so the type is built from the finished record.
    if (c.plural) struct_set(d, "name_plural", c.plural);
    if (c.starting_week >= 0) struct_set(d, "starting_week", c.starting_week);
    if (c.cleave_reduction >= 0) struct_set(d, "cleave_reduction", c.cleave_reduction);
    if (c.stun_resistance >= 0) struct_set(d, "stun_resistance", c.stun_resistance);
    enemy_type_define(c.id, c.name, d);
  }
}

// The handlers read their numbers from self["variables"] and the descriptions name the same keys
// in their placeholders, so renaming a variable means changing the record, the handler and the
// text together.
void init_cat_traits() {
  const Value pack =
      struct_create({{"variables", struct_create({{"transfer_amount", 0.3}, {"num_split", 2}})}});
  struct_set(pack, "on_take_damage_owner", method(undefined, NativeFunction(pack_take_damage)));
  trait_define("t_pack", "sp_trait_pack", "Pack Mentality",
               trait_description("{variables|transfer_amount|percent} of damage taken is {0} and "
                                 "split between {variables|num_split} other creatures of the "
                                 "same type.",
                                 {keyword("Transferred")}),
               {"gt_transfer"}, pack);
  const Value proud = struct_create(
      {{"variables",
        struct_create({{"damage", 0.1}, {"duration", 10}, {"buff_struct", struct_create()}})}});
  struct_set(proud, "on_round_start", method(undefined, NativeFunction(proud_round_start)));
  struct_set(proud, "on_killed_bigcat_lion", method(undefined, NativeFunction(proud_death)));
  struct_set(proud, "on_killed_bigcat_lioness", method(undefined, NativeFunction(proud_death)));
  trait_define("t_proud", "sp_trait_primal_rage", "Proud",
               trait_description("When a Lion or Lioness is defeated, all Lions gain an {0} "
                                 "{variables|damage|percent} {1} for {variables|duration} seconds.",
                                 {keyword("Independently Stacking"), keyword_stat("damage")}),
               {"gt_independent", "damage"}, proud);
  // One definition serves every pounce. Its duration of 2 is well under the cooldown of 8, so it
  // covers the time just after a pounce and not the wait for the next.
  const Value taunt_resist = struct_create({{"id", "taunt_resist_pounce"},
                                            {"duration", 2},
                                            {"stack_max", 1},
                                            {"stats", struct_create({{"taunt_resistance", 1}})}});
  const Value pounce =
      struct_create({{"variables", struct_create({{"cooldown", 0},
                                                  {"cooldown_duration", 8},
                                                  {"taunt_resist_buff", taunt_resist}})}});
  struct_set(pounce, "on_setup_owner", method(undefined, NativeFunction(pounce_setup)));
  struct_set(pounce, "on_step_owner", method(undefined, NativeFunction(pounce_step)));
  trait_define("t_pounce", "sp_trait_pounce", "Pounce",
               trait_description("Will sometimes {0} a Dude far away and then pounce on him.",
                                 {keyword("Throw")}),
               {"gt_thrown"}, pounce);
  // One constant feeds both the variables, which the text shows, and the last struct, so the two
  // figures cannot drift apart. This trait needs no hook.
  const double piercing = 0.25;
  trait_define("t_sharp_claws", "sp_trait_sharp_claws", "Sharp Claws",
               trait_description("This creature's attacks gain {variables|piercing|percent} {0}.",
                                 {keyword_stat("piercing")}),
               {"piercing"},
               struct_create({{"variables", struct_create({{"piercing", piercing}})}}),
               struct_create({{"piercing", piercing}}));
}

}  // namespace skirmada

#include "src/battle/combatant_traits.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/battle/bosses.h"
#include "src/battle/enemies/cat_enemies.h"
#include "src/battle/enemies/gorilla_enemies.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/o_combatant.h"
#include "src/screens/glossary.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

void init_projectile_traits() {}

void trait_plagued_init() {
  const Value variables = struct_create({{"healing_reduction", 0.01},
                                         {"stack_max", 10},
                                         {"duration", 5},
                                         {"buff_struct", struct_create()}});
  const Value effects = struct_create({{"variables", variables}});
  struct_set(effects, "on_round_start", method(undefined, [](const Value& self, Args) {
               const Value v = self["variables"];
               struct_set(
                   v, "buff_struct",
                   struct_create(
                       {{"id", "trait_plagued"},
                        {"name", trait_get_name("trait_plagued")},
                        {"icon", trait_get_icon("trait_plagued")},
                        {"stack_max", v["stack_max"]},
                        {"duration", v["duration"]},
                        {"stats", struct_create({{"healing_surge", -v["healing_reduction"]}})}}));
               return Value();
             }));
  struct_set(effects, "on_deal_damage_owner", method(undefined, [](const Value& self, Args a) {
               const Value info = a.size() > 0 ? a[0] : Value();
               if (static_cast<bool>(info["killing_blow"])) return Value();
               const Value buff = self["variables"]["buff_struct"];
               // Before the first round start that saw the trait, the definition is still
               // empty: there is nothing to apply yet.
               if (!struct_exists(buff, "id")) return Value();
               const o_combatant* target = combatant_instance(info["target"]);
               if (target) buff_apply(target->combatant_id, buff);
               return Value();
             }));
  struct_new<TraitInfo>(struct_create(
      {{"id", "trait_plagued"},
       {"icon", asset_get_index("sp_trait_plagued")},
       {"name", "Plagued"},
       {"description",
        engine::string(Value("Its {0} spread the Plague, reducing its target's {1} by "
                             "{variables|healing_reduction|percent} for {variables|duration} "
                             "seconds, stacking up to {variables|stack_max} times."),
                       Value(keyword_variable("Attacks")), Value(keyword_stat("healing_surge")))},
       {"glossary", array_of({"healing_surge"})},
       {"effects", effects}}));
}

void trait_stable_init() {
  const Value effects = struct_create();
  struct_set(effects, "on_setup_owner", method(undefined, [](const Value&, Args a) {
               if (o_combatant* f = combatant_instance(a.size() > 0 ? a[0] : Value())) {
                 f->throw_immune = true;
                 f->stun_immune = true;
               }
               return Value();
             }));
  struct_new<TraitInfo>(struct_create(
      {{"id", "trait_stable"},
       {"icon", asset_get_index("sp_trait_stable")},
       {"name", "Stable"},
       {"description",
        engine::string(Value("Its low center of gravity prevents it from being {0} or {1}."),
                       Value(keyword("Thrown")), Value(keyword("Stunned")))},
       {"glossary", array_of({"gt_thrown", "gt_stun"})},
       {"effects", effects}}));
}

void trait_knife_init() {
  const double piercing = 0.15;
  struct_new<TraitInfo>(struct_create(
      {{"id", "t_knife"},
       {"icon", asset_get_index("sp_trait_knife")},
       {"name", "Knife Wielder"},
       {"description", engine::string(Value("The creature has a knife, so it gains "
                                            "{variables|piercing|percent} {0}."),
                                      Value(keyword_stat("piercing")))},
       {"glossary", array_of({"piercing"})},
       {"stats", struct_create({{"piercing", piercing}})},
       {"effects", struct_create({{"variables", struct_create({{"piercing", piercing}})}})}}));
}

void init_combatant_traits() {
  TRAITS = struct_create();
  loctext_set_sort_key("combatant_traits");
  init_gorilla_traits();
  init_projectile_traits();
  trait_plagued_init();
  trait_stable_init();
  trait_knife_init();
  init_cat_traits();
  init_vevizodaz_traits();
  trait_charger_init();
}

}  // namespace skirmada

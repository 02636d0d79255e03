// Body Positivity, the Vevizodaz head's trait: after each hit on the head that does not kill it,
// the share transfer_amount of the hit is taken off the last body segment that can bear it and
// given back to the head; and the end of each of the head's dashes finishes its re-grab.

#include <algorithm>
#include <cstdint>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/bosses/vevizodaz.h"
#include "src/battle/combatant_traits.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/array_basics.h"
#include "src/text/glossary.h"

namespace skirmada {

using namespace engine;

namespace {

Value transfer_damage(const Value& effects, Args args) {
  const Value info = arg(args, 0);
  if (!info.is_struct_value() || static_cast<bool>(info["killing_blow"])) return undefined;
  const o_combatant* head = combatant_instance(info["target"]);
  if (!head) return undefined;
  const Value segments = head->get("segments");
  if (!segments.is_array() || array_empty(segments)) return undefined;
  const double share = real(info["amount"]) * real(effects["variables"]["transfer_amount"]);
  double moved = 0;
  for (int64_t i = static_cast<int64_t>(array_length(segments)) - 1; i >= 0 && moved == 0; --i) {
    const o_combatant* s = combatant_instance(segments.at(i));
    if (!s) continue;
    const double hp = s->record_hp();
    if (!real_ge(hp, share + 2)) continue;
    const double take = std::min(hp - 4, share);
    if (real_gt(take, 0)) {
      combatant_hp_change(s->combatant_struct, -take);
      moved += take;
    }
  }
  if (moved > 0) combatant_hp_change(head->combatant_struct, moved);
  return undefined;
}

Value dash_end(const Value&, Args args) {
  if (const Instance* head = instance_get(arg(args, 0))) {
    vevizodaz_call(*head, "segment_reattach_end");
  }
  return undefined;
}

}  // namespace

void init_vevizodaz_traits() {
  const Value effects = struct_create({{"variables", struct_create({{"transfer_amount", 0.99}})}});
  struct_set(effects, "on_take_damage_owner", method(undefined, NativeFunction(transfer_damage)));
  struct_set(effects, "on_dash_end_owner", method(undefined, NativeFunction(dash_end)));
  trait_define("t_vevizodaz", "sp_trait_vevizodaz", "Body Positivity",
               trait_description("{variables|transfer_amount|percent} of the damage taken by its "
                                 "head is {0} to its last body segment until it has no segments "
                                 "left.",
                                 {keyword("Transferred")}),
               {"gt_transfer"}, effects);
}

}  // namespace skirmada

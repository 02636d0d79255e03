#pragma once
// The unlock table: the rewards that filling the collection over many runs earns. Each reward is
// one UnlockableItem; whether it is unlocked is stored nowhere and is worked out from the
// collectible counts whenever it is asked.

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One reward: what it gives (`type` "consumable", "cash", "relic", "game_mode" or
// "ensemble_slot", and its `value`), the tier whose list holds it, the collectible count that
// unlocks it ("discovered", "silver_star" or "gold_star" of its own tier) and how high that count
// must be, and its icon and small icon.
class UnlockableItem : public engine::Struct {
 public:
  engine::Value type;
  engine::Value value;
  engine::Value tier;
  engine::Value collectible_state;
  engine::Value benchmark;
  engine::Value sprite;
  engine::Value mini_icon;

  UnlockableItem() : Struct(type_info()) {}
  // A benchmark above 1 is a count; 1 or less is a share of every collectible id (the nearest
  // whole number, a half to the even neighbour); undefined is all of them. A game-mode reward
  // writes the benchmark as given into its mode's discoveries_required; a flyer-slot reward
  // joins ENSEMBLE_FLYER_UNLOCKS and takes one from ENSEMBLE_STARTING_FLYERS.
  UnlockableItem(const engine::Value& type, const engine::Value& value,
                 const engine::Value& collectible_state,
                 const engine::Value& benchmark = engine::undefined);
  static const engine::StructType& type_info();
};

// Per tier index: index 0 empty, then the rewards of tiers 1, 2 and 3 in table order. Empty
// until init_unlocks has run; read-only afterwards.
inline engine::Value UNLOCKABLE_ITEMS = engine::array_create(0);

// Builds the 34 rewards of the table once, after the collectibles and the game modes.
void init_unlocks();
// Whether the item's count has reached its benchmark; with excluding_current the counts leave
// out what the current run has earned. False for anything that is not a record.
bool unlockable_item_is_unlocked(const engine::Value& item, bool excluding_current = false);
// The reward's display name in the current language; "NO IDEA" for an unknown kind.
std::string unlockable_item_get_name(const engine::Value& item);
// Grants every unlocked consumable, cash and relic reward of all three tiers to a freshly reset
// run, whatever the run's tier.
void unlockables_add_to_run_start();
// Registers the unlock texts under the section "unlocks" (left set on return).
void init_unlocks_loctext();

}  // namespace skirmada

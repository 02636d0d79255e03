#pragma once
// The rewards of the coming round, rolled once before its battle and saved with the run, so that
// reloading shows the same offers and each reroll of a chooser the next offer of a fixed chain.
//
// ROUND_END_REWARDS holds, in the order the roll sets them (the key names are a save format):
//   regular_dude  bool: a free regular dude after the victory
//   consumables   array of consumable ids dropped for free (possibly empty)
//   flyers        on a flyer round: 20 flyer offers, entry n the offer after n rerolls
//   zuvov         otherwise: up to 2 distinct recruitable dude types
//   nft           with the relic "r_nft": finance dude id -> [loss (negative or 0), gain or 0]
//   vault         with the relic "r_vault": whether it pays out after this battle
//   relics        on a free-relic round: 20 relic stashes
//   trinkets      on a free-trinket round: 20 sets of trinket options (three asked for each)
// Each entry of a chain of 20 is generated leaving out the entry before it. In the promoter's
// match the record stays empty. An empty record means nothing has been rolled yet.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value ROUND_END_REWARDS = engine::struct_create();

// Replaces ROUND_END_REWARDS with a freshly rolled record and echoes it as JSON. The draws come
// in the order: free dude, consumables, flyer offers or recruits, per finance dude its loss and
// gain, the vault, the relic stashes, the trinket options.
void round_end_rewards_populate();

}  // namespace skirmada

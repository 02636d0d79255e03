#pragma once
// The ranch's tutorial tips. The tips come with the ranch HUD; until then none opens.

namespace skirmada {

// During combat, once per save, opens the dude-juice tip when dudes need reviving and dude juice
// is owned and ready. No consumable is owned before the consumables exist, so nothing opens.
void check_spawn_emergency_dude_juice_tutorial();

}  // namespace skirmada

#pragma once
// deskhook's copy of the engine's interface record, and the calls into the engine through it.
//
// The copy is written once, by YYExtensionInitialise, before any other export runs, and only
// read afterwards. A member the engine's record did not reach stays null in the copy: an
// export whose members are missing answers its failure value and calls none of them (the
// status probe, which cannot fail, still answers 1).

#include "engine/platform/extension_interface.h"

namespace deskhook {

// The size of the record this module knows: 98 pointer-sized members.
inline constexpr uint64_t runner_interface_size = sizeof(engine::YYRunnerInterface);
static_assert(runner_interface_size == 784);

// The copy of the engine's record; null before YYExtensionInitialise.
const engine::YYRunnerInterface* runner();
// Fills the copy from the engine's record of that size (what lies beyond it stays zero).
void runner_copy(const engine::YYRunnerInterface* record, uint64_t size);

// Writes a fixed text to the engine's debug console, when the copy has the member.
void console(const char* text);
// Writes a real result in place.
void set_real(engine::RValue& result, double value);

// The asynchronous event deskhook posts its maps as: the social event.
inline constexpr int social_async_event = 70;
// Whether the copy has what making, filling and posting a map takes.
bool can_post_events(const engine::YYRunnerInterface* r);

}  // namespace deskhook

#pragma once
// The music selector: once per frame (from the persistent controller's End Step, in every room)
// it decides which track the game should play, starts it when it differs from the track last
// started, and otherwise steers the music clip's gain modifier: silence during a kill shot in
// combat, back to full within half a second of the UI clock afterwards.
//
// A change between a biome's ranch and battle tracks is a cross-fade at the same position: the
// old clip fades out over a second while the new one starts at gain 0 at the old voice's track
// position and rises under the ramp. Every other change cuts the old track and starts the new
// one from its beginning. Victory and loss stingers play their intro once, then their loop.

#include "engine/core/value.h"

namespace skirmada {

// The track music_play last started, and the clip sonavel_play gave for it (-1 or undefined
// when the start was refused).
inline engine::Value MUSIC_ID = "";
inline engine::Value MUSIC_CLIP = -1;

void music_play();
// The Vozezer fight's track by VOZEZER_STATE; "" for a state outside 0 to 6.
engine::Value vozezer_music_get_id();

}  // namespace skirmada

#pragma once
// Whether a video is open: the engine's video status is anything but 0 (no video).

namespace skirmada {

bool video_is_playing();

}  // namespace skirmada

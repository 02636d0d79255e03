#pragma once
// Closing the one video that the framework's video player opened.

namespace skirmada {

// When the registry's video_path is set, closes the engine's video playback and clears it;
// otherwise nothing.
void tl_video_close();

}  // namespace skirmada

/*
 * Turns the engine's video status into a yes or no, with every nonzero status counting as yes.
 */
#include "src/ui/video_is_playing.h"

#include "engine/graphics/video.h"

namespace skirmada {

bool video_is_playing() { return engine::video_get_status() != 0; }

}  // namespace skirmada

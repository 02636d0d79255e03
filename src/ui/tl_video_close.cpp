/*
 * Takes the registry's video_path as the sign of an open video, so a repeated call does nothing.
 */
#include "src/ui/tl_video_close.h"

#include "engine/graphics/video.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

void tl_video_close() {
  if (!TRELLANEFRAMES || TRELLANEFRAMES->video_path.is_undefined()) return;
  engine::video_close();
  TRELLANEFRAMES->video_path = engine::Value();
}

}  // namespace skirmada

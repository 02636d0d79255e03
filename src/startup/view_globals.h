#pragma once
// The view globals: where camera 0 looks, in room pixels, and the application surface's size
// against it. The persistent controller recomputes them at every end step and room start.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value VIEW_W = 0;
inline engine::Value VIEW_H = 0;
inline engine::Value VIEW_LEFT = 0;
inline engine::Value VIEW_TOP = 0;
inline engine::Value VIEW_RIGHT = 0;
inline engine::Value VIEW_BOTTOM = 0;
inline engine::Value VIEW_CENTER_X = 0;
inline engine::Value VIEW_CENTER_Y = 0;
inline engine::Value APPLICATION_SURFACE_WIDTH = 10;
inline engine::Value APPLICATION_SURFACE_HEIGHT = 10;
inline engine::Value APPLICATION_SURFACE_VIEW_RATIO = 1;
inline engine::Value VIEW_APPLICATION_SURFACE_RATIO = 1;

}  // namespace skirmada

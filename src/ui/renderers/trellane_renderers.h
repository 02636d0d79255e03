#pragma once
// Renderers: what a frame draws. A renderer is a struct with a `draw` method, called with the
// frame and whether drawing goes into a surface; a recalculable one also has `recalculate`,
// called with the frame, and `box_intended_pixels`, the size per axis its content asks of the
// frame box named by its `box`. The frame sets `visual_changed` when its bounds or its visual
// change.
//
// Only custom renderers are made so far: a definition that is not yet a renderer becomes a
// custom renderer holding its fields (its own `draw`, and `recalculate`, `box_intended_pixels`
// and `box` when it gives them).

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The base of every renderer type: its type name.
class TrellaneRendererBase : public engine::Struct {
 public:
  engine::Value type;
  explicit TrellaneRendererBase(const engine::Value& type = engine::undefined);
  static const engine::StructType& type_info();

 protected:
  TrellaneRendererBase(const engine::StructType& derived, const engine::Value& type);
};

// A renderer whose drawing the definition supplies: every field of the definition that is not
// undefined is copied onto it.
class TrellaneCustomRenderer : public TrellaneRendererBase {
 public:
  explicit TrellaneCustomRenderer(const engine::Value& definition = engine::undefined);
  static const engine::StructType& type_info();
};

// Appends renderers (one entry or an array) to the frame's `renderers`, parsing each entry that
// is a struct but not yet a renderer; an entry that is no struct is skipped. Each must have a
// draw function ("No draw function found in renderer:"); one with both box_intended_pixels and
// recalculate is also appended to the frame's recalculable_renderers. The counts follow.
void _tl_add_renderers(const engine::Value& frame, const engine::Value& renderers);

}  // namespace skirmada

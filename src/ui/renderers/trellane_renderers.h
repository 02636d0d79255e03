#pragma once
// Renderers: what a frame draws. A renderer is a struct with a `draw` method, called with the
// frame and whether drawing goes into a surface; a recalculable one also has `recalculate`,
// called with the frame, and `box_intended_pixels`, the size per axis its content asks of the
// frame box named by its `box`. The frame sets `visual_changed` when its bounds or its visual
// change.
//
// A definition that is not yet a renderer is parsed by its type: "text" makes a text renderer;
// every other type, until its renderer is built, a custom renderer holding the definition's
// fields (its own `draw`, and `recalculate`, `box_intended_pixels` and `box` when it gives
// them).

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

// A renderer setting as it applies to the frame: a method is called with the frame and its
// result used; any other value is used as it is.
engine::Value _tlr_renderer_get(const engine::Value& value, const engine::Value& frame);

// The renderer type of a definition: its "type" when set, else the type of the first of these
// keys it has: "sprite" or "subimage" (sprite), "corners" (roundRectangle), "outline"
// (rectangle), "text" or "font" (text), "radius" (circle), "color" (background), "draw"
// (custom). The type found is written into the definition's "type".
engine::Value _tl_renderer_get_type(const engine::Value& definition);

// Expands the definition's format or template and builds the renderer of its type.
engine::Value _tl_renderer_parse(const engine::Value& definition);

// Hooks around drawing into a surface; they do nothing.
void tl_premultiply_start();
void tl_premultiply_end();

// Appends renderers (one entry or an array) to the frame's `renderers`, parsing each entry that
// is a struct but not yet a renderer; an entry that is no struct is skipped. Each must have a
// draw function ("No draw function found in renderer:"); one with both box_intended_pixels and
// recalculate is also appended to the frame's recalculable_renderers. The counts follow.
void _tl_add_renderers(const engine::Value& frame, const engine::Value& renderers);

}  // namespace skirmada

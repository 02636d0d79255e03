#pragma once
// Renderers: what a frame draws. A frame draws itself through its ordered list of renderers,
// each a struct with a `draw` method that the frame calls with itself and whether it draws into
// a surface. A renderer that also has `recalculate` (called with the frame) and
// `box_intended_pixels` (the size per axis its content asks of the frame box named by its
// `box`) is recalculable: the frame lets it re-measure every UI frame and sizes its content
// axes from it. The frame sets `visual_changed` on its renderers when its bounds or its visual
// change; renderers that cache draw geometry work it out again then.
//
// Screens declare renderers in a frame definition under `renderers`: plain definitions (with a
// `type`, or with keys from which the type is inferred) or renderers already constructed.
// Renderer settings that allow it may hold a value or a method of the frame (_tlr_renderer_get).
//
// Renderer types, in the order the parser tries them: "text", "sprite", "line", "rectangle",
// "roundRectangle", "circle", "background", "custom".

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The base of every renderer type: its type name, which must be a string.
class TrellaneRendererBase : public engine::Struct {
 public:
  engine::Value type;
  // A base with the empty type name, as the engine's factory makes a record with no arguments.
  TrellaneRendererBase();
  explicit TrellaneRendererBase(const engine::Value& type);
  static const engine::StructType& type_info();

 protected:
  TrellaneRendererBase(const engine::StructType& derived, const engine::Value& type);
};

// The renderer whose drawing the definition supplies: every field of the definition that is not
// undefined is copied onto it (its draw, and any recalculate, box_intended_pixels and box).
class TrellaneCustomRenderer : public TrellaneRendererBase {
 public:
  explicit TrellaneCustomRenderer(const engine::Value& definition = engine::undefined);
  static const engine::StructType& type_info();
};

// Appends renderers (one entry or an array) to the frame's `renderers` and counts them. An
// entry that is not a struct is skipped; one that is not yet a renderer is parsed. Each must
// have a draw function (the assertion "No draw function found in renderer:"); one with both
// box_intended_pixels and recalculate is also appended to the frame's recalculable_renderers.
void _tl_add_renderers(const engine::Value& frame, const engine::Value& renderers);

// The definition's `type` when it is not undefined (whatever it holds); otherwise the type of
// the first of these keys that the definition has (an undefined value counts): sprite and
// subimage "sprite", corners "roundRectangle", outline "rectangle", text and font "text",
// radius "circle", color "background", draw "custom"; "custom" when it has none. An inferred
// type is written into the definition's `type`.
engine::Value _tl_renderer_get_type(const engine::Value& definition);

// A new renderer of the definition's type, after its format or template is applied. A type
// that names no renderer echoes "Renderer struct:" and the definition, then stops the game with
// "Unsupported renderer type " and the type.
engine::Value _tl_renderer_parse(const engine::Value& definition);

// The value of a renderer setting for a frame: a method is called with the frame and its
// result used; any other value is used unchanged.
engine::Value _tlr_renderer_get(const engine::Value& value, const engine::Value& frame);

// Drawing hooks around a renderer's drawing into a surface; they change nothing.
engine::Value tl_premultiply_start();
engine::Value tl_premultiply_end();

}  // namespace skirmada

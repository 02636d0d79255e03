#include "src/ui/trellane_cursor.h"

#include "engine/core/array.h"
#include "engine/graphics/draw.h"
#include "engine/input/mouse.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_hit_tests.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

using namespace engine;

const StructType& TrellaneCursor::type_info() {
  static const StructType t(
      "TrellaneCursor", nullptr,
      {ENGINE_FIELD(TrellaneCursor, player_id), ENGINE_FIELD(TrellaneCursor, state),
       ENGINE_FIELD(TrellaneCursor, trellane), ENGINE_FIELD(TrellaneCursor, trellane_id),
       ENGINE_FIELD(TrellaneCursor, x), ENGINE_FIELD(TrellaneCursor, y)},
      struct_factory<TrellaneCursor>);
  return t;
}

TrellaneCursor::TrellaneCursor()
    : Struct(type_info()),
      player_id(TRELLANEFRAMES ? array_length(TRELLANEFRAMES->cursors) : 0.0) {}

namespace {

// The hovered frame while it is still registered.
Trellane* hovered(const TrellaneCursor& cursor) {
  Trellane* frame = struct_cast<Trellane>(cursor.trellane);
  return frame && tl_exists(cursor.trellane_id) && tl_frame(cursor.trellane_id) == frame ? frame
                                                                                         : nullptr;
}

}  // namespace

void TrellaneCursor::_hover_unset() {
  const Value cursor = self();
  if (Trellane* frame = hovered(*this)) {
    const Value keep = frame->self();
    frame->_cursor_hover_end(cursor);
  }
  trellane = Value();
  trellane_id = "";
}

void TrellaneCursor::update() {
  const Value cursor = self();
  x = device_mouse_x_to_gui(player_id.number());
  y = device_mouse_y_to_gui(player_id.number());
  const Value under = tl_get_at_position(x.number(), y.number());
  if (under.same(trellane) && hovered(*this)) return;
  _hover_unset();
  if (Trellane* frame = struct_cast<Trellane>(under)) {
    trellane = under;
    trellane_id = frame->id;
    frame->_cursor_hover_begin(cursor);
  }
}

void TrellaneCursor::cleanup() {
  state = 0;
  _hover_unset();
}

void TrellaneCursor::_highlight_hovering() {
  Trellane* frame = hovered(*this);
  if (!frame) return;
  const TrellaneBox* e = struct_cast<TrellaneBox>(frame->edge);
  if (!e) return;
  const double colour = draw_get_colour();
  draw_set_colour(c_lime);
  draw_rectangle(e->left.number(), e->top.number(), e->right.number(), e->bottom.number(), true);
  draw_set_colour(colour);
}

}  // namespace skirmada

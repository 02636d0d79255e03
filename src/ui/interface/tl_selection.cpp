#include "src/ui/interface/tl_selection.h"

#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

using namespace engine;

Value tl_get_selection_group_owner_frame(const Value& id) {
  Trellane* frame = tl_frame(id);
  if (!frame) return Value();
  if (!frame->selection_group_owner.is_undefined()) return frame->selection_group_owner;
  if (!frame->selection_group.is_undefined()) return frame->self();
  return Value();
}

Value tl_get_group_selected_frame(const Value& id) {
  const Value owner = tl_get_selection_group_owner_frame(id);
  if (owner.is_undefined()) return Value();
  return owner["selection_group"]["selected_frame"];
}

Value tl_get_group_selected_id(const Value& id) {
  const Value frame = tl_get_group_selected_frame(id);
  return frame.is_undefined() ? frame : frame["id"];
}

bool tl_is_selected(const Value& id) {
  if (!tl_exists(id)) return false;
  return static_cast<bool>(tl_frame(id)->selected);
}

Value tl_select(const Value& id, const Value& even_if_inactive) {
  if (!tl_exists(id)) return false;
  return tl_frame(id)->_select(static_cast<bool>(even_if_inactive));
}

Value tl_deselect(const Value& id) {
  Trellane* frame = tl_frame(id);
  if (!frame) return Value();
  return frame->_deselect();
}

Value tl_select_next(const Value& id) {
  Trellane* frame = tl_frame(id);
  return frame ? frame->_select_next() : Value();
}

Value tl_select_previous(const Value& id) {
  Trellane* frame = tl_frame(id);
  return frame ? frame->_select_previous() : Value();
}

}  // namespace skirmada

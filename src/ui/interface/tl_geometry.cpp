/*
 * Acts on one frame per call, looked up afresh by its id each time, so no frame pointer is kept
 * between calls. Setters store a value or hand it to the frame's own methods, which work per axis;
 * tl_update and tl_draw run layout and drawing at once. The scrolling functions combine the
 * frame's state with that of its QLScroller and mark an axis changed when an immediate jump has to
 * reach the cells. A missing frame ends the call before anything is touched.
 */
#include "src/ui/interface/tl_geometry.h"

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/core/data/deep_equality.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/core/trellane_padding.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/ql_scroller.h"
#include "src/ui/renderers/trellane_visual.h"

namespace skirmada {

using namespace engine;

// The key is turned into text here and in tl_get_property alike, so a value stored under the
// number 5 is found again under "5". A frame whose properties are not a struct ignores the call;
// no struct is created for it.
void tl_set_property(const Value& id, const Value& key, const Value& value) {
  Trellane* frame = tl_frame(id);
  if (!frame || !frame->properties.is_struct_value()) return;
  struct_set(frame->properties, string(key), value);
}

Value tl_get_property(const Value& id, const Value& key) {
  // This test lets the next line use the result of tl_frame without a null check of its own.
  if (!tl_exists(id)) return Value();
  const Value properties = tl_frame(id)->properties;
  return properties.is_struct_value() ? struct_get(properties, string(key)) : Value();
}

void tl_set_name(const Value& id, const Value& name) {
  if (Trellane* frame = tl_frame(id)) frame->name = name;
}

Value tl_get_box(const Value& id, const Value& box) {
  Trellane* frame = tl_frame(id);
  if (!frame) return Value();
  return frame->get(box.is_undefined() ? std::string("edge") : string(box));
}

// Asks the visual instead of the frame, so the answer follows the visual's transformation, while
// tl_get_box gives the layout box.
Value trellane_get_visual_box(const Value& id, const Value& box) {
  Trellane* frame = tl_frame(id);
  if (!frame) return Value();
  return frame->visual.get(box.is_undefined() ? std::string("canvas") : string(box));
}

bool tl_point_is_inside_frame(const Value& id, const Value& x, const Value& y) {
  Trellane* frame = tl_frame(id);
  if (!frame) return false;
  const TrellaneBox* e = struct_cast<TrellaneBox>(frame->edge);
  // A frame whose edge holds no TrellaneBox contains no point.
  if (!e) return false;
  return point_in_rectangle(x.number(), y.number(), e->left.number(), e->top.number(),
                            e->right.number(), e->bottom.number());
}

void tl_draw(const Value& id) {
  Trellane* frame = tl_frame(id);
  if (!frame) return;
  // Holds a counted reference to the frame until drawing ends, so the pointer stays valid even if
  // something run while drawing removes the frame from the registry.
  const Value hold = frame->self();
  frame->_tl_draw();
}

void tl_set_auto_draw(const Value& id, const Value& value) {
  if (Trellane* frame = tl_frame(id)) frame->_set_auto_draw(value);
}

void tl_set_top_level(const Value& id, const Value& value) {
  Trellane* frame = tl_frame(id);
  if (!frame) return;
  const Value wanted = value.is_undefined() ? Value(true) : value;
  // The comparison comes after the default is filled in, so calling without a value on a frame
  // that is already top level skips the order refresh.
  if (frame->top_level == wanted) return;
  frame->top_level = wanted;
  frame->_tl_refresh_order();
}

void tl_set_priority(const Value& id, const Value& value) {
  Trellane* frame = tl_frame(id);
  // An unchanged priority returns here, which spares the removal, the reinsertion and the refresh.
  if (!frame || frame->priority == value) return;
  frame->priority = value;
  // The order arrays are sorted by priority: the frame leaves both and is inserted anew at the
  // place its new priority gives it.
  const Value self = frame->self();
  // Membership is tested separately for the two arrays, because a frame may stand in either, both
  // or neither. Removal must come before insertion, or the frame would be listed twice. The
  // reference in self keeps the frame alive while it is out of an array.
  if (static_cast<bool>(frame->in_top_level_array)) {
    tl_detail::remove_first_same(TRELLANEFRAMES->active_frames, self);
    frame->_tl_add_to_priority_order(TRELLANEFRAMES->active_frames);
  }
  if (frame->parent_order_array.is_array()) {
    tl_detail::remove_first_same(frame->parent_order_array, self);
    frame->_tl_add_to_priority_order(frame->parent_order_array);
  }
  frame->_tl_refresh_order();
}

void tl_set_size(const Value& id, const Value& width, const Value& height) {
  Trellane* frame = tl_frame(id);
  if (!frame) return;
  frame->_set_size(Horizontal, width);
  frame->_set_size(Vertical, height);
}

void tl_set_width(const Value& id, const Value& width) {
  if (Trellane* frame = tl_frame(id)) frame->_set_size(Horizontal, width);
}

void tl_set_height(const Value& id, const Value& height) {
  if (Trellane* frame = tl_frame(id)) frame->_set_size(Vertical, height);
}

// Compares the values held by the old and the new record, not the records themselves, so a new
// record with equal sides causes no layout work. The new padding is stored before both axes are
// flagged.
void tl_set_padding(const Value& id, const Value& padding) {
  if (!tl_exists(id)) return;
  Trellane* frame = tl_frame(id);
  // A padding record is taken as it is; anything else is built into one.
  const Value wanted =
      struct_cast<TrellanePadding>(padding) ? padding : Value(make_ref<TrellanePadding>(padding));
  const TrellanePadding* old = struct_cast<TrellanePadding>(frame->padding);
  if (old && deep_equals(old->_value.copy(), struct_cast<TrellanePadding>(wanted)->_value.copy()))
    return;
  frame->padding = wanted;
  frame->_set_as_changed(Horizontal);
  frame->_set_as_changed(Vertical);
  frame->padding_changed.set(0, true);
  frame->padding_changed.set(1, true);
}

void tl_set_position(const Value& id, const Value& x, const Value& y) {
  Trellane* frame = tl_frame(id);
  if (!frame) return;
  // The parent test precedes both axis calls, so a refused move leaves neither axis half changed.
  if (!frame->parent.is_undefined()) {
    show_error("Cannot move a frame that is a child of another frame. Use offsets instead!", true);
    return;
  }
  frame->_set_position(Horizontal, x);
  frame->_set_position(Vertical, y);
}

void tl_set_offset(const Value& id, const Value& x, const Value& y) {
  Trellane* frame = tl_frame(id);
  if (!frame || frame->parent.is_undefined()) return;
  frame->_set_offset(Horizontal, x);
  frame->_set_offset(Vertical, y);
}

void tl_update(const Value& id) {
  Trellane* frame = tl_frame(id);
  if (!frame) return;
  // Keeps the frame alive across both recalculations, as in tl_draw.
  const Value hold = frame->self();
  frame->_recalculate(Horizontal);
  frame->_recalculate(Vertical);
}

void tl_play_animator(const Value& id, const Value& animator_ids) {
  Trellane* frame = tl_frame(id);
  if (!frame) return;
  if (TrellaneVisual* v = struct_cast<TrellaneVisual>(frame->visual)) {
    // An undefined argument becomes an empty array, which the visual takes as every animator.
    v->play(animator_ids.is_undefined() ? array_of({}) : animator_ids);
  }
}

void tl_stop_animator(const Value& id, const Value& animator_ids) {
  Trellane* frame = tl_frame(id);
  if (!frame) return;
  if (TrellaneVisual* v = struct_cast<TrellaneVisual>(frame->visual)) {
    v->stop(animator_ids.is_undefined() ? array_of({}) : animator_ids);
  }
}

void trellane_set_instance_variables(const Value& id, const Value& instance, const Value& box) {
  const Value target = instance.is_undefined() ? Value(engine::self) : instance;
  Trellane* frame = tl_frame(id);
  if (!frame) return;
  // The box is fetched once, so all four variables come from the same box. With no frame the
  // function has already returned and the instance keeps its old values.
  const Value b = frame->get(box.is_undefined() ? std::string("edge") : string(box));
  variable_instance_set(target, "x", b["xcenter"]);
  variable_instance_set(target, "y", b["ycenter"]);
  variable_instance_set(target, "width", b["width"]);
  variable_instance_set(target, "height", b["height"]);
}

namespace {

// Gives nullptr both for a missing frame and for a frame without a QLScroller, so callers need a
// single test for the two cases.
QLScroller* scroller_of_frame(const Trellane* frame) {
  return frame ? struct_cast<QLScroller>(frame->scroller) : nullptr;
}

}  // namespace

double tl_scroller_get_offset(const Value& id, const Value& axis) {
  const QLScroller* scroller = scroller_of_frame(tl_frame(id));
  if (!scroller) return 0;
  // The offset is a pair indexed by axis, so the axis must be 0 or 1.
  return tl_detail::pair_get(scroller->offset, static_cast<size_t>(axis.number()));
}

double tl_scroller_get_percent(const Value& id, const Value& axis) {
  const Trellane* frame = tl_frame(id);
  if (!scroller_of_frame(frame)) return 0;
  return qlscroller_get_position_percentage(frame->scroller, axis);
}

Value tl_scroll_to_percent(const Value& id, const Value& axis, const Value& fraction) {
  Trellane* frame = tl_frame(id);
  if (!scroller_of_frame(frame)) return false;
  // The frame is marked only when the scroller reports a change; scrolling to the fraction it
  // already targets causes no new layout.
  if (qlscroller_set_position_percentage(frame->scroller, axis, fraction))
    frame->_set_as_changed(static_cast<int>(axis.number()));
  return Value();
}

// Turns the frame's distance from the wanted range into a change of the host's offset. With
// position 100 and margin 10 the range is 90 to 110; a frame at 150 gives a delta of 110 - 150 =
// -40, so a displayed offset of -30 yields the target -70. A frame at 105 is within the range and
// the call returns false.
Value tl_scroll_frame_to_position(const Value& id, const Value& axis, const Value& position,
                                  const Value& immediate, const Value& margin) {
  const bool now = immediate.is_undefined() ? false : static_cast<bool>(immediate);
  const double band = margin.is_undefined() ? 0 : margin.number();
  const Trellane* frame = tl_frame(id);
  if (!frame) return false;
  Trellane* host = struct_cast<Trellane>(frame->scroller_host);
  // A frame without a host gives a null pointer here, which scroller_of_frame accepts, so both
  // cases end in false.
  if (!scroller_of_frame(host)) return false;
  const double low = position.number() - band, high = position.number() + band;
  const double p = frame->position.get(axis == 0 ? 0 : 1);
  double delta = 0;
  if (tl_detail::flt(p, low)) {
    delta = low - p;
  } else if (tl_detail::fgt(p, high)) {
    delta = high - p;
  } else {
    return false;
  }
  // Added to the displayed offset rather than to the current target, so a repeated call during
  // easing does not build on a target that has not been reached yet.
  const Value target = tl_scroller_get_offset(host->id, axis) + delta;
  const Value scroller = host->scroller;
  if (axis == 0) {
    // The target is set in both modes. An immediate jump also sets the displayed offset to the
    // same value, which leaves no distance to ease.
    qlscroller_set_xoffset_target(scroller, target);
    if (now) qlscroller_set_xoffset(scroller, target);
  } else {
    qlscroller_set_yoffset_target(scroller, target);
    if (now) qlscroller_set_yoffset(scroller, target);
  }
  // A jump reaches no content through the scroller's change of offset, which its next update
  // zeroes: the host lays its cells out again with the new offset, as after a jump to a percent.
  if (now) host->_set_as_changed(axis == 0 ? Horizontal : Vertical);
  return Value();
}

}  // namespace skirmada

#pragma once
// Reading and changing one registered frame through its id: free-form properties, name, boxes,
// the point test, sizes, padding, position and offset, draw order, immediate layout and
// drawing, the animators of its visual, and copying a box onto a game object instance.
//
// Every call takes exactly one id. An id under which no frame is registered is answered
// quietly: setters change nothing, getters give undefined, the point test false. Calls that set
// both axes apply axis 0 (x, width) first, and changes only mark the frame for the next layout
// pass (or tl_update).

#include "engine/core/value.h"

namespace skirmada {

// The frame's `properties` entry of the key.
void tl_set_property(const engine::Value& id, const engine::Value& key, const engine::Value& value);
// The entry (undefined when absent); the id is checked by tl_exists first, so a defined id
// that is no string fails its assertion.
engine::Value tl_get_property(const engine::Value& id, const engine::Value& key);
void tl_set_name(const engine::Value& id, const engine::Value& name);

// The frame's box field of that name (default "edge").
engine::Value tl_get_box(const engine::Value& id, const engine::Value& box = engine::undefined);
// The box field of that name (default "canvas") of the frame's visual: the frame's own box
// while the visual is untransformed, the visual's transformed box otherwise.
engine::Value trellane_get_visual_box(const engine::Value& id,
                                      const engine::Value& box = engine::undefined);
// Whether the point lies inside the frame's edge box, its edges included.
bool tl_point_is_inside_frame(const engine::Value& id, const engine::Value& x,
                              const engine::Value& y);

// Draws the frame and its subtree now.
void tl_draw(const engine::Value& id);
// Stores the value when it differs and forces it onto every descendant.
void tl_set_auto_draw(const engine::Value& id, const engine::Value& value);
// Store the value (top level: default true) when it differs, then refresh the draw order.
void tl_set_top_level(const engine::Value& id, const engine::Value& value = engine::undefined);
void tl_set_priority(const engine::Value& id, const engine::Value& value);

// Sizes in any of the frame's size styles.
void tl_set_size(const engine::Value& id, const engine::Value& width, const engine::Value& height);
void tl_set_width(const engine::Value& id, const engine::Value& width);
void tl_set_height(const engine::Value& id, const engine::Value& height);
// Replaces the padding (a padding record, or a spec one is built from: a number, a pair, four
// values or a method) when its four sides differ from the current ones: both axes are marked
// changed and both padding_changed flags set. The id is checked by tl_exists first.
void tl_set_padding(const engine::Value& id, const engine::Value& padding);
// Moves a frame without parent; a frame with a parent ends the game ("Cannot move a frame that
// is a child of another frame. Use offsets instead!").
void tl_set_position(const engine::Value& id, const engine::Value& x, const engine::Value& y);
// Sets the offset of a frame with a parent; a frame without one is left alone.
void tl_set_offset(const engine::Value& id, const engine::Value& x, const engine::Value& y);
// Recalculates axis 0, then axis 1, now.
void tl_update(const engine::Value& id);

// Scrolling through the frame's scroller, on an axis (0 horizontal, 1 vertical). The readers and
// tl_scroll_to_percent use the frame's own scroller; tl_scroll_frame_to_position the scroller of
// the frame's scroller_host (itself or its nearest ancestor with one).
//
// The displayed offset of the frame's scroller; 0 when no frame has the id or it has none.
double tl_scroller_get_offset(const engine::Value& id, const engine::Value& axis);
// Where the displayed offset lies in the scroller's range, 0 at its minimum and 1 at its
// maximum; 0 when no frame or no scroller.
double tl_scroller_get_percent(const engine::Value& id, const engine::Value& axis);
// Jumps the scroller to the fraction (0 the range's maximum, 1 its minimum, so the percent read
// afterwards is 1 - fraction) and, when that moved its target, marks the frame changed on the
// axis for its cells to be laid out again. False when no frame or no scroller, else undefined.
engine::Value tl_scroll_to_percent(const engine::Value& id, const engine::Value& axis,
                                   const engine::Value& fraction);
// When the frame's position on the axis lies outside position - margin .. position + margin
// (margin default 0), sets the host scroller's target to its displayed offset moved by the
// distance to the nearer end of that range, so that the frame is eased there (or, with
// immediate, default false, jumps there). False when nothing was scrolled: no frame, no scroll
// host, or the frame already within the range; undefined otherwise.
engine::Value tl_scroll_frame_to_position(const engine::Value& id, const engine::Value& axis,
                                          const engine::Value& position,
                                          const engine::Value& immediate = engine::undefined,
                                          const engine::Value& margin = engine::undefined);

// Play or stop the animators of the frame's visual with the ids (one id or an array; undefined
// or an empty array: every animator).
void tl_play_animator(const engine::Value& id,
                      const engine::Value& animator_ids = engine::undefined);
void tl_stop_animator(const engine::Value& id,
                      const engine::Value& animator_ids = engine::undefined);

// Sets the instance's (default: the calling instance) x and y to the centre of the frame's box
// (default "edge") and its variables width and height to the box's size.
void trellane_set_instance_variables(const engine::Value& id,
                                     const engine::Value& instance = engine::undefined,
                                     const engine::Value& box = engine::undefined);

}  // namespace skirmada

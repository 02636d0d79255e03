/*
 * Finds frames by id and passes focus changes to their own methods, while the queries read the
 * registry's focus_frame and takeover_stack. The queries give false or undefined when there is no
 * registry.
 */
#include "src/ui/interface/tl_focus.h"

#include "engine/core/array.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

using namespace engine;

void tl_set_focus(const Value& id) {
  Trellane* frame = tl_frame(id);
  if (!frame) return;
  // Keeps the frame referenced until the call returns, even if other references to it are dropped
  // meanwhile.
  const Value hold = frame->self();
  frame->_focus_set();
}

void tl_unset_focus(const Value& id, const Value& force) {
  const Value forced = force.is_undefined() ? Value(true) : force;
  if (id.is_undefined()) {
    const Value current = tl_get_focus_frame();
    if (current.is_undefined()) return;
    // Goes round again with the id, so the focus_locked test applies to the current focus frame as
    // well.
    tl_unset_focus(current["id"], forced);
    return;
  }
  Trellane* frame = tl_frame(id);
  if (!frame) return;
  if (static_cast<bool>(frame->focus_locked) && !static_cast<bool>(forced)) return;
  const Value hold = frame->self();
  frame->_focus_unset();
}

bool tl_has_focus(const Value& id) {
  const Value current = tl_get_focus_frame();
  if (current.is_undefined()) return false;
  return current["id"] == id;
}

bool tl_has_focus_frame() { return TRELLANEFRAMES && !TRELLANEFRAMES->focus_frame.is_undefined(); }

Value tl_get_focus_frame() { return TRELLANEFRAMES ? TRELLANEFRAMES->focus_frame : Value(); }

bool tl_takeover_exists() {
  return TRELLANEFRAMES && TRELLANEFRAMES->takeover_stack.is_array() &&
         !TRELLANEFRAMES->takeover_stack.array_obj()->items.empty();
}

Value tl_takeover_get_current_id() {
  if (!tl_takeover_exists()) return Value();
  // The current takeover is at the front of the stack, not its end.
  return TRELLANEFRAMES->takeover_stack.at(0)["id"];
}

}  // namespace skirmada

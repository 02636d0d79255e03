/*
 * Runs the records behind on-screen buttons: a frame press creates or joins one, the update steps
 * it, and the poller reads its state by action name. The registry's struct of records and its
 * array of active names must hold the same names, so creation adds to both and the update removes
 * from both. A new record stays at state 0 until the next update, which is what turns it into a
 * press.
 */
#include "src/ui/trellane_virtual_inputs.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/input/actions/input_handler.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/trellane_cursor.h"

namespace skirmada {

using namespace engine;

const StructType& TrellaneVirtualInput::type_info() {
  using T = TrellaneVirtualInput;
  // Built once, on the first call. The field list is what lets a record's state be read by name,
  // as tl_virtual_input_get_state does.
  static const StructType t("TrellaneVirtualInput", nullptr,
                            {ENGINE_FIELD(T, input_action), ENGINE_FIELD(T, state),
                             ENGINE_FIELD(T, touch_id), ENGINE_FIELD(T, trellaneframes)},
                            struct_factory<T>);
  return t;
}

TrellaneVirtualInput::TrellaneVirtualInput(const Value& input_action_, const Value& touch_id_)
    : Struct(type_info()),
      input_action(input_action_),
      touch_id(touch_id_.is_undefined() ? Value(0.0) : touch_id_),
      trellaneframes(array_of({})) {}

void tl_virtual_input_begin(const Value& trellane_id, const Value& touch_id) {
  if (!TRELLANEFRAMES) return;
  const Value frame = tl_get_frame(trellane_id);
  if (!frame.is_struct_value()) return;
  const Value action = frame["virtual_input_action"];
  if (action.is_undefined()) return;
  TrellaneFrames& reg = *TRELLANEFRAMES;
  const std::string name = string(action);
  Value input = struct_get(reg.virtual_inputs, name);
  if (!input.is_struct_value()) {
    input = Value(make_ref<TrellaneVirtualInput>(action, touch_id));
    struct_set(reg.virtual_inputs, name, input);
    array_push(reg.virtual_inputs_active, action);
  }
  array_push_unique(struct_cast<TrellaneVirtualInput>(input)->trellaneframes, trellane_id);
}

// The answer is numeric on every path, so callers need no check for a missing registry, record or
// state.
Value tl_virtual_input_get_state(const Value& input_id) {
  if (!TRELLANEFRAMES || !input_id.is_string()) return 0;
  const Value& inputs = TRELLANEFRAMES->virtual_inputs;
  if (!inputs.is_struct_value() || inputs.struct_obj()->count() == 0) return 0;
  const Value input = inputs.struct_obj()->get(input_id.str());
  if (!input.is_struct_value()) return 0;
  Value state = input.struct_obj()->get("state");
  return state.is_numeric() ? state : Value(0);
}

void tl_virtual_inputs_update() {
  if (!TRELLANEFRAMES) return;
  TrellaneFrames& reg = *TRELLANEFRAMES;
  const Value active = reg.virtual_inputs_active;
  const Value inputs = reg.virtual_inputs;
  // Going backwards, a removal at i shifts only entries that were already stepped.
  for (double i = array_length(active) - 1; i >= 0; --i) {
    // Passes over an index that no longer exists if the array has shrunk during the loop.
    if (i >= array_length(active)) continue;
    const Value name = array_get(active, i);
    const Value input_value = struct_get(inputs, string(name));
    TrellaneVirtualInput* input = struct_cast<TrellaneVirtualInput>(input_value);
    bool remove = input == nullptr;
    if (input) {
      const bool held = tl_cursor_held(0.0, input->touch_id);
      // Dropping the record here skips state 3, so a reader sees 1 or 2 turn straight into 0, with
      // no release.
      if (!input_is_active(input->input_action)) {
        remove = true;
      } else {
        const Value frames = input->trellaneframes;
        // Also backwards, because frames are deleted from the list while it is walked. One
        // remaining active frame is enough to keep the record.
        for (double f = array_length(frames) - 1; f >= 0; --f) {
          const Value id = array_get(frames, f);
          if (!tl_exists(id) || !tl_is_active(id)) array_delete(frames, f, 1);
        }
        if (array_length(frames) == 0) remove = true;
      }
      if (!remove) {
        const double state = input->state.number();
        // A button held for three updates and then let go gives 1, 2, 2, 3, and the next update
        // reaches 0 and drops the record.
        const double next = held ? (state == 0 ? 1 : 2) : (state == 1 || state == 2 ? 3 : 0);
        input->state = next;
        if (next == 0) remove = true;
      }
    }
    // Both containers lose the name together; a name left in the array alone would find no record
    // and be removed on a later pass.
    if (remove) {
      struct_remove(inputs, string(name));
      array_delete(active, i, 1);
    }
  }
}

}  // namespace skirmada

/*
 * Moves an action to a new key or button and, where exactly one related action already holds that
 * code, trades codes with it. The keyboard and gamepad entry points share one implementation and
 * differ only in the Device table they pass. swap_array collects the actions in the way,
 * can_rebind turns that list into a yes or a refusal, and rebind writes the bindings. The search
 * reads live bindings, so it has to finish before any binding is written.
 */
#include "src/input/actions/input_rebind.h"

#include <string>

#include "engine/core/array.h"
#include "src/core/log/echo.h"
#include "src/input/actions/input_getters.h"
#include "src/input/actions/input_group.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/skd_inputs.h"
#include "src/input/gamepad/gamepad_key_displays.h"
#include "src/input/keyboard/keyboard_layouts.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

// What differs between the keyboard and the gamepad twins.
struct Device {
  const char* header;
  const char* fail_key;
  const char* conflicted_key;
  // The binding that a rebind overwrites, both in the action and in its swap partner.
  Value InputHandler::*field;
  Value (*code_of)(const Value& input_id);     // another action's code, as the search reads it
  Value (*current_of)(const Value& input_id);  // the action's own code, as the rebind reads it
  bool (*rebindable)(const Value& input_id);
  Value (*display)(const Value& code);
};

// The lookup result is used unchecked, so the id must be registered; scan filters out ids without
// a record before calling this.
Value keyboard_field(const Value& id) { return detail::input_record_quiet(id)->keyboard; }
Value key_display(const Value& code) { return get_key_display(code); }
// Another action's button as a press on the pad reaches it: the menu button laid on an
// interface action takes the place of its own, so a button that confirms, goes back or moves
// in the menus is held by that action and cannot be handed to a second one.
Value pad_button_held(const Value& id) {
  // A result of -1 means no menu button is laid on the action, and its own gamepad button counts
  // instead.
  const Value laid = skd_pad_menu_button(id);
  return laid == Value(-1) ? input_get_gamepad_key(id) : laid;
}

const Device kKeyboard{"Checking for swap when rebinding input:",
                       "cannot_bind_fail_keyboard",
                       "cannot_bind_conflicted_keyboard",
                       &InputHandler::keyboard,
                       keyboard_field,
                       input_get_keyboard_key,
                       input_is_keyboard_rebindable,
                       key_display};
const Device kGamepad{"Checking for swap when rebinding GAMEPAD input:",
                      "cannot_bind_fail_gamepad",
                      "cannot_bind_conflicted_gamepad",
                      &InputHandler::gamepad,
                      pad_button_held,
                      input_get_gamepad_key,
                      input_is_gamepad_rebindable,
                      get_gamepad_display};

// Keeps an omitted argument apart from an explicit false, so the queries can default to silence
// and the rebinds to showing messages.
bool flag(const Value& v, bool otherwise) { return v.is_undefined() ? otherwise : bool(v); }

void fail_toast(const char* key, bool show) {
  if (show) tandry_show_message(Value(loctext(key)), -1);
}

Value swap_array(const Device& d, const Value& id, const Value& code, bool code_given) {
  const InputHandler* input = detail::input_record(id, "input_get_rebind_swap_array");
  const Value list = array_create(0);
  if (!input) return list;
  // Read straight from the record; it is the code a swap partner would receive.
  const Value current = input->*d.field;
  const Value wanted = code_given ? code : current;
  const std::string own_group = input_get_group(id);
  echo(d.header, input_get_name(id), "in group", own_group, "to key", d.display(wanted));

  // Looks through the members of a group for holders of a code.
  const auto scan = [&](const std::string& group, const Value& sought, auto&& on_match) {
    const Value members = input_group_get_inputs(group);
    const double m = array_length(members);
    for (double j = 0; j < m; ++j) {
      const Value other = members.at(j);
      // The action never counts as its own rival, so searching for the code it already has does
      // not report it. Ids without a record are dropped too, which lets code_of and rebind use the
      // lookup result directly.
      if (other == id || !detail::input_record_quiet(other)) continue;
      if (d.code_of(other) == sought) on_match(other);
    }
  };

  // Ends up as the highest group on the way up that has a match, because each match found further
  // up overwrites it.
  std::string clash_group = own_group;
  for (std::string g = own_group; !g.empty(); g = input_group_get_parent(g)) {
    scan(g, wanted, [&](const Value& other) {
      clash_group = g;
      echo(" Would need to swap with", input_get_name(other), "in group", g);
      array_push(list, other);
    });
  }
  // Matches below the action's group join the list but leave clash_group alone, so the check of
  // the old code further down runs only for a holder found in an ancestor.
  const Value below = input_group_get_children(own_group);
  for (double i = 0; i < array_length(below); ++i) {
    const std::string g = string(below.at(i));
    scan(g, wanted, [&](const Value& other) {
      echo(" Would need to swap with", input_get_name(other), "in group", g);
      array_push(list, other);
    });
  }
  // A partner found above the action's group takes the old code: any action below that group
  // which already holds the old code would collide with it.
  if (clash_group != own_group && current != Value(-1)) {
    // Example: the action holds 65 in a child group and wants 66, which an action in the parent
    // group holds. That holder would take 65, so an action in a sibling group already using 65
    // would clash with it. The list then has two entries and the rebind is refused. An old code of
    // -1 needs no such check, as it binds nothing.
    const Value under = input_group_get_children(clash_group);
    for (double i = 0; i < array_length(under); ++i) {
      const std::string g = string(under.at(i));
      scan(g, current, [&](const Value& other) {
        echo(" " + input_get_name(other), "in group", g,
             "has the current hotkey:", d.display(current));
        array_push(list, other);
      });
    }
  }
  // Counts entries, not distinct actions, so a holder listed twice also makes the swap infeasible.
  const double n = array_length(list);
  echo(" Number of inputs that would need to be swapped:", n);
  echo(" Is this a feasible swap?", n < 2);
  return list;
}

bool can_rebind(const Device& d, const Value& id, const Value& code, bool show) {
  if (!d.rebindable(id)) {
    fail_toast(d.fail_key, show);
    return false;
  }
  // The code is passed as given, so an undefined one is not replaced by the current binding as it
  // is in the public swap-array queries.
  const Value list = swap_array(d, id, code, true);
  if (array_length(list) > 1) {
    fail_toast(d.conflicted_key, show);
    return false;
  }
  // At most one entry is left here. The partner has to accept a new code as well, so a partner
  // that may not be rebound blocks the trade.
  for (double i = 0; i < array_length(list); ++i) {
    if (!d.rebindable(list.at(i))) {
      fail_toast(d.fail_key, show);
      return false;
    }
  }
  return true;
}

bool rebind(const Device& d, const Value& id, const Value& code, bool show) {
  if (!can_rebind(d, id, code, show)) return false;
  // Taken before the writes below, because the partner needs the old code after the action has
  // received the new one.
  const Value current = d.current_of(id);
  // Searches a second time after can_rebind, so an accepted rebind echoes the search lines twice.
  const Value list = swap_array(d, id, code, true);
  const Value partner = array_length(list) == 0 ? Value(-1) : list.at(0);
  // With A on 65 and B on 66 in one group, rebinding A to 66 gives B 65 here, and A gets 66 on the
  // next line. If nobody holds the code, only the action itself changes.
  if (partner != Value(-1)) detail::input_record_quiet(partner)->*d.field = current;
  detail::input_record_quiet(id)->*d.field = code;
  tandry_show_message(Value(loctext("key_rebind_success")), 1);
  return true;
}

}  // namespace

Value input_get_keyboard_rebind_swap_array(const Value& input_id, const Value& key) {
  return swap_array(kKeyboard, input_id, key, !key.is_undefined());
}
Value input_get_gamepad_rebind_swap_array(const Value& input_id, const Value& button) {
  return swap_array(kGamepad, input_id, button, !button.is_undefined());
}
bool input_keyboard_can_rebind(const Value& input_id, const Value& key,
                               const Value& show_messages) {
  return can_rebind(kKeyboard, input_id, key, flag(show_messages, false));
}
bool input_gamepad_can_rebind(const Value& input_id, const Value& button,
                              const Value& show_messages) {
  return can_rebind(kGamepad, input_id, button, flag(show_messages, false));
}
bool input_rebind_keyboard(const Value& input_id, const Value& key, const Value& show_messages) {
  return rebind(kKeyboard, input_id, key, flag(show_messages, true));
}
bool input_rebind_gamepad(const Value& input_id, const Value& button, const Value& show_messages) {
  return rebind(kGamepad, input_id, button, flag(show_messages, true));
}

// The keys set up here are tied to the Device tables and to rebind by their spelling alone, so
// renaming one means changing it in both places. LOCTEXT must exist before this runs.
void init_input_rebind_loctext() {
  LOCTEXT->sort_key_default = "keys";
  skd_loctext_setup("cannot_bind_fail_keyboard", "That key cannot be bound to this action.",
                    "A notice shown when a key cannot be bound to an action in the key bindings.");
  skd_loctext_setup("cannot_bind_conflicted_keyboard",
                    "That key is already in use by more than one action.",
                    "A notice shown when a key cannot be bound because several other actions "
                    "would have to give it up.");
  skd_loctext_setup("cannot_bind_fail_gamepad", "That button cannot be bound to this action.",
                    "A notice shown when a gamepad button cannot be bound to an action.");
  skd_loctext_setup("cannot_bind_conflicted_gamepad",
                    "That button is already in use by more than one action.",
                    "A notice shown when a gamepad button cannot be bound because several other "
                    "actions would have to give it up.");
  skd_loctext_setup("key_rebind_success", "Key rebound!",
                    "A notice shown when a key or gamepad button has been bound to an action.");
}

}  // namespace skirmada

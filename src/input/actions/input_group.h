#pragma once
// Input groups: the tree in which input actions are switched on. Every action belongs to one
// group; activating a group makes the actions of the group and of all its ancestors the active
// set. Groups are made once at start-up, before the actions that name them, and never removed.
//
// A group's display name is its raw name for a developer group, otherwise the text of its
// name as a text key (the game's groups take "input_group_" and their id as name).

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Group id -> InputGroup; made when the program loads.
inline engine::Value INPUT_GROUPS = engine::struct_create();

class InputGroup : public engine::Struct {
 public:
  engine::Value group_id;
  engine::Value parent = "";  // the empty string for a root group
  engine::Value name;
  engine::Value visible;
  engine::Value name_visible;
  engine::Value developer;
  engine::Value children;  // ids of the direct child groups, in attach order
  engine::Value inputs;    // ids of the group's actions, each once, in the order added
  engine::Value depth = 0;

  static const engine::StructType& type_info();
  // Note the order: developer before parent (input_group_create takes parent first).
  // Defaults: developer false, parent "", name_visible true, visible true. Attaches the group
  // to the parent with set_parent, which fails its assertion for an unregistered parent.
  explicit InputGroup(const engine::Value& group_id = engine::undefined,
                      const engine::Value& name = engine::undefined,
                      const engine::Value& developer = engine::undefined,
                      const engine::Value& parent = engine::undefined,
                      const engine::Value& name_visible = engine::undefined,
                      const engine::Value& visible = engine::undefined);

  // Shared by every group (and reachable by name on the type's statics).
  // Attaches the group under the parent: false when it is the parent already; otherwise
  // asserts that the parent exists and does not list the group yet, takes the parent's depth
  // plus 1 and appends the group to the parent's children (returns undefined). A former
  // parent keeps the group in its children; descendants keep their depths.
  engine::Value set_parent(const engine::Value& parent_id);
  // The display names of the shown ancestors (name_visible) and of the group itself, outermost
  // first, joined by " / ". The group's own name shows whatever its name_visible.
  std::string get_path_text() const;
};

// Stores a new group unless the id is registered (then nothing changes, silently). Defaults:
// parent "", developer false, name_visible true, visible true.
void input_group_create(const engine::Value& group_id, const engine::Value& name,
                        const engine::Value& parent = engine::undefined,
                        const engine::Value& developer = engine::undefined,
                        const engine::Value& name_visible = engine::undefined,
                        const engine::Value& visible = engine::undefined);
// The group, or undefined.
engine::Value input_group_get(const engine::Value& group_id);
bool input_group_is_developer(const engine::Value& group_id);
// "UNKNOWN" for an unregistered id, a developer group's raw name, else the text of its name.
std::string input_group_get_name(const engine::Value& group_id);
// Appends the action id to the group's inputs unless it is there.
void input_group_add_input(const engine::Value& group_id, const engine::Value& input_id);
// The group's inputs array itself (an empty array for an unregistered id).
engine::Value input_group_get_inputs(const engine::Value& group_id);
std::string input_group_get_parent(const engine::Value& group_id);
// recursive true (the default): every descendant, breadth-first (the direct children in attach
// order, then the children of the first child, ...); false: the children array itself.
engine::Value input_group_get_children(const engine::Value& group_id,
                                       const engine::Value& recursive = engine::undefined);
// Echoes "Updating state of input group", the id, "to", active; without additive deactivates
// every action first; sets each of the group's actions to active (echoing "  Setting input",
// its name, "to", active); then, when active is true and additive false, activates each
// ancestor additively. Defaults: active true, additive false.
void input_group_set_active_state(const engine::Value& group_id,
                                  const engine::Value& active = engine::undefined,
                                  const engine::Value& additive = engine::undefined);
bool input_group_is_hidden(const engine::Value& group_id);
double input_group_get_depth(const engine::Value& group_id);
// The action's depth (its group's depth when it was made).
double input_get_depth(const engine::Value& input_id);
std::string input_group_get_path_text(const engine::Value& group_id);
// Calls the group's set_parent; its result is not passed on.
void input_group_set_parent(const engine::Value& group_id, const engine::Value& parent_id);

namespace detail {
// The registered group of an id; nullptr, with a log line naming fn, for any other id.
InputGroup* input_group_record(const engine::Value& group_id, const char* fn);
}  // namespace detail

}  // namespace skirmada

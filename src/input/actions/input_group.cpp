#include "src/input/actions/input_group.h"

#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "src/core/data/array_basics.h"
#include "src/core/lists/exists.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/input/actions/input_handler.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

namespace {

InputGroup& self_group(const Value& self, const char* fn) {
  InputGroup* g = struct_cast<InputGroup>(self);
  if (!g) runtime_error(std::string(fn) + " :: self is not an InputGroup");
  return *g;
}

InputGroup* group_quiet(const Value& group_id) {
  if (!group_id.is_string()) return nullptr;
  return struct_cast<InputGroup>(INPUT_GROUPS.struct_obj()->get(group_id.str()));
}

}  // namespace

const StructType& InputGroup::type_info() {
  static const StructType t(
      "InputGroup", nullptr,
      {ENGINE_FIELD(InputGroup, group_id), ENGINE_FIELD(InputGroup, parent),
       ENGINE_FIELD(InputGroup, name), ENGINE_FIELD(InputGroup, visible),
       ENGINE_FIELD(InputGroup, name_visible), ENGINE_FIELD(InputGroup, developer),
       ENGINE_FIELD(InputGroup, children), ENGINE_FIELD(InputGroup, inputs),
       ENGINE_FIELD(InputGroup, depth)},
      struct_factory<InputGroup>);
  static const bool with_methods = [] {
    t.statics().set("set_parent", function_create("set_parent", [](const Value& self, Args a) {
                      return self_group(self, "set_parent").set_parent(arg(a, 0));
                    }));
    t.statics().set("get_path_text",
                    function_create("get_path_text", [](const Value& self, Args) -> Value {
                      return self_group(self, "get_path_text").get_path_text();
                    }));
    return true;
  }();
  (void)with_methods;
  return t;
}

InputGroup::InputGroup(const Value& group_id_, const Value& name_, const Value& developer_,
                       const Value& parent_, const Value& name_visible_, const Value& visible_)
    : Struct(type_info()),
      group_id(group_id_),
      name(name_),
      visible(undefined_default(visible_, true)),
      name_visible(undefined_default(name_visible_, true)),
      developer(undefined_default(developer_, false)),
      children(array_create(0)),
      inputs(array_create(0)) {
  set_parent(undefined_default(parent_, ""));
}

Value InputGroup::set_parent(const Value& parent_id) {
  CallerScope scope(*this);
  if (parent_id == parent) return false;
  InputGroup* p = group_quiet(parent_id);
  assert(p != nullptr);
  parent = parent_id;
  depth = p->depth + Value(1);
  assert(!array_contains(p->children, group_id));
  array_push(p->children, group_id);
  return undefined;
}

std::string InputGroup::get_path_text() const {
  std::vector<Value> names = {Value(input_group_get_name(group_id))};
  Value p = parent;
  while (p != Value("")) {
    InputGroup* g = group_quiet(p);
    if (!g) break;  // a broken link ends the path
    if (static_cast<bool>(g->name_visible)) {
      names.insert(names.begin(), Value(input_group_get_name(p)));
    }
    p = g->parent;
  }
  return array_join(array_from(std::move(names)), " / ");
}

namespace detail {

InputGroup* input_group_record(const Value& group_id, const char* fn) {
  InputGroup* g = group_quiet(group_id);
  if (!g) detail::input_log(std::string(fn) + ": no input group is registered as", group_id);
  return g;
}

}  // namespace detail

void input_group_create(const Value& group_id, const Value& name, const Value& parent,
                        const Value& developer, const Value& name_visible, const Value& visible) {
  if (struct_exists(INPUT_GROUPS, string(group_id))) return;
  const Ref<InputGroup> g =
      struct_new<InputGroup>(group_id, name, developer, parent, name_visible, visible);
  struct_set(INPUT_GROUPS, string(group_id), Value(g));
}

Value input_group_get(const Value& group_id) {
  InputGroup* g = group_quiet(group_id);
  return g ? Value(g) : undefined;
}

bool input_group_is_developer(const Value& group_id) {
  InputGroup* g = detail::input_group_record(group_id, "input_group_is_developer");
  return g && static_cast<bool>(g->developer);
}

std::string input_group_get_name(const Value& group_id) {
  InputGroup* g = group_quiet(group_id);
  if (!g) return "UNKNOWN";
  if (static_cast<bool>(g->developer)) return string(g->name);
  return loctext(string(g->name));
}

void input_group_add_input(const Value& group_id, const Value& input_id) {
  if (InputGroup* g = detail::input_group_record(group_id, "input_group_add_input")) {
    array_push_unique(g->inputs, input_id);
  }
}

Value input_group_get_inputs(const Value& group_id) {
  InputGroup* g = detail::input_group_record(group_id, "input_group_get_inputs");
  return g ? g->inputs : array_create(0);
}

std::string input_group_get_parent(const Value& group_id) {
  InputGroup* g = detail::input_group_record(group_id, "input_group_get_parent");
  return g ? string(g->parent) : std::string();
}

Value input_group_get_children(const Value& group_id, const Value& recursive) {
  InputGroup* g = detail::input_group_record(group_id, "input_group_get_children");
  if (!g) return array_create(0);
  if (!static_cast<bool>(undefined_default(recursive, true))) return g->children;
  Value queue = array_of({group_id});
  Value result = array_create(0);
  while (!array_empty(queue)) {
    const Value id = array_shift(queue);
    InputGroup* child = detail::input_group_record(id, "input_group_get_children");
    if (!child) continue;
    array_merge(queue, child->children);
    array_merge(result, child->children);
  }
  return result;
}

void input_group_set_active_state(const Value& group_id, const Value& active_,
                                  const Value& additive_) {
  const Value active = undefined_default(active_, true);
  const bool additive = static_cast<bool>(undefined_default(additive_, false));
  echo("Updating state of input group", group_id, "to", active);
  InputGroup* g = detail::input_group_record(group_id, "input_group_set_active_state");
  if (!g) return;
  if (!additive) input_deactivate_all();
  // The group's inputs array is read afresh at every step, as it may grow meanwhile.
  const Value inputs = g->inputs;
  for (size_t i = 0; i < array_items(inputs).size(); ++i) {
    const Value id = array_items(inputs)[i];
    echo("  Setting input", input_get_name(id), "to", active);
    input_set_active(id, active);
  }
  if (active == Value(true) && !additive) {
    std::string id = string(group_id);
    for (;;) {
      id = input_group_get_parent(id);
      if (id.empty()) break;
      input_group_set_active_state(id, true, true);
    }
  }
}

bool input_group_is_hidden(const Value& group_id) {
  InputGroup* g = detail::input_group_record(group_id, "input_group_is_hidden");
  return g && !static_cast<bool>(g->visible);
}

double input_group_get_depth(const Value& group_id) {
  InputGroup* g = detail::input_group_record(group_id, "input_group_get_depth");
  return g ? real(g->depth) : 0;
}

double input_get_depth(const Value& input_id) {
  InputHandler* h = detail::input_record(input_id, "input_get_depth");
  return h ? real(h->depth) : 0;
}

std::string input_group_get_path_text(const Value& group_id) {
  InputGroup* g = detail::input_group_record(group_id, "input_group_get_path_text");
  return g ? g->get_path_text() : std::string();
}

void input_group_set_parent(const Value& group_id, const Value& parent_id) {
  if (InputGroup* g = detail::input_group_record(group_id, "input_group_set_parent")) {
    g->set_parent(parent_id);
  }
}

}  // namespace skirmada

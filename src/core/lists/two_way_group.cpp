/*
 * Keeps two structs in step: group_elements maps a group id to its member array, element_groups an
 * element id to its group id. Elements enter through twg_element_set_group and leave through
 * twg_element_unset_group, which update both structs together; the bulk functions loop over these
 * two. Member arrays are handed out live, so the bulk loops take a snapshot or run from the end to
 * cope with an array that shrinks under them.
 */
#include "src/core/lists/two_way_group.h"

#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/assertions.h"
#include "src/core/text/generate_consonumeric_string.h"

using namespace engine;

namespace skirmada {

namespace {

bool is_blank_id(const Value& id) { return is_undefined(id) || id == Value(""); }

void require_two_way_group(const Value& twg) {
  if (!is_instanceof(twg, TwoWayGroup::type_info())) {
    show_error("Two way group doesn't exist.", true);
  }
}

}  // namespace

TwoWayGroup::TwoWayGroup()
    : Struct(type_info()), group_elements(struct_create()), element_groups(struct_create()) {}

const StructType& TwoWayGroup::type_info() {
  static const StructType t(
      "TwoWayGroup", nullptr,
      {ENGINE_FIELD(TwoWayGroup, group_elements), ENGINE_FIELD(TwoWayGroup, element_groups)},
      struct_factory<TwoWayGroup>);
  return t;
}

Value two_way_group_create() { return Value(struct_new<TwoWayGroup>()); }

void twg_clear(const Value& twg) {
  twg.set("group_elements", struct_create());
  twg.set("element_groups", struct_create());
}

void twg_element_set_group(const Value& twg, const Value& element, const Value& group) {
  assert(is_string(group));
  assert(group != Value(""));
  assert(is_string(element));
  // Without this return a repeated call would move the element to the end, and a sole member would
  // briefly lose its group.
  if (twg_element_is_in_group(twg, element, group)) return;
  // Must run before the writes below, because it finds the old group through element_groups, which
  // the last line overwrites.
  twg_element_unset_group(twg, element);
  const Value groups = twg["group_elements"];
  if (!struct_exists(groups, group.str())) struct_set(groups, group.str(), array_create(0));
  array_push(struct_get(groups, group.str()), element);
  struct_set(twg["element_groups"], element.str(), group);
}

void twg_group_set_elements(const Value& twg, const Value& group, const Value& elements) {
  // A snapshot of the entries: the array may be another group's member array, which shrinks as
  // its elements move out.
  const ArrayItems entries = array_items(to_array(elements));
  for (const Value& entry : entries) twg_element_set_group(twg, entry, group);
}

void twg_element_unset_group(const Value& twg, const Value& element) {
  const std::string group = twg_element_get_group(twg, element);
  if (group.empty()) return;
  // The group id was read first, since this removal erases the only direct record of it.
  struct_remove(twg["element_groups"], StrArg(element).view());
  const Value groups = twg["group_elements"];
  const Value members = struct_get(groups, group);
  array_delete_element(members, element);
  if (array_empty(members)) struct_remove(groups, group);
}

std::string twg_element_get_group(const Value& twg, const Value& element) {
  if (is_blank_id(element)) return "";
  const StrArg name(element);
  const Value element_groups = twg["element_groups"];
  if (!struct_exists(element_groups, name.view())) return "";
  return engine::string(struct_get(element_groups, name.view()));
}

bool twg_element_is_in_group(const Value& twg, const Value& element, const Value& group) {
  return Value(twg_element_get_group(twg, element)) == group;
}

bool twg_group_exists(const Value& twg, const Value& group) {
  assert(!is_blank_id(group));
  require_two_way_group(twg);
  return struct_exists(twg["group_elements"], StrArg(group).view());
}

Value twg_group_get_elements(const Value& twg, const Value& group) {
  if (is_blank_id(group)) return array_create(0);
  const StrArg name(group);
  const Value groups = twg["group_elements"];
  if (struct_exists(groups, name.view())) return struct_get(groups, name.view());
  // This array is not stored in the struct, so pushing into it creates no group.
  return array_create(0);
}

double twg_group_get_num_elements(const Value& twg, const Value& group) {
  return array_length(twg_group_get_elements(twg, group));
}

// Source [a, b] merged into target [x] gives [x, b, a]. Merging a group into itself changes
// nothing, as each member is already there.
void twg_groups_merge(const Value& twg, const Value& source, const Value& target) {
  const Value members = twg_group_get_elements(twg, source);
  // From the end: each move takes the last member out of the source's live array.
  for (double i = array_length(members) - 1; i >= 0; --i) {
    twg_element_set_group(twg, members[static_cast<int>(i)], target);
  }
}

void twg_group_unset_elements(const Value& twg, const Value& group) {
  const Value members = twg_group_get_elements(twg, group);
  // Backwards for the same reason as in merging: forwards over [a, b, c], removing a would shift b
  // to index 0, and index 1 would then skip to c.
  for (double i = array_length(members) - 1; i >= 0; --i) {
    twg_element_unset_group(twg, members[static_cast<int>(i)]);
  }
}

std::string twg_group_id_generate(const Value& twg, const Value& length) {
  const Value n = is_undefined(length) ? Value(6) : length;
  require_two_way_group(twg);
  for (;;) {
    // A drawn id that names a present group is discarded and drawn again; the id of a group that
    // has emptied is free once more.
    std::string id = generate_consonumeric_string(n);
    if (!struct_exists(twg["group_elements"], id)) return id;
  }
}

}  // namespace skirmada

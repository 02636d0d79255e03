#include "src/online/tandry_storage_find.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_sets.h"
#include "src/online/tandry_storage.h"

namespace skirmada {

using namespace engine;

namespace {

bool present(const Value& v) { return !v.is_undefined() && !(v.is_ptr() && v == pointer_null); }

}  // namespace

Value tandry_storage_find(const Value& crate_id, const Value& user_in,
                          const Value& collaborators_in, const Value& tags_in,
                          const Value& all_tags_in) {
  // 1.
  const std::string user = present(user_in) ? string(user_in) : std::string();
  const bool all_tags = !present(all_tags_in) || static_cast<bool>(all_tags_in);
  // 2.
  const Value ids = struct_get_names(tandry_storage_get_crate_metadata(crate_id)["item_metadata"]);
  // 3.
  const Value wanted_users =
      present(collaborators_in) ? to_array(collaborators_in) : array_create(0);
  const Value tags = present(tags_in) ? to_array(tags_in) : array_create(0);
  // 4.
  const Value found = array_create(0);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    const Value iid = ids.at(i);
    const Value collaborators = tandry_storage_get_item_metadata(crate_id, iid)["collaborators"];
    if (!collaborators.is_array() || array_empty(collaborators)) continue;
    const Value first = collaborators.at(0);
    const bool user_ok = user.empty() || (first.is_string() && first.str() == user);
    const bool collaborators_ok =
        array_empty(wanted_users) || array_is_subset(wanted_users, collaborators);
    const bool tags_ok =
        array_empty(tags) || tandry_storage_item_has_tags(crate_id, iid, tags, all_tags);
    if (user_ok && collaborators_ok && tags_ok) array_push(found, iid);
  }
  // 5.
  return found;
}

}  // namespace skirmada

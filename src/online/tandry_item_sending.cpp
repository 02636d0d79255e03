#include "src/online/tandry_item_sending.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "src/core/data/json_helpers.h"
#include "src/core/lists/exists.h"

namespace skirmada {

using namespace engine;

namespace {

Value list_or_array(const Value& v) {
  if (v.is_array()) return v;
  if (v.is_numeric() && real(v) >= 0 && ds_exists(v, ds_type_list)) {
    Value out = array_create(0);
    for (double i = 0; i < ds_list_size(v); ++i) array_push(out, ds_list_find_value(v, i));
    return out;
  }
  return undefined;
}

Value struct_or_json(const Value& v) {
  if (v.is_string() && !v.str().empty()) return json_parse_safe(v.str());
  if (is_struct(v)) return v;
  return undefined;
}

bool absent(const Value& v) { return !exists(v); }

// Removes undefined and null fields, descending into nested structs.
void remove_absent(const Value& record) {
  const Value names = struct_get_names(record);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
    const std::string name = string(names.at(i));
    const Value v = struct_get(record, name);
    if (absent(v)) {
      struct_remove(record, name);
    } else if (is_struct(v)) {
      remove_absent(v);
    }
  }
}

Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

}  // namespace

Value tandry_storage_create_item_parameters(const Value& tags_in, const Value& collaborators_in,
                                            const Value& map_in, const Value& note_in,
                                            const Value& stats_in, const Value& records_in,
                                            const Value& name_in) {
  const Value tags = or_default(tags_in, -1), collaborators = or_default(collaborators_in, -1);
  const Value map = or_default(map_in, ""), note = or_default(note_in, "");
  const Value stats = or_default(stats_in, ""), records = or_default(records_in, "");
  const Value name = or_default(name_in, "");
  const bool name_ok = name.is_string() && !name.str().empty();
  const bool note_ok =
      note.is_string() && !note.str().empty() && string_byte_length(note.str()) < 256;
  Value record = struct_create({{"tags", list_or_array(tags)},
                                {"collaborators", list_or_array(collaborators)},
                                {"name", name_ok ? name : Value()},
                                {"note", note_ok ? note : Value()},
                                {"map", struct_or_json(map)},
                                {"setStats", struct_or_json(stats)},
                                {"setRecords", struct_or_json(records)}});
  remove_absent(record);
  return record;
}

std::string tandry_storage_item_parameters_header(const Value& parameters) {
  return base64_encode(json_stringify(parameters));
}

}  // namespace skirmada

#include "src/online/tandry_aliases.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/echo.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_texts.h"

namespace skirmada {

using namespace engine;

namespace {

Value record_in(Value& store, const std::string& key) {
  if (!is_struct(store)) store = struct_create();
  Value entry = struct_get(store, key);
  if (!is_struct(entry)) {
    entry = struct_create();
    struct_set(store, key, entry);
  }
  return entry;
}

}  // namespace

std::string tandry_alias_get_cached(const Value& user_id, const Value& context_in,
                                    const Value& callback) {
  const std::string id = user_id.is_undefined() ? "" : string(user_id);
  if (id.empty()) return tandry_get_text("guest");
  const std::string context = context_in.is_undefined() ? "tandry" : string(context_in);
  const Value cached = is_struct(TANDRY_ALIASES) ? struct_get(TANDRY_ALIASES, context) : Value();
  const Value entry = is_struct(cached) ? struct_get(cached, id) : Value();
  const Value alias = is_struct(entry) ? entry["alias"] : Value();
  if (alias.is_string() && !string(alias).empty()) return string(alias);
  // Nothing usable cached: queue the id, and the callback with it.
  if (!is_struct(TANDRY_ALIASES_TO_GET)) TANDRY_ALIASES_TO_GET = struct_create();
  Value queue = struct_get(TANDRY_ALIASES_TO_GET, context);
  if (!queue.is_array()) {
    queue = array_create(0);
    struct_set(TANDRY_ALIASES_TO_GET, context, queue);
  }
  array_push_unique(queue, Value(id));
  if (!callback.is_undefined()) {
    const Value waiting = record_in(TANDRY_ALIAS_CALLBACKS, context);
    Value list = struct_get(waiting, id);
    if (!list.is_array()) {
      list = array_create(0);
      struct_set(waiting, id, list);
    }
    array_push(list, callback);
  }
  return id;
}

void tandry_alias_clear_cache() {
  TANDRY_ALIASES = struct_create();
  TANDRY_ALIASES_TO_GET = struct_create();
  TANDRY_ALIAS_CALLBACKS = struct_create();
}

void tandry_send_alias_request_all() {
  echo("Display names stay queued: their retrieval is not part of the client yet.");
}

}  // namespace skirmada

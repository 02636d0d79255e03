/*
 * Keeps display names in nested structs, context first and user id second, and answers lookups
 * from them at once. A lookup that finds no alias or an old one puts the id in a retrieval queue,
 * along with any callback given. Writing a record stamps it with the current time and takes its id
 * out of that queue. The cache, queue and callbacks are globals that are created on first use if
 * they are not structs yet.
 */
#include "src/online/tandry_aliases.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "src/core/data/paths.h"
#include "src/core/data/struct_inherit.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_users.h"

namespace skirmada {

using namespace engine;

namespace {

// Only undefined is replaced; "", 0 and false count as given values and are kept.
Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

// Anything that is not a string counts as not empty, undefined included, which is why
// tandry_alias_cache tests for undefined separately.
bool is_empty_text(const Value& v) { return v.is_string() && string(v).empty(); }

// Callers write into the struct they get without storing it back, so this must hand out the one
// held in TANDRY_ALIASES.
Value records_of(const Value& context) {
  if (!is_struct(TANDRY_ALIASES)) TANDRY_ALIASES = struct_create();
  const std::string key = string(context);
  // A context that is no record (a damaged or hand-edited master file) reads as none: it is
  // made afresh, as a missing one is.
  if (!is_struct(struct_get(TANDRY_ALIASES, key))) struct_set(TANDRY_ALIASES, key, struct_create());
  return struct_get(TANDRY_ALIASES, key);
}

}  // namespace

TandryAlias::TandryAlias() : Struct(type_info()) {}

TandryAlias::TandryAlias(const Value& user, const Value& alias_context, const Value& name,
                         const Value& avatar, const Value& is_whitelisted,
                         const Value& is_suspended, const Value& report_count)
    : TandryAlias() {
  user_id = user;
  context = alias_context;
  alias = or_default(name, "");
  avatarId = or_default(avatar, "");
  reports = or_default(report_count, 0);
  my_reports = false;
  whitelisted = or_default(is_whitelisted, false);
  suspended = or_default(is_suspended, false);
  time = date_current_datetime();
}

const StructType& TandryAlias::type_info() {
  static const StructType t(
      "TandryAlias", nullptr,
      {ENGINE_FIELD(TandryAlias, user_id), ENGINE_FIELD(TandryAlias, context),
       ENGINE_FIELD(TandryAlias, alias), ENGINE_FIELD(TandryAlias, avatarId),
       ENGINE_FIELD(TandryAlias, reports), ENGINE_FIELD(TandryAlias, my_reports),
       ENGINE_FIELD(TandryAlias, whitelisted), ENGINE_FIELD(TandryAlias, suspended),
       ENGINE_FIELD(TandryAlias, time)},
      struct_factory<TandryAlias>);
  return t;
}

void tandry_alias_cache(const Value& user_id, const Value& context, const Value& alias_in,
                        const Value& avatar_in, const Value& whitelisted_in,
                        const Value& suspended_in, const Value& reports_in) {
  // Comes before records_of, so an ignored call does not create a context either.
  if (is_empty_text(user_id) || user_id.is_undefined()) return;
  const Value alias = or_default(alias_in, "");
  const Value avatar = or_default(avatar_in, "");
  const Value whitelisted = or_default(whitelisted_in, false);
  const Value suspended = or_default(suspended_in, false);
  const Value reports = or_default(reports_in, 0);
  const Value records = records_of(context);
  const std::string id = string(user_id);
  Value record = struct_get(records, id);
  // Replaces a damaged entry as well as a missing one, since the writes below need a struct.
  if (!is_struct(record)) {
    record = Value(
        struct_new<TandryAlias>(user_id, context, alias, avatar, whitelisted, suspended, reports));
    struct_set(records, id, record);
  }
  if (!is_empty_text(alias)) struct_set(record, "alias", alias);
  if (!is_empty_text(avatar)) struct_set(record, "avatarId", avatar);
  struct_set(record, "time", date_current_datetime());
  // Unlike the two texts above, these are written without a test: a call that omits them resets
  // the flags to false and the reports to 0. my_reports is not touched, so an existing record
  // keeps its value.
  struct_set(record, "whitelisted", whitelisted);
  struct_set(record, "suspended", suspended);
  struct_set(record, "reports", reports);
  if (is_struct(TANDRY_ALIASES_TO_GET)) {
    struct_array_delete_element(TANDRY_ALIASES_TO_GET, string(context), user_id, true, true);
  }
}

void tandry_alias_flag_for_retrieval(const Value& user_id, const Value& context,
                                     const Value& callback) {
  if (!is_struct(TANDRY_ALIASES_TO_GET)) TANDRY_ALIASES_TO_GET = struct_create();
  struct_array_push(TANDRY_ALIASES_TO_GET, string(context), user_id, true);
  // The id is already queued here, so a call without a callback still asks for the alias.
  if (callback.is_undefined()) return;
  if (!is_struct(TANDRY_ALIAS_CALLBACKS)) TANDRY_ALIAS_CALLBACKS = struct_create();
  const std::string key = string(context);
  if (!struct_exists(TANDRY_ALIAS_CALLBACKS, key)) {
    struct_set(TANDRY_ALIAS_CALLBACKS, key, struct_create());
  }
  // Callbacks are grouped like the cache: two lookups of "u1" in "tandry" with callbacks a and b
  // leave [a, b] under tandry, then u1, while the queue holds "u1" once.
  struct_array_push(struct_get(TANDRY_ALIAS_CALLBACKS, key), string(user_id), callback);
}

// Only reads: an unknown context or user falls through to the fallbacks and nothing is created for
// it.
Value tandry_alias_get_info(const Value& user_id, const Value& context, const Value& key_value) {
  const std::string key = string(key_value);
  if (!is_empty_text(user_id) && is_struct(TANDRY_ALIASES)) {
    const Value records = struct_get(TANDRY_ALIASES, string(context));
    const Value record = is_struct(records) ? struct_get(records, string(user_id)) : Value();
    if (is_struct(record) && struct_exists(record, key)) {
      const Value value = struct_get(record, key);
      // tandry_alias_get_cached relies on this: it takes an alias equal to the user id as the sign
      // that no name is known.
      if (key == "alias" && is_empty_text(value)) return user_id;
      return value;
    }
  }
  if (key == "my_reports") return false;
  if (key == "avatarId") return "";
  if (key == "alias") return is_empty_text(user_id) ? Value(tandry_get_text("guest")) : user_id;
  // A cached alias whose record lacks a time gets this date, which is far more than a day old, so
  // the lookup treats it as stale and queues it.
  if (key == "time") return date_create_datetime(1990, 1, 1, 1, 1, 1);
  return 0;
}

Value tandry_alias_get_cached(const Value& user_id, const Value& context, const Value& callback) {
  if (is_empty_text(user_id) || user_id == Value("guest")) return tandry_get_text("guest");
  const Value alias = tandry_alias_get_info(user_id, context, "alias");
  const Value time = tandry_alias_get_info(user_id, context, "time");
  // No name is known, so the id is queued whatever the age of its record.
  if (alias == user_id) {
    tandry_alias_flag_for_retrieval(user_id, context, callback);
  } else {
    // Date-times count in days, so a difference of 0.5 is 12 hours: stale for the signed-in user,
    // still fresh for others. The absolute value makes a stamp far in the future, as after the
    // system clock was set back, count as stale too.
    const double hours = std::abs(date_current_datetime() - real(time)) * 24;
    if (hours >= 24 || (user_id == TANDRY_CURRENT_USER && hours >= 1)) {
      tandry_alias_flag_for_retrieval(user_id, context, callback);
    }
  }
  // With a stale alias the callback has already been kept for the retrieval above and is still
  // called here with the old name, so it has to cope with a name that may change later.
  if (tandry_alias_exists_in_cache(user_id, context) && !callback.is_undefined()) {
    callback(alias, user_id, context);
  }
  return alias;
}

bool tandry_alias_exists_in_cache(const Value& user_id, const Value& context) {
  if (is_empty_text(user_id)) return false;
  // With "" as the fallback, a missing context, a missing record and a blank alias all end in the
  // same false.
  const Value value =
      get_path_value(TANDRY_ALIASES, array_of({context, user_id, Value("alias")}), "");
  return !is_empty_text(value);
}

// Callbacks still waiting are dropped without being called.
void tandry_alias_clear_cache() {
  TANDRY_ALIAS_CALLBACKS = struct_create();
  TANDRY_ALIASES_TO_GET = struct_create();
  TANDRY_ALIASES = struct_create();
}

}  // namespace skirmada

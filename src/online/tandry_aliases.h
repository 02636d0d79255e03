#pragma once
// Display names of service users, cached per context (a free name of the community an alias
// holds in; "tandry" by default) and per user id. Lookups never wait: they give what the cache
// holds or a fallback, and queue the id for retrieval when nothing usable is cached or the
// record is stale (an hour for the signed-in user, a day for anyone else). The cache lives in
// TANDRY_ALIASES (written whole into the master file); the queue in TANDRY_ALIASES_TO_GET and
// the waiting callbacks (alias, user id, context) in TANDRY_ALIAS_CALLBACKS, in memory only.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TandryAlias : public engine::Struct {
 public:
  engine::Value user_id = "";
  engine::Value context = "";
  engine::Value alias = "";
  engine::Value avatarId = "";
  engine::Value reports = 0;
  engine::Value my_reports = false;
  engine::Value whitelisted = false;
  engine::Value suspended = false;
  // The engine's date-time of the last write.
  engine::Value time = 0;

  TandryAlias();
  // Missing or undefined arguments take "", "", false, false and 0; reports comes last.
  TandryAlias(const engine::Value& user, const engine::Value& alias_context,
              const engine::Value& name = engine::undefined,
              const engine::Value& avatar = engine::undefined,
              const engine::Value& is_whitelisted = engine::undefined,
              const engine::Value& is_suspended = engine::undefined,
              const engine::Value& report_count = engine::undefined);
  static const engine::StructType& type_info();
};

// Writes the record (an empty alias or avatar id keeps the known one; the flags, the reports
// and the time always take the values given) and takes the id out of the context's queue.
// Nothing for the empty id.
void tandry_alias_cache(const engine::Value& user_id, const engine::Value& context,
                        const engine::Value& alias,
                        const engine::Value& avatar_id = engine::undefined,
                        const engine::Value& whitelisted = engine::undefined,
                        const engine::Value& suspended = engine::undefined,
                        const engine::Value& reports = engine::undefined);
// Queues the id once per context and keeps the callback (every one given, in order).
void tandry_alias_flag_for_retrieval(const engine::Value& user_id, const engine::Value& context,
                                     const engine::Value& callback = engine::undefined);
// A field of the cached record (an empty alias reads as the user id), or the key's fallback:
// false for "my_reports", "" for "avatarId", the user id (the text "guest" for "") for "alias",
// 1990-01-01 01:01:01 for "time", 0 for anything else.
engine::Value tandry_alias_get_info(const engine::Value& user_id, const engine::Value& context,
                                    const engine::Value& key);
// The name to show now; queues the id when it has no alias or a stale one, and calls the
// callback at once when an alias is cached. "Guest" for "" and "guest".
engine::Value tandry_alias_get_cached(const engine::Value& user_id,
                                      const engine::Value& context = "tandry",
                                      const engine::Value& callback = engine::undefined);
bool tandry_alias_exists_in_cache(const engine::Value& user_id,
                                  const engine::Value& context = "tandry");
// New empty callbacks, queue and cache; nothing is saved.
void tandry_alias_clear_cache();

}  // namespace skirmada

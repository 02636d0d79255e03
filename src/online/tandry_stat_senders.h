#pragma once
// Item statistics on their way to the service. The pending changes of TANDRY_STAT_CHANGES go
// out in batches, one PATCH per crate of at most 32 item updates, through an o_tandry_stat_sender
// (at most once a minute per user unless forced); one stat of one item goes out at once through
// an o_tandry_single_stat_sender, with an optional cool-down per stat; and one item's changes and
// records can be sent directly, bypassing the pending map. The senders have no callback: their
// caller polls `status` (13 while waiting, then 7 or 8 with `failure_code`), and they end a
// quarter of a second after that through their kill timer.

#include <string>

#include "engine/core/value.h"
#include "src/online/tandry_failures.h"

namespace skirmada {

class o_tandry_single_stat_sender : public o_tandry_http_object {
 public:
  engine::Value the_crate_id = "";
  engine::Value the_item_id = "";
  engine::Value the_stat_name = "";
  engine::Value timestamp_key = "";
  engine::Value stat_send_http_id = -1;
  engine::Value cooldown = 0;
  engine::Value stat_type_sent = "stats";
  engine::Value stat_value_sent = 0;
  engine::Value stat_value_received = 0;
  void on_create() override;
  void on_step() override;
};

class o_tandry_stat_sender : public o_tandry_http_object {
 public:
  engine::Value stats_http_ids;  // crate id -> its batch request (-1 once handled)
  engine::Value stats_sent;      // crate id -> the item keys of its "updates", in order
  engine::Value stats_updated;   // crate id -> the item ids the service confirmed
  engine::Value timestamp_key = "";
  // The user whose pending changes went out; an answer arriving after another user's data was
  // loaded leaves that user's pending changes alone.
  std::string sent_for_user;
  // Composes and sends the batches, or ends at once (too soon, or nothing pending).
  void on_create() override;
  void on_step() override;
};

engine::Value o_tandry_single_stat_sender_object();
engine::Value o_tandry_stat_sender_object();
// Registers both senders (after o_tandry_http_object).
void tandry_stat_senders_register();

// The service's update record of one pending item: "setStats", "changeStats", "submitRecords"
// (each only when pending) and "name" (a key of "*" and a name) or "itemId" (any other key). An
// empty struct when the item has nothing pending.
engine::Value _tandry_stat_changes_to_web_struct(const engine::Value& crate,
                                                 const engine::Value& item_key);
// Sends everything pending; force first clears the one-minute cool-down. The new sender, which
// may already be gone (too soon, or nothing to send).
engine::Value tandry_storage_send_cached_stats(const engine::Value& force = false);
// Sends one item's (kind, name, value) triples directly: "records" become submitted records,
// every other kind a change. The request id; -1 offline or when nothing could be sent.
double tandry_storage_send_stats(const engine::Value& crate, const engine::Value& item_id,
                                 engine::Args triples);
template <class... A>
double tandry_storage_send_stats(const engine::Value& crate, const engine::Value& item_id,
                                 const A&... triples) {
  const engine::Value values[] = {engine::Value(triples)..., engine::Value()};
  return tandry_storage_send_stats(crate, item_id, engine::Args(values, sizeof...(triples)));
}
// Changes ("stats") or sets ("stat_set") one stat of one item. With a cool-down (minutes), a
// second send of the same stat within that time of the last successful one is refused: -4 and
// no sender. Otherwise the new o_tandry_single_stat_sender.
engine::Value tandry_storage_send_single_stat(
    const engine::Value& crate, const engine::Value& item_id, const engine::Value& stat_name,
    const engine::Value& kind, const engine::Value& value,
    const engine::Value& permissions_override = engine::undefined,
    const engine::Value& cooldown_minutes = engine::undefined);

}  // namespace skirmada

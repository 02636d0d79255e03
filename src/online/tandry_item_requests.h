#pragma once
// The request objects of the item storage: each carries one creation, update, metadata update,
// download or deletion of a crate item, polls its answer in its step event, brings the local
// cache up to date, calls its callback once with the final status and ends through its kill
// timer. Statuses: 7 done, 8 failed (failure_code says why), 1 not modified, 10 refused by the
// cool-down, 11 out of date, 14 not on the service; each object has its own waiting value.
//
// An answer whose `data` (or whose item-parameters header) is no record fails with 900: nothing
// of it is stored.

#include "engine/core/value.h"
#include "src/online/tandry_failures.h"

namespace skirmada {

class o_tandry_item_creator : public o_tandry_http_object {
 public:
  engine::Value sync_user_id = "";
  engine::Value sync_crate_id = "";
  engine::Value created_tandry_item_id = "";
  engine::Value created_tandry_item_etag = "";
  engine::Value created_item_contents = -1;  // a buffer this object frees
  engine::Value on_cooldown = false;
  engine::Value callback_performed = false;
  engine::Value callback;
  void on_create() override;
  void on_step() override;
  void on_clean_up() override;
};

class o_tandry_item_updater : public o_tandry_http_object {
 public:
  engine::Value sync_crate_id = "";
  engine::Value sync_user_id = "";
  engine::Value sync_tandry_item_id = "";
  engine::Value old_etag = "";
  engine::Value timestamp_key = "";
  engine::Value item_contents = -1;  // a buffer this object frees
  engine::Value should_force = false;
  engine::Value callback_performed = false;
  engine::Value cooldown_minutes = 0;
  engine::Value callback;
  engine::Value update_http_id = -1;
  void on_create() override;
  void on_step() override;
  void on_clean_up() override;
};

class o_tandry_item_metadata_updater : public o_tandry_http_object {
 public:
  engine::Value sync_crate_id = "";
  engine::Value sync_user_id = "";
  engine::Value sync_tandry_item_id = "";
  engine::Value timestamp_key = "";
  engine::Value should_force = false;
  engine::Value callback_performed = false;
  engine::Value cooldown_minutes = 0;
  engine::Value callback;
  engine::Value update_http_id = -1;
  void on_create() override;
  void on_step() override;
};

class o_tandry_item_downloader : public o_tandry_http_object {
 public:
  engine::Value callback_performed = false;
  engine::Value search_terms;
  engine::Value sync_crate_id = "";
  engine::Value specific_item_id = "";
  engine::Value downloaded_item_id = "";
  engine::Value downloaded_contents = -1;  // a buffer this object frees
  engine::Value callback;
  void on_create() override;
  void on_step() override;
  void on_clean_up() override;
};

class o_tandry_item_deleter : public o_tandry_http_object {
 public:
  engine::Value sync_item_id = "";
  engine::Value sync_crate_id = "";
  engine::Value callback_performed = false;
  engine::Value callback;
  void on_create() override;
  void on_step() override;
};

engine::Value o_tandry_item_creator_object();
engine::Value o_tandry_item_updater_object();
engine::Value o_tandry_item_metadata_updater_object();
engine::Value o_tandry_item_downloader_object();
engine::Value o_tandry_item_deleter_object();
// Registers the five request objects, the item loader and the two stat senders.
void tandry_storage_objects_register();

// "put_crate_item" + crate + user + item: the cool-down shared by an item's updates.
std::string tandry_storage_item_cooldown_key(const engine::Value& crate, const engine::Value& user,
                                             const engine::Value& item_id);

}  // namespace skirmada

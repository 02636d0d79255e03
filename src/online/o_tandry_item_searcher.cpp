#include "src/online/o_tandry_item_searcher.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/clone.h"
#include "src/core/log/echo.h"
#include "src/online/http_queries.h"
#include "src/online/http_records.h"
#include "src/online/http_send.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_item_download.h"
#include "src/online/tandry_item_requests.h"
#include "src/online/tandry_search_cache.h"
#include "src/online/tandry_search_paging.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_user_key.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr int64_t kSearching = 0;
constexpr int64_t kDownloading = 2;
constexpr int64_t kFinishing = 4;
constexpr int64_t kSucceeded = 7;
constexpr int64_t kNotModified = 1;

bool present(const Value& v) { return !v.is_undefined() && !(v.is_ptr() && v == pointer_null); }

// Numeric text as its number; false when the text is no number.
bool parse_number(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

}  // namespace

bool tandry_search_query_truth(const Value& value) {
  if (value.is_bool()) return static_cast<bool>(value);
  if (value.is_numeric()) return real(value) > 0.5;
  if (!value.is_string()) return false;
  const std::string lower = string_lower(value.str());
  if (lower == "true") return true;
  double n = 0;
  return lower != "false" && parse_number(lower, n) && n > 0.5;
}

double tandry_search_query_number(const Value& value) {
  if (value.is_numeric()) return real(value);
  double n = 0;
  return value.is_string() && parse_number(value.str(), n) ? n : 0.0;
}

Value o_tandry_item_searcher_register() {
  using S = o_tandry_item_searcher;
  return object_register<S, o_tandry_http_object>("o_tandry_item_searcher",
                                                  {.persistent = true,
                                                   .vars = {ENGINE_VAR(S, sync_crate_id),
                                                            ENGINE_VAR(S, sync_user_id),
                                                            ENGINE_VAR(S, url_to_search),
                                                            ENGINE_VAR(S, search_lookup_tag),
                                                            ENGINE_VAR(S, cooldown_key),
                                                            ENGINE_VAR(S, next_page_url),
                                                            ENGINE_VAR(S, next_page_token),
                                                            ENGINE_VAR(S, count_received),
                                                            ENGINE_VAR(S, limit_number),
                                                            ENGINE_VAR(S, num_ids_to_download),
                                                            ENGINE_VAR(S, counting),
                                                            ENGINE_VAR(S, download_all),
                                                            ENGINE_VAR(S, on_cooldown),
                                                            ENGINE_VAR(S, using_cache),
                                                            ENGINE_VAR(S, callback_performed),
                                                            ENGINE_VAR(S, sort_field),
                                                            ENGINE_VAR(S, search_result_struct),
                                                            ENGINE_VAR(S, search_results_array),
                                                            ENGINE_VAR(S, item_download_instances),
                                                            ENGINE_VAR(S, ids_downloaded),
                                                            ENGINE_VAR(S, url_object),
                                                            ENGINE_VAR(S, callback)}});
}

Value o_tandry_item_searcher_object() { return object_of<o_tandry_item_searcher>(); }

void o_tandry_item_searcher::on_create() {
  o_tandry_http_object::on_create();
  status = Value::int64(kSearching);
  sync_crate_id = "";
  sync_user_id = "";
  url_to_search = "";
  search_lookup_tag = "";
  cooldown_key = "";
  next_page_url = "";
  next_page_token = "";
  count_received = 0;
  limit_number = 0;
  num_ids_to_download = 0;
  counting = false;
  download_all = false;
  on_cooldown = false;
  using_cache = false;
  callback_performed = false;
  sort_field = "updatedAt";
  search_result_struct = struct_create();
  search_results_array = array_create(0);
  item_download_instances = array_create(0);
  ids_downloaded = array_create(0);
  callback = function_value([](const Value&, Args) { return Value(); });
}

void o_tandry_item_searcher::on_step() {
  // 1.
  if (string(sync_crate_id).empty()) {
    instance_destroy(Value(id));
    show_error("Failed to pass a crate ID into tandry metadata downloader.", true);
    return;
  }
  const int64_t state = status.is_numeric() ? static_cast<int64_t>(real(status)) : -1;
  // Request phase.
  if (state == kSearching) {
    if (http_id == Value(-1)) {
      http_id = tandry_http_request(url_to_search, sync_user_id, "GET");
      echo("Metadata download HTTP id:", http_id);
      return;
    }
    if (!http_request_succeeded(http_id)) {
      if (http_request_failed(http_id)) tandry_object_set_failure(903);
      return;
    }
    const Value parsed = http_parse_response(http_id);
    const auto* answer = struct_cast<HTTPResponse>(parsed);
    if (!answer) {
      tandry_object_set_failure(903);
      return;
    }
    const double code = real(answer->http_code);
    if (code < 200 || code > 299) {
      tandry_object_set_failure(902);
      return;
    }
    if (string(answer->content_type) != "application/json") {
      tandry_object_set_failure(901);
      return;
    }
    const Value body = answer->body;
    if (can_echo()) http_echo("Successfully received output from metadata server query:", body);
    if (!body.is_struct_value() || !struct_exists(body, "data")) {
      tandry_object_set_failure(900);
      return;
    }
    const bool counts = tandry_search_query_truth(counting);
    // An item search's page is a list; anything else is no page of items.
    if (!counts && !body["data"].is_array()) {
      tandry_object_set_failure(900);
      return;
    }
    if (struct_exists(body, "next")) {
      next_page_token = tandry_storage_get_search_page_token(body["next"]);
    }
    search_result_struct = clone(body);
    struct_set(search_result_struct, "next_page_token", next_page_token);
    struct_set(search_result_struct, "timestamp", date_current_datetime());
    if (!counts) {
      search_results_array = search_result_struct["data"];
      const double n = array_length(search_results_array);
      if (n > 0 && !string(sort_field).empty() && n >= tandry_search_query_number(limit_number)) {
        next_page_url = tandry_search_get_next_page_url(
            url_to_search, search_results_array.at(static_cast<int64_t>(n) - 1));
      }
      struct_set(search_result_struct, "next_page_url", next_page_url);
    } else {
      const Value data = search_result_struct["data"];
      count_received = data.is_numeric() ? real(data) : 0.0;
    }
    // The search cache in memory is the current user's: a page answered for a user whose data
    // has since left memory goes to the caller only.
    if (string(sync_user_id) == string(TANDRY_CURRENT_USER)) {
      tandry_storage_cache_search_results(url_to_search, search_result_struct, sync_crate_id,
                                          counts);
    }
    if (tandry_search_query_truth(download_all)) {
      num_ids_to_download = array_length(search_results_array);
      for (int64_t i = 0; i < static_cast<int64_t>(array_length(search_results_array)); ++i) {
        const Value item = search_results_array.at(i);
        const Value iid = item.is_struct_value() ? item["itemId"] : Value();
        // The download starter refuses a call without an item id; such an item is skipped.
        if (!iid.is_string() || iid.str().empty()) continue;
        const Value d = tandry_storage_send_item_download(sync_crate_id, iid, undefined);
        if (d != Value(-4)) array_push(item_download_instances, d);
      }
      num_ids_to_download = array_length(item_download_instances);
      status = Value::int64(kDownloading);
    } else {
      status = Value::int64(kSucceeded);
    }
    return;
  }
  // Waiting for the downloads.
  if (state == kDownloading) {
    if (array_length(ids_downloaded) < real(num_ids_to_download)) {
      for (int64_t i = static_cast<int64_t>(array_length(item_download_instances)) - 1; i >= 0;
           --i) {
        const Value d = item_download_instances.at(i);
        auto* downloader = instance_get<o_tandry_item_downloader>(d);
        const Value got = downloader ? downloader->status : Value();
        // A downloader that has gone, or that ended without the item, is no longer waited for.
        if (!downloader || got == Value(8) || got == Value(14)) {
          array_delete(item_download_instances, static_cast<double>(i), 1);
          num_ids_to_download = real(num_ids_to_download) - 1;
          continue;
        }
        downloader->kill_timer = 0;
        if (got != Value(kSucceeded) && got != Value(kNotModified)) continue;
        const double inst = real(d);
        if (std::find(counted_.begin(), counted_.end(), inst) != counted_.end()) continue;
        counted_.push_back(inst);
        if (array_contains(ids_downloaded, downloader->specific_item_id)) {
          // The page listed the item twice: its id is recorded once, so one download less is
          // waited for.
          num_ids_to_download = real(num_ids_to_download) - 1;
        } else {
          array_push(ids_downloaded, downloader->specific_item_id);
        }
      }
    } else {
      status = Value::int64(kFinishing);
    }
    return;
  }
  if (state == kFinishing) {
    echo("Searcher was successful.");
    status = Value::int64(kSucceeded);
    return;
  }
  // Reporting.
  if (!static_cast<bool>(callback_performed) && present(callback)) {
    callback_performed = true;
    const Value cb = callback;
    if (cb.is_method()) {
      cb(status, search_results_array, ids_downloaded, count_received, using_cache);
    }
  }
  tandry_run_kill_timer();
}

}  // namespace skirmada

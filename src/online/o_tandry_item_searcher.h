#pragma once
// o_tandry_item_searcher: one page of a crate search. A starter (tandry_crate_searching.h) fills
// its search fields right after its create event, or serves the page from the search cache and
// leaves it succeeded. The searcher sends the GET of url_to_search, takes the answer in (page
// token, next-page URL, snapshot), hands it to the search cache, optionally downloads every
// found item and waits for the downloads, then calls back once with (status, results, ids
// downloaded, count, using cache) and ends through its kill timer.
//
// Statuses: 0 searching, 2 downloading, 4 finishing, 7 succeeded, 8 failed (900 no `data`,
// 901 not JSON, 902 a code outside 2xx, 903 the request failed).

#include <vector>

#include "engine/core/value.h"
#include "src/online/tandry_failures.h"

namespace skirmada {

class o_tandry_item_searcher : public o_tandry_http_object {
 public:
  engine::Value sync_crate_id = "";
  engine::Value sync_user_id = "";
  engine::Value url_to_search = "";
  engine::Value search_lookup_tag = "";
  engine::Value cooldown_key = "";
  engine::Value next_page_url = "";
  engine::Value next_page_token = "";
  engine::Value count_received = 0;
  // The query's "limit" and "count" as the starter read them back (texts); see
  // tandry_search_query_number and tandry_search_query_truth.
  engine::Value limit_number = 0;
  engine::Value num_ids_to_download = 0;
  engine::Value counting = false;
  engine::Value download_all = false;
  engine::Value on_cooldown = false;
  engine::Value using_cache = false;
  engine::Value callback_performed = false;
  engine::Value sort_field = "updatedAt";
  engine::Value search_result_struct;
  engine::Value search_results_array;
  engine::Value item_download_instances;
  engine::Value ids_downloaded;
  engine::Value url_object;
  engine::Value callback;
  void on_create() override;
  void on_step() override;

 private:
  // The downloaders already counted as done.
  std::vector<double> counted_;
};

engine::Value o_tandry_item_searcher_register();
engine::Value o_tandry_item_searcher_object();

// A query value as a truth value: a boolean as it is, "true"/"false" in any letter case, a
// number or numeric text above 0.5; anything else false.
bool tandry_search_query_truth(const engine::Value& value);
// A query value as a number: a number, or numeric text; anything else 0.
double tandry_search_query_number(const engine::Value& value);

}  // namespace skirmada

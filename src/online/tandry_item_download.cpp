/*
 * Starts the download of one item or of a search: it makes the downloader instance, sets its id or
 * search terms, and sends a GET whose answer the downloader's on_step handles.
 */
#include "src/online/tandry_item_download.h"
#include "src/online/http_answer_max.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/online/http_query_string.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_item_requests.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_user_key.h"

namespace skirmada {

using namespace engine;

Value tandry_storage_send_item_download(const Value& crate_id, const Value& item_or_terms,
                                        const Value& callback) {
  const Value inst = instance_create_depth(0, 0, 0, o_tandry_item_downloader_object());
  auto* d = instance_get<o_tandry_item_downloader>(inst);
  if (!d) return Value(-4);
  d->sync_crate_id = crate_id;
  // The empty id marks a search. The downloader relies on it later, since a 404 to a search must
  // not purge an item.
  d->specific_item_id = item_or_terms.is_string() ? item_or_terms : Value("");
  if (item_or_terms.is_struct_value()) d->search_terms = item_or_terms;
  if (!callback.is_undefined() && !(callback.is_ptr() && callback == pointer_null)) {
    d->callback = callback;
  }
  // Empty text does not pass either, because it gives neither an id nor terms.
  assert(!string(d->specific_item_id).empty() || item_or_terms.is_struct_value(),
         "Incorrect argument type.");
  // Passes when no callback was given, since the downloader's own do-nothing callback is a method.
  assert(d->callback.is_method(), "Must pass a method as a callback.");
  // Runs only for text, when search_terms is still the downloader's own new struct, so a caller's
  // struct never gains itemIds.
  if (!string(d->specific_item_id).empty()) {
    struct_set(d->search_terms, "itemIds", d->specific_item_id);
  }
  // A search names no item, so it has no etag, whatever item the name map files under "".
  const std::string etag = string(d->specific_item_id).empty()
                               ? std::string()
                               : tandry_storage_get_item_etag(crate_id, d->specific_item_id);
  echo("Sending download request:", crate_id, "--", item_or_terms);
  const std::string path = tandry_storage_crate_items_url(crate_id) + "?" +
                           struct_to_query_parameters(d->search_terms) + "&download=true";
  // With the etag the service may answer 304. The callback then gets status 1 and -1 in place of a
  // body buffer, and the caller has to turn to the stored copy.
  if (!etag.empty()) {
    d->http_id =
        tandry_http_request(path, TANDRY_CURRENT_USER, "GET", "", "", "",
                            array_of({"If-None-Match", etag}), undefined, kHttpAnswerMaxCrateItem);
  } else {
    d->http_id = tandry_http_request(path, TANDRY_CURRENT_USER, "GET", "", "", "", undefined,
                                     undefined, kHttpAnswerMaxCrateItem);
  }
  return inst;
}

}  // namespace skirmada

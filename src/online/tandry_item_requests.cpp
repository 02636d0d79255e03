/*
 * Runs the request objects that create, update, download and delete crate items. Each one waits in
 * its starting status while on_step polls through poll_answer, then brings the local storage in
 * line with the answer and sets a final status. Later steps call the callback once and run the
 * kill timer that ends the object. The code that makes an instance has to fill in its ids,
 * contents and request id before the first step. Body buffers held by an instance belong to it and
 * are freed in on_clean_up.
 */
#include "src/online/tandry_item_requests.h"

#include <string>

#include "engine/core/buffer.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/object.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/core/data/json_helpers.h"
#include "src/core/log/echo.h"
#include "src/online/http_queries.h"
#include "src/online/http_records.h"
#include "src/online/tandry_stat_senders.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_timestamps.h"

namespace skirmada {

using namespace engine;

namespace {

// A callable default, so that an object without a caller's callback still holds a method.
Value nothing_callback() {
  return function_value([](const Value&, Args) { return Value(); });
}

// Takes the field by reference and leaves -1 in it, so a second call finds nothing to free.
void free_buffer(Value& buffer) {
  if (buffer.is_numeric() && real(buffer) >= 0 && buffer_exists(real(buffer))) {
    buffer_delete(real(buffer));
  }
  buffer = -1;
}

bool is_json(const HTTPResponse& r) { return string(r.content_type) == "application/json"; }

// The answer's `data` when it is a record; undefined otherwise.
Value data_record(const HTTPResponse& r) {
  // The body may also be text or a buffer number, so its kind is tested before a field is read.
  const Value data = r.body.is_struct_value() ? struct_get(r.body, "data") : Value();
  return data.is_struct_value() ? data : Value();
}

// What a request object waits for: undefined while the request runs; the parsed answer once
// it arrived; after a missing or failed request the object has failed (904, 903) and gets
// undefined too, with its status no longer waiting.
Value poll_answer(const Value& request_id) {
  // tandry_http_request returns -1 when it sent nothing. A request id that was never set and still
  // holds -1 ends here as well.
  if (request_id == Value(-1)) {
    tandry_object_set_failure(904);
    return undefined;
  }
  if (http_request_succeeded(request_id)) return http_parse_response(request_id);
  if (http_request_failed(request_id)) tandry_object_set_failure(903);
  return undefined;
}

// Calls the callback (when it is a method) the first time only.
template <class... A>
void call_back_once(Value& performed, const Value& callback, const A&... args) {
  if (static_cast<bool>(performed)) return;
  // Set before the call, so that a callback which leads back here does not run twice. The local
  // copy holds on to the method while it runs, even if it replaces the object's callback.
  performed = true;
  const Value cb = callback;
  if (cb.is_method()) cb(args...);
}

// The body of a download answer as a new buffer: JSON written again from the parsed value,
// other text as its bytes, anything else a copy of the received buffer.
double downloaded_body(const HTTPResponse& r) {
  // Every branch makes a new buffer, which the downloader can free without touching the received
  // one. A JSON answer without a value gives an empty buffer.
  if (is_json(r)) return string_to_buffer(r.body.is_undefined() ? "" : json_stringify(r.body));
  if (r.body.is_numeric() && buffer_exists(real(r.body))) return buffer_duplicate(r.body);
  return string_to_buffer(string(r.body));
}

// A 404 answer to a change: the service no longer has the item, so neither do we.
void purge_missing(const Value& crate, const Value& item_id) {
  if (!string(item_id).empty()) tandry_storage_purge_item(crate, item_id);
}

// A download of "*" + name answered with another item than the one the name maps to here: that
// one no longer carries the name on the service, and its record would claim the name again at
// the next start. It is forgotten before the answer's item is stored.
void forget_former_name_holder(const Value& crate, const Value& asked, const Value& item_id) {
  // Example: "*sword" is filed under item a1 here and the answer names b2, so a1 is purged. If the
  // answer names a1, or the request was made by plain id, nothing is forgotten.
  const std::string name = string(asked);
  if (name.empty() || name[0] != '*') return;
  const std::string former = tandry_storage_get_item_iid_by_name(crate, asked);
  if (!former.empty() && former != string(item_id)) tandry_storage_purge_item(crate, former);
}

// The log line of a creation the service refused with a code it explains; nullptr otherwise.
const char* creation_refusal_text(double code) {
  // A code listed here also becomes the object's failure code; a code that is not goes on to the
  // check of the answer's data.
  if (code == 400) return "Something bad happened. Error 400. Not sure what. Failed!";
  if (code == 409) return "Item name is not unique. Failed!";
  if (code == 413) return "Item exceeded the maximum size for this crate. Failed!";
  if (code == 420) return "Crate is under cooldown. Wait a while. Failed!";
  if (code == 423) return "User has too many items in this crate. Can't post any more. Failed!";
  return nullptr;
}

// An empty key means that the request has no cooldown to keep.
void record_cooldown(const Value& key) {
  if (!string(key).empty()) tandry_timestamp_record(key);
}

}  // namespace

std::string tandry_storage_item_cooldown_key(const Value& crate, const Value& user,
                                             const Value& item_id) {
  // Crate "c", user "u" and item "i" give "put_crate_itemcui".
  return "put_crate_item" + string(crate) + string(user) + string(item_id);
}

// --- Creator ---------------------------------------------------------------------------------

void o_tandry_item_creator::on_create() {
  o_tandry_http_object::on_create();
  sync_user_id = "";
  sync_crate_id = "";
  created_tandry_item_id = "";
  created_tandry_item_etag = "";
  created_item_contents = -1;
  on_cooldown = false;
  callback_performed = false;
  callback = nothing_callback();
  // 3 is the status on_step waits in. It is set after the base's on_create, so it is the one that
  // stays.
  status = Value::int64(3);
}

// A success takes three steps: the one with the answer sets 4, the next sets 7, and the one after
// that calls back. A failure skips the middle step.
void o_tandry_item_creator::on_step() {
  if (status == Value(3)) {
    const Value response = poll_answer(http_id);
    const auto* answer = struct_cast<HTTPResponse>(response);
    if (!answer) return;
    // Tested before the codes, so a 409 with a body that is not JSON fails as 901 and not as 409.
    if (!is_json(*answer)) {
      tandry_object_set_failure(901);
      return;
    }
    const double code = real(answer->http_code);
    if (const char* refusal = creation_refusal_text(code)) {
      // Only 420 raises this flag, which tells a cooldown apart from the other refusals.
      if (code == 420) on_cooldown = true;
      tandry_object_set_failure(code);
      echo(refusal);
      return;
    }
    // Whatever the code, a JSON answer with the new item's record is the new item.
    const Value data = data_record(*answer);
    // The item is stored under this id, so one that fails the check must not reach
    // tandry_storage_write_item.
    if (data.is_undefined() || !tandry_storage_id_is_safe(data["itemId"])) {
      tandry_object_set_failure(900);
      echo("Item metadata was malformed or missing.");
      return;
    }
    created_tandry_item_id = data["itemId"];
    // A record without an etag leaves empty text here, never undefined.
    created_tandry_item_etag = data["etag"].is_undefined() ? Value("") : data["etag"];
    // The answer brings only metadata. The body stored is the buffer that the sender put into
    // created_item_contents.
    tandry_storage_write_item(sync_crate_id, created_tandry_item_id, created_item_contents, data);
    echo("Creation succeeded.");
    status = Value::int64(4);
    return;
  }
  if (status == Value(4)) {
    status = Value::int64(7);
    return;
  }
  // Reached on every step after the final status is set, where the flag keeps the callback to one
  // call. It comes before the kill timer, so that the callback has run by the time the timer can
  // end the object.
  call_back_once(callback_performed, callback, status, created_tandry_item_id);
  tandry_run_kill_timer();
}

// Whoever fills created_item_contents gives the buffer away and must not delete it.
void o_tandry_item_creator::on_clean_up() { free_buffer(created_item_contents); }

// --- Updater ---------------------------------------------------------------------------------

void o_tandry_item_updater::on_create() {
  o_tandry_http_object::on_create();
  sync_crate_id = "";
  sync_user_id = "";
  sync_tandry_item_id = "";
  old_etag = "";
  timestamp_key = "";
  item_contents = -1;
  should_force = false;
  callback_performed = false;
  cooldown_minutes = 0;
  callback = nothing_callback();
  // on_step polls this field and not http_id, so a sender has to store its request id here.
  update_http_id = -1;
  status = Value::int64(9);
}

void o_tandry_item_updater::on_step() {
  if (status == Value(9)) {
    const Value response = poll_answer(update_http_id);
    const auto* answer = struct_cast<HTTPResponse>(response);
    if (!answer) return;
    const double code = real(answer->http_code);
    // 404 and 412 are recognised before the content type is looked at, so their bodies may be of
    // any kind.
    if (code == 404) {
      status = Value::int64(14);
      echo("Can't update that item on the server... it doesn't exist!");
      purge_missing(sync_crate_id, sync_tandry_item_id);
    } else if (code == 412) {
      // The local copy stays as it is, unlike after a 404, which purges it.
      status = Value::int64(11);
      echo("Server said item is out of date! We can't send until our etags are fixed!");
    } else if (is_json(*answer) && code >= 200 && code <= 299) {
      const Value data = data_record(*answer);
      if (data.is_undefined() || !tandry_storage_id_is_safe(data["itemId"])) {
        tandry_object_set_failure(900);
      } else {
        // The id from the answer replaces the one asked with, and both the storage and the
        // callback use it from here on.
        sync_tandry_item_id = data["itemId"];
        if (can_echo()) echo("   Successfully received metadata from udpating item on server:");
        tandry_storage_write_item(sync_crate_id, sync_tandry_item_id, item_contents, data);
        status = Value::int64(7);
      }
    } else {
      tandry_object_set_failure(901);
    }
    // Recorded for any answer that arrived, including 404, 412 and a malformed one. A request that
    // was not sent or that failed returned earlier and starts no cooldown.
    record_cooldown(timestamp_key);
    return;
  }
  call_back_once(callback_performed, callback, status, sync_tandry_item_id);
  tandry_run_kill_timer();
}

// Frees the contents that the sender handed over, whether or not they were stored.
void o_tandry_item_updater::on_clean_up() { free_buffer(item_contents); }

// --- Metadata updater ------------------------------------------------------------------------

void o_tandry_item_metadata_updater::on_create() {
  o_tandry_http_object::on_create();
  sync_crate_id = "";
  sync_user_id = "";
  sync_tandry_item_id = "";
  timestamp_key = "";
  should_force = false;
  callback_performed = false;
  cooldown_minutes = 0;
  // No do-nothing method is needed here, because call_back_once skips a value that is not a
  // method.
  callback = undefined;
  update_http_id = -1;
  kill_timer = 0;
  status = Value::int64(9);
}

void o_tandry_item_metadata_updater::on_step() {
  if (status == Value(9)) {
    const Value response = poll_answer(update_http_id);
    const auto* answer = struct_cast<HTTPResponse>(response);
    if (!answer) return;
    const double code = real(answer->http_code);
    if (code == 404) {
      status = Value::int64(14);
      echo("Can't update that item's metadata on the server... it doesn't exist!");
      purge_missing(sync_crate_id, sync_tandry_item_id);
    } else if (is_json(*answer) && code >= 200 && code <= 299) {
      const Value data = data_record(*answer);
      // The id tested is the one the object was given, since the metadata is filed under that one
      // and not under an id from the answer.
      if (data.is_undefined() || !tandry_storage_id_is_safe(sync_tandry_item_id)) {
        tandry_object_set_failure(900);
      } else {
        echo("   Successfully received metadata from udpating item metadata on server:");
        echo("   ", json_stringify(data));
        // Only the metadata changes. This object holds no body buffer and so needs no on_clean_up.
        tandry_storage_cache_item_metadata(sync_crate_id, sync_tandry_item_id, data);
        status = Value::int64(7);
      }
    } else {
      tandry_object_set_failure(901);
    }
    record_cooldown(timestamp_key);
    return;
  }
  // The crate id is passed as a third argument, which the plain updater's callback does not get.
  call_back_once(callback_performed, callback, status, sync_tandry_item_id, sync_crate_id);
  tandry_run_kill_timer();
}

// --- Downloader ------------------------------------------------------------------------------

void o_tandry_item_downloader::on_create() {
  o_tandry_http_object::on_create();
  status = Value::int64(2);
  callback_performed = false;
  // A new struct for each downloader, because the sender may write itemIds into it.
  search_terms = struct_create();
  specific_item_id = "";
  downloaded_item_id = "";
  downloaded_contents = -1;
  callback = nothing_callback();
}

void o_tandry_item_downloader::on_step() {
  if (status == Value(2)) {
    const Value response = poll_answer(http_id);
    const auto* answer = struct_cast<HTTPResponse>(response);
    if (!answer) return;
    const double code = real(answer->http_code);
    // Ends in the same status 14 as a 404 but purges nothing: the service refused the id and did
    // not say that the item is gone.
    if (code == 400) {
      status = Value::int64(14);
      echo("Invalid item ID. Failed!");
      return;
    }
    if (code == 404) {
      status = Value::int64(14);
      // Only an item asked for by id or "*" + name is known to be gone; a search by terms names
      // none.
      if (!string(specific_item_id).empty()) {
        echo("Got a 404. Item", specific_item_id, "doesn't exist on the server.");
        tandry_storage_purge_item(sync_crate_id, specific_item_id);
      }
      return;
    }
    // The item's metadata travels in this header because the body is the item itself, and a 304
    // has no body. An answer without the header fails as 900 whatever its code, so a bare 500
    // gives 900, while a 500 with a valid header gives 902.
    const Value params = struct_get(answer->headers, "tandry-item-parameters");
    if (!params.is_string()) {
      tandry_object_set_failure(900);
      return;
    }
    // A header that is no Base64 JSON record, or whose id could leave the crate folder, is as
    // good as none.
    const Value meta = json_parse_safe(base64_decode(params.str()));
    if (!meta.is_struct_value() || !tandry_storage_id_is_safe(meta["itemId"])) {
      tandry_object_set_failure(900);
      return;
    }
    downloaded_item_id = meta["itemId"];
    // Only an answer that brings or confirms an item may displace the former holder of the name. A
    // 204 or an error code leaves it alone.
    if ((code >= 200 && code <= 299 && code != 204) || code == 304) {
      forget_former_name_holder(sync_crate_id, specific_item_id, downloaded_item_id);
    }
    if (code >= 200 && code <= 299 && code != 204) {
      downloaded_contents = downloaded_body(*answer);
      echo("Downloaded item contents. Writing to Tandry!");
      tandry_storage_write_item(sync_crate_id, downloaded_item_id, downloaded_contents, meta);
      status = Value::int64(7);
    } else if (code == 304) {
      if (can_echo()) echo("Got a 304. Didn't download anything.");
      // The stored body is still current, so only its metadata is refreshed, and
      // downloaded_contents stays -1.
      tandry_storage_cache_item_metadata(sync_crate_id, downloaded_item_id, meta);
      status = Value::int64(1);
    } else {
      tandry_object_set_failure(902);
    }
    return;
  }
  // The callback gets the downloader's own buffer, not a copy. on_clean_up deletes it, so the
  // callback must copy whatever it needs for longer.
  call_back_once(callback_performed, callback, status, downloaded_contents, downloaded_item_id,
                 sync_crate_id);
  tandry_run_kill_timer();
}

void o_tandry_item_downloader::on_clean_up() { free_buffer(downloaded_contents); }

// --- Deleter ---------------------------------------------------------------------------------

void o_tandry_item_deleter::on_create() {
  o_tandry_http_object::on_create();
  status = Value::int64(9);
  sync_item_id = "";
  sync_crate_id = "";
  callback = nothing_callback();
  callback_performed = false;
}

void o_tandry_item_deleter::on_step() {
  if (status == Value(9)) {
    const Value response = poll_answer(http_id);
    const auto* answer = struct_cast<HTTPResponse>(response);
    if (!answer) return;
    // Only 204 counts as deleted. Any other code, 200 and 404 included, fails as 902 and keeps the
    // local copy.
    if (real(answer->http_code) == 204) {
      tandry_storage_purge_item(sync_crate_id, sync_item_id);
      status = Value::int64(7);
    } else {
      tandry_object_set_failure(902);
      echo("Got some other code back other than 204. Failed!");
    }
    return;
  }
  // In any other status the object neither calls back nor runs its timer.
  if (status != Value(7) && status != Value(8)) return;
  // The kill timer runs first: its line is echoed once, at the step that ends the deleter.
  const bool ended = tandry_run_kill_timer(status == Value(7) ? "Item deleter succeeded!"
                                                              : "Item deleter failed!");
  // While the timer still runs, the first of these steps makes the call and the later ones find
  // the flag set.
  if (!ended) call_back_once(callback_performed, callback, status, sync_item_id);
}

// --- Registration ----------------------------------------------------------------------------

Value o_tandry_item_creator_object() { return object_of<o_tandry_item_creator>(); }
Value o_tandry_item_updater_object() { return object_of<o_tandry_item_updater>(); }
Value o_tandry_item_metadata_updater_object() {
  return object_of<o_tandry_item_metadata_updater>();
}
Value o_tandry_item_downloader_object() { return object_of<o_tandry_item_downloader>(); }
Value o_tandry_item_deleter_object() { return object_of<o_tandry_item_deleter>(); }

// Registers the five types under their names, each with o_tandry_http_object as its parent. The
// vars lists are written by hand, so a field added to one of the types is not in its list until it
// gets an ENGINE_VAR entry here.
void tandry_storage_objects_register() {
  using C = o_tandry_item_creator;
  object_register<C, o_tandry_http_object>(
      "o_tandry_item_creator",
      {.persistent = true,
       .vars = {ENGINE_VAR(C, sync_user_id), ENGINE_VAR(C, sync_crate_id),
                ENGINE_VAR(C, created_tandry_item_id), ENGINE_VAR(C, created_tandry_item_etag),
                ENGINE_VAR(C, created_item_contents), ENGINE_VAR(C, on_cooldown),
                ENGINE_VAR(C, callback_performed), ENGINE_VAR(C, callback)}});
  using U = o_tandry_item_updater;
  object_register<U, o_tandry_http_object>(
      "o_tandry_item_updater",
      {.persistent = true,
       .vars = {ENGINE_VAR(U, sync_crate_id), ENGINE_VAR(U, sync_user_id),
                ENGINE_VAR(U, sync_tandry_item_id), ENGINE_VAR(U, old_etag),
                ENGINE_VAR(U, timestamp_key), ENGINE_VAR(U, item_contents),
                ENGINE_VAR(U, should_force), ENGINE_VAR(U, callback_performed),
                ENGINE_VAR(U, cooldown_minutes), ENGINE_VAR(U, callback),
                ENGINE_VAR(U, update_http_id)}});
  using M = o_tandry_item_metadata_updater;
  object_register<M, o_tandry_http_object>(
      "o_tandry_item_metadata_updater",
      {.persistent = true,
       .vars = {ENGINE_VAR(M, sync_crate_id), ENGINE_VAR(M, sync_user_id),
                ENGINE_VAR(M, sync_tandry_item_id), ENGINE_VAR(M, timestamp_key),
                ENGINE_VAR(M, should_force), ENGINE_VAR(M, callback_performed),
                ENGINE_VAR(M, cooldown_minutes), ENGINE_VAR(M, callback),
                ENGINE_VAR(M, update_http_id)}});
  using D = o_tandry_item_downloader;
  object_register<D, o_tandry_http_object>(
      "o_tandry_item_downloader",
      {.persistent = true,
       .vars = {ENGINE_VAR(D, callback_performed), ENGINE_VAR(D, search_terms),
                ENGINE_VAR(D, sync_crate_id), ENGINE_VAR(D, specific_item_id),
                ENGINE_VAR(D, downloaded_item_id), ENGINE_VAR(D, downloaded_contents),
                ENGINE_VAR(D, callback)}});
  using X = o_tandry_item_deleter;
  object_register<X, o_tandry_http_object>(
      "o_tandry_item_deleter",
      {.persistent = true,
       .vars = {ENGINE_VAR(X, sync_item_id), ENGINE_VAR(X, sync_crate_id),
                ENGINE_VAR(X, callback_performed), ENGINE_VAR(X, callback)}});
  // The item loader and the stat senders are registered from here too, so one call covers them
  // along with the types above.
  o_tandry_item_loader_register();
  tandry_stat_senders_register();
}

}  // namespace skirmada

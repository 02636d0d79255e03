/*
 * Collects telemetry documents in one array per event and posts each array as a single request.
 * telemetry_add_document stamps and stores a document, then hands over to telemetry_event_send
 * once the event's size is reached; telemetry_send_all goes through the same function for what is
 * left. Batches and sizes are separate records keyed by the event's text, and both are created on
 * demand, so adding works before tandry_init_telemetry has run.
 */
#include "src/online/tandry_telemetry.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/core/data/array_basics.h"
#include "src/core/time/date_to_unix.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_users.h"
#include "src/settings/setting_values.h"
#include "src/startup/game_globals.h"

namespace skirmada {

using namespace engine;

namespace {

Value batch_of(const Value& event) {
  if (!is_struct(TELEMETRY_BATCHES)) return undefined;
  return struct_get(TELEMETRY_BATCHES, string(event));
}

}  // namespace

void tandry_init_telemetry() {
  // Both records are replaced before the size is set; in the other order the new size entry would
  // be lost.
  TELEMETRY_EVENT_BATCH_SIZES = struct_create();
  TELEMETRY_BATCHES = struct_create();
  telemetry_set_batch_size("game_ticker_click", 1);
}

void telemetry_set_batch_size(const Value& event, const Value& size) {
  if (!is_struct(TELEMETRY_EVENT_BATCH_SIZES)) TELEMETRY_EVENT_BATCH_SIZES = struct_create();
  struct_set(TELEMETRY_EVENT_BATCH_SIZES, string(event), size);
}

bool telemetry_event_has_documents(const Value& event) {
  return is_struct(TELEMETRY_BATCHES) && struct_exists(TELEMETRY_BATCHES, string(event));
}

void telemetry_event_clear_documents(const Value& event) {
  if (telemetry_event_has_documents(event)) struct_remove(TELEMETRY_BATCHES, string(event));
}

void telemetry_clear_documents() { TELEMETRY_BATCHES = struct_create(); }

void telemetry_add_document(const Value& event, const Value& document,
                            const Value& send_when_full_in) {
  const bool send_when_full =
      send_when_full_in.is_undefined() || static_cast<bool>(send_when_full_in);
  if (!static_cast<bool>(setting_get_value("st_telemetry"))) return;
  if (!is_struct(TELEMETRY_BATCHES)) TELEMETRY_BATCHES = struct_create();
  const std::string name = string(event);
  // The entry is made before the document is checked, so a rejected document can leave an empty
  // batch behind.
  if (!struct_exists(TELEMETRY_BATCHES, name)) {
    struct_set(TELEMETRY_BATCHES, name, array_create(0));
  }
  const Value batch = struct_get(TELEMETRY_BATCHES, name);
  // With 499 waiting the document becomes the 500th; with 500 waiting it is dropped. Emptiness is
  // tested before the stamps, which would give an empty document fields.
  if (static_cast<double>(array_length(batch)) < kTelemetryMostDocumentsPerEvent &&
      is_struct(document) && struct_names_count(document) > 0) {
    const std::string language = os_get_language();
    if (!language.empty()) {
      const std::string region = os_get_region();
      // Language "en" with region "US" gives "en-US", without a region "en"; without a language
      // the field is not set.
      struct_set(document, "language", Value(region.empty() ? language : language + "-" + region));
    }
    struct_set(document, "@seconds", engine::round(date_to_unix()));
    struct_set(document, "total_playtime", MINUTES_PLAYED);
    // Nothing writes the batch back, so this relies on it being the very array held in
    // TELEMETRY_BATCHES.
    array_push(batch, document);
  }
  const Value size = is_struct(TELEMETRY_EVENT_BATCH_SIZES)
                         ? struct_get(TELEMETRY_EVENT_BATCH_SIZES, name)
                         : Value();
  // The test is "at least", so a batch that outgrew its size offline is tried again at the next
  // add, even if that document was dropped. An event without a numeric size waits for
  // telemetry_send_all.
  if (send_when_full && size.is_numeric() &&
      static_cast<double>(array_length(batch)) >= real(size)) {
    telemetry_event_send(event);
  }
}

void telemetry_event_send(const Value& event) {
  if (!is_online()) return;
  const Value batch = batch_of(event);
  // The event may have no batch or an empty one; neither is posted, but an empty entry is still
  // removed below.
  if (array_length_safe(batch) > 0) {
    tandry_http_request(Value("/api/telemetry/datasets/" + string(event)), TANDRY_CURRENT_USER,
                        "POST", "application/json",
                        Value(json_stringify(struct_create({{"data", batch}}))), "");
  }
  telemetry_event_clear_documents(event);
}

void telemetry_send_all() {
  if (!is_online()) return;
  if (!is_struct(TELEMETRY_BATCHES)) return;
  // The names are taken first because telemetry_event_send removes entries from the record during
  // the loop.
  const std::vector<std::string> names = struct_get_names_list(TELEMETRY_BATCHES);
  for (const std::string& name : names) telemetry_event_send(Value(name));
}

}  // namespace skirmada

#pragma once
// Reads an item of a crate from the service: by item id or "*" + name, with the cached etag when
// its body is stored (so that an unchanged item answers 304), or by a struct of search terms.

#include "engine/core/value.h"

namespace skirmada {

// item_or_terms: an item id or "*" + name (text), or a struct whose fields become the query (the
// caller's own struct, not a copy). An item asked for by name is the one the service gives the
// name now; a 404 forgets the name's item here whole. Returns the o_tandry_item_downloader, which
// calls back (status, body buffer, item id, crate id) once: 7 stored, 1 not modified, 14 not on the
// service, 8 failed. An undefined callback keeps the downloader's own.
engine::Value tandry_storage_send_item_download(const engine::Value& crate_id,
                                                const engine::Value& item_or_terms,
                                                const engine::Value& callback = engine::undefined);

}  // namespace skirmada

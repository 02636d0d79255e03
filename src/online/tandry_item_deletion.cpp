/*
 * Starts the deletion of one crate item: it makes the deleter instance, gives it the ids and the
 * request id, and leaves the answer to the deleter's on_step.
 */
#include "src/online/tandry_item_deletion.h"
#include "src/online/http_answer_max.h"

#include <string>

#include "engine/core/array.h"
#include "engine/world/instance.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_item_requests.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_user_key.h"

namespace skirmada {

using namespace engine;

Value tandry_storage_send_item_deletion(const Value& crate_id, const Value& item_id,
                                        const Value& permissions_override, const Value& callback) {
  const Value user = TANDRY_CURRENT_USER;
  std::string path = tandry_storage_crate_items_url(crate_id) + "/" + string(item_id);
  if (!permissions_override.is_undefined() && static_cast<bool>(permissions_override)) {
    path += "?permissionsOverride=true";
  }
  const Value inst = instance_create_depth(0, 0, 0, o_tandry_item_deleter_object());
  auto* d = instance_get<o_tandry_item_deleter>(inst);
  // Leaving before the request means that no deletion is sent without an instance to watch its
  // answer.
  if (!d) return undefined;
  d->sync_item_id = item_id;
  d->sync_crate_id = crate_id;
  // When nothing was sent, http_id becomes -1 and the deleter fails with 904 at its next step.
  d->http_id = tandry_http_request(path, user, "DELETE", "", "", "", array_of({"If-Match", "*"}),
                                   undefined, kHttpAnswerMaxRecord);
  // pointer_null counts as no callback too, like undefined.
  if (!callback.is_undefined() && !(callback.is_ptr() && callback == pointer_null)) {
    d->callback = callback;
  }
  return inst;
}

}  // namespace skirmada

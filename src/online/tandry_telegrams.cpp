/*
 * Reads the signed-in account's newsletter list from the service, or adds one name to it, and
 * copies the answered list into that account's user record. A call passes the login and connection
 * test, then the cool-down, and only then records its timestamp and sends the request. Because the
 * timestamp is recorded before the answer, a failed request uses up the cool-down too, and so does
 * a forced one. The rest happens later in the handler, which works on the user captured at sending
 * time.
 */
#include "src/online/tandry_telegrams.h"
#include "src/online/http_answer_max.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/log/echo.h"
#include "src/online/http_queries.h"
#include "src/online/http_records.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_users.h"

namespace skirmada {

using namespace engine;

namespace {

// Lets callers leave the callback out: any value that is not a method is skipped.
void call_back(const Value& callback, bool success) {
  if (callback.is_method()) callback(success);
}

}  // namespace

double tandry_telegram_send(const Value& force, const Value& telegram, const Value& callback) {
  // 1.
  const bool forced = !force.is_undefined() && static_cast<bool>(force);
  const std::string name = telegram.is_undefined() ? "" : string(telegram);
  echo("Querying Tandry telegram subscriptions.");
  // 2.
  if (!tandry_is_logged_in() || !is_online()) {
    call_back(callback, false);
    return -1;
  }
  // 3.
  const bool read = name.empty();
  // For the name "news" the body is {"subscribe":["news"]}; a read sends none.
  const std::string body =
      read ? "" : json_stringify(struct_create({{"subscribe", array_of({Value(name)})}}));
  // Each name has its own cool-down per user, and a read, whose name is empty, has another, so a
  // recent read does not hold back a subscription.
  const std::string cooldown = "telegram_" + name + string(TANDRY_CURRENT_USER);
  // 4.
  if (!forced && tandry_timestamp_on_cooldown(cooldown, read ? 30 : 1)) {
    echo("On cooldown.");
    call_back(callback, false);
    return -1;
  }
  // 5.
  tandry_timestamp_record(cooldown);
  // The list is the asking account's: another user may be current when it arrives, and an
  // account signed out meanwhile is not written back.
  const Value user = TANDRY_CURRENT_USER;
  const Value handler = function_value([callback, user](const Value&, Args args) {
    const Value status = arg(args, 1);
    const bool success = status == Value(200);
    if (success) {
      const Value response = http_parse_response(arg(args, 0));
      auto* r = struct_cast<HTTPResponse>(response);
      if (r && static_cast<bool>(r->success)) {
        // Each level is checked before it is indexed. If one is not a struct the value stays
        // undefined, the array test fails and the record keeps its earlier list.
        const Value data = is_struct(r->body) ? r->body["data"] : Value();
        const Value subscriptions = is_struct(data) ? data["subscriptions"] : Value();
        if (subscriptions.is_array()) {
          echo("Got subscriptions:", subscriptions);
          if (tandry_user_has_credentials(user)) {
            tandry_user_set_info(user, "telegrams", subscriptions);
            tandry_save_master();
          }
        }
      } else {
        echo("Got bad output.");
      }
    } else {
      echo("Got HTTP status:", status, "for telegram updates. Not doing anything.");
    }
    // Comes after the record is written, so the callback can already read the new list.
    call_back(callback, success);
    return Value();
  });
  return tandry_http_request("/api/telegrams/subscribers/@me", user, read ? "GET" : "PATCH",
                             read ? "" : "application/json", body, "", array_create(0), handler,
                             kHttpAnswerMaxRecord);
}

}  // namespace skirmada

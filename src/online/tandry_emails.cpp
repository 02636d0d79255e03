/*
 * Builds JSON bodies for the service's e-mail endpoints and posts them as the current user. The
 * free-form staff mail has its own path, while the other operations share the template path and
 * differ in what the body names: users, an event or both. They all return undefined whether or not
 * a request was sent, so a caller learns nothing from the result.
 */
#include "src/online/tandry_emails.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "src/core/data/array_basics.h"
#include "src/online/http_query_string.h"
#include "src/online/tandry_aliases.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"

namespace skirmada {

using namespace engine;

namespace {

void post(const std::string& path, const Value& body) {
  tandry_http_request(Value(path), TANDRY_CURRENT_USER, "POST", "application/json",
                      Value(json_stringify(body)), undefined, undefined, undefined);
}

// The name is encoded so that a slash or a space in it cannot change the shape of the path.
std::string template_path(const Value& template_name) {
  return "/api/telegrams/templates/" + uri_encode(template_name) + "/previews";
}

}  // namespace

tandry_create_attachment_for_email_staff_only::tandry_create_attachment_for_email_staff_only()
    : Struct(type_info()) {}

tandry_create_attachment_for_email_staff_only::tandry_create_attachment_for_email_staff_only(
    const Value& file_name, const Value& content_type, const Value& text)
    : Struct(type_info()) {
  name = file_name;
  type = content_type;
  // The content is turned into text first, so a number is encoded as its written digits.
  data = base64_encode(string(text));
}

// The type description is built once, on the first call, and shared by every attachment record.
const StructType& tandry_create_attachment_for_email_staff_only::type_info() {
  using A = tandry_create_attachment_for_email_staff_only;
  static const StructType t("tandry_create_attachment_for_email_staff_only", nullptr,
                            {ENGINE_FIELD(A, name), ENGINE_FIELD(A, type), ENGINE_FIELD(A, data)},
                            struct_factory<A>);
  return t;
}

Value tandry_send_email_staff_only(const Value& to, const Value& subject, const Value& text,
                                   const Value& attachments) {
  if (!tandry_user_is_staff()) return undefined;
  const Value body = struct_create({{"to", to}, {"subject", subject}, {"text", text}});
  // Without attachments the key is left out of the body altogether, not sent as an empty value.
  if (!attachments.is_undefined()) struct_set(body, "attachments", to_array(attachments));
  post("/api/telegrams/qlorymail", body);
  return undefined;
}

Value tandry_email_url_to_self(const Value& url, const Value& purpose) {
  // These are the values for the template. The alias is whatever the cache answers at this moment;
  // the call does not wait for a name to arrive.
  const Value data = struct_create({{"url", url},
                                    {"purpose", purpose},
                                    {"gameName", TANDRY_GAME_NAME},
                                    {"alias", tandry_alias_get_cached(TANDRY_CURRENT_USER)}});
  const Value body = struct_create({{"userIds", array_of({TANDRY_CURRENT_USER})},
                                    {"eventId", "explicit-email-request"},
                                    {"data", data}});
  post(template_path("request-link"), body);
  return undefined;
}

// The body names only the event and no recipient, unlike the alert below, which names users and no
// event.
Value tandry_send_email_event(const Value& template_name, const Value& event_id) {
  post(template_path(template_name), struct_create({{"eventId", event_id}}));
  return undefined;
}

Value tandry_send_email_alert(const Value& template_name, const Value& user_ids) {
  post(template_path(template_name), struct_create({{"userIds", to_array(user_ids)}}));
  return undefined;
}

}  // namespace skirmada

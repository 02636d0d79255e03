#pragma once
// E-mails sent by the service on the client's behalf through its telegram endpoints. Each
// operation posts one JSON body, signed as the current user, and forgets the request: nothing
// is read back and nothing is reported.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// An attachment of a staff e-mail: its file name, content type and Base64 data.
class tandry_create_attachment_for_email_staff_only : public engine::Struct {
 public:
  engine::Value name;
  engine::Value type;
  engine::Value data;
  tandry_create_attachment_for_email_staff_only();
  // The data is the text whose UTF-8 bytes are Base64-encoded.
  tandry_create_attachment_for_email_staff_only(const engine::Value& file_name,
                                                const engine::Value& content_type,
                                                const engine::Value& text);
  static const engine::StructType& type_info();
};

// A free-form e-mail {to, subject, text[, attachments]} to "/api/telegrams/qlorymail"; sent
// only while the current user is staff. One attachment record is sent as a one-element array.
engine::Value tandry_send_email_staff_only(const engine::Value& to, const engine::Value& subject,
                                           const engine::Value& text,
                                           const engine::Value& attachments = engine::undefined);
// Asks the service to e-mail the url to the current user, through the "request-link" template.
engine::Value tandry_email_url_to_self(const engine::Value& url, const engine::Value& purpose);
// The e-mail of the template for the event.
engine::Value tandry_send_email_event(const engine::Value& template_name,
                                      const engine::Value& event_id);
// The e-mail of the template to the users (one id or an array of ids).
engine::Value tandry_send_email_alert(const engine::Value& template_name,
                                      const engine::Value& user_ids);

}  // namespace skirmada

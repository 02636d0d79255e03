#pragma once
// The loaders of the client's files. o_tandry_loader empties the master data in memory, loads
// the master file and, once the read has ended, applies what a verified file holds: the
// announcements, lookup tags, aliases, users (each record's token from the secret store),
// timestamps (the RAM-only ones dropped again), the development server's token, the document
// versions, and the current and target user. o_tandry_user_loader loads the current account's
// user file the same way: its telemetry batches and pending storage statistics. Each loader
// destroys itself when done.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_tandry_loader : public engine::Instance {
 public:
  engine::Value load_id = -1;
  void on_create() override;
  void on_step() override;
};

class o_tandry_user_loader : public engine::Instance {
 public:
  engine::Value load_id = -1;
  void on_create() override;
  void on_step() override;
};

// Applies the body of a verified master file (JSON text of one object); false, with nothing
// applied, when the text is empty or not an object.
bool tandry_master_apply(engine::StrArg json_text);
// Applies the body of a verified user file; false, with nothing applied, when it is no object.
bool tandry_user_file_apply(engine::StrArg json_text);

engine::Value o_tandry_loader_register();
engine::Value o_tandry_loader_object();
engine::Value o_tandry_user_loader_register();
engine::Value o_tandry_user_loader_object();

}  // namespace skirmada

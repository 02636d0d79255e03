#pragma once
// The loaders of the client's files. o_tandry_loader empties the master data in memory, loads
// the master file and applies what a verified file holds (the announcements, lookup tags,
// aliases, users with each record's token from the secret store, timestamps without the
// RAM-only ones, the development server's token, the document versions, the current and target
// user), then loads the metadata file of every crate it lists; it ends once the file manager
// has loaded nothing for 0.1 seconds. o_tandry_user_loader forgets the previous user's data,
// loads the current account's user file (telemetry batches and pending storage statistics) and
// ends in the first step in which the file manager loads nothing.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_tandry_loader : public engine::Instance {
 public:
  engine::Value master_async_id = -1;
  engine::Value crate_ids;                 // crates whose metadata is still being restored
  engine::Value crate_metadata_async_ids;  // crate id -> load id (-1: no file)
  engine::Value load_cooldown = 0.1;
  void on_create() override;
  void on_step() override;
};

class o_tandry_user_loader : public engine::Instance {
 public:
  engine::Value user_file_async_id = -1;
  void on_create() override;
  void on_step() override;
};

// Applies the body of a verified master file (JSON text of one object); false, with nothing
// applied and a log line, when the text is empty, larger than any save file, not JSON or not an
// object (the checks of the save files, src/run/save_checks.h). Each member missing, and each of
// another kind than the client keeps or with more entries than it keeps (with a log line), takes
// its default, and the others are applied. `crates`, when given, receives the crate ids to restore
// (an empty array when none). The crates' metadata files get the same checks.
bool tandry_master_apply(engine::StrArg json_text, engine::Value* crates = nullptr);
// Applies the body of a verified user file: text refused by the same checks (with a log line)
// counts as an empty record, and a member of another kind takes its default.
void tandry_user_file_apply(engine::StrArg json_text);

engine::Value o_tandry_loader_register();
engine::Value o_tandry_loader_object();
engine::Value o_tandry_user_loader_register();
engine::Value o_tandry_user_loader_object();

}  // namespace skirmada

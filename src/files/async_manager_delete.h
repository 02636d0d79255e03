#pragma once
// Taking things away from the file manager: files (from RAM and disk) and operations.

#include "engine/core/value.h"

namespace skirmada {

// Drops the file from the RAM cache (a waiting save is dropped with it) and deletes it on disk
// at once, under its storage name and under its bare name when that differs. A write group
// still in flight cannot be withdrawn: once the last one that holds the file completes, the
// file is deleted again, unless it was saved anew meanwhile.
void async_manager_delete_file(const engine::Value& name);

// Drops the file's RAM copy, under its name and its storage name, so that the next load reads
// the disk: for a file that is also written past the manager (json_save). The disk is left as it
// is. A copy whose contents still wait to be written, or that a group is writing or reading, is
// newer than the disk or about to be, and stays. Whether no copy of the file is left in RAM.
bool async_manager_forget_file(const engine::Value& name);

// Forgets an operation: the counts of current operations drop and the id reads NOT_FOUND from
// then on. The file it concerned is left as it is.
void async_manager_purge_operation(const engine::Value& id);

}  // namespace skirmada

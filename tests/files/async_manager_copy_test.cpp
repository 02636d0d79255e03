/*
 * Checks that a copy goes through the cache: the source is loaded, its contents are saved under
 * the destination's name, and the answer tells whether that happened. The tests place files
 * straight on the fixture's disk and read the result back from the disk or from RAM. A synchronous
 * copy is done when the call returns. An asynchronous one is carried by a copier instance that
 * step() moves along, while disk.complete_all() ends the reads and writes in flight, so the order
 * of these two decides which phase a check sees.
 */
#include "src/files/async_manager_copy.h"

#include <gtest/gtest.h>

#include "src/files/async_manager_load.h"
#include "src/files/async_manager_operation.h"
#include "src/files/async_manager_save.h"
#include "src/files/o_async_copier.h"
#include "tests/core/log/debug_capture.h"
#include "tests/files/async_manager_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Copying = ManagerTest;

// Messages are compared whole, trailing space included, because "Failed to copy file! " and
// "Failed to copy file. " differ in one character and stand for different failures.
int count(const DebugCapture& c, const std::string& message) {
  int n = 0;
  for (const std::string& line : c.lines) n += echo_message(line) == message ? 1 : 0;
  return n;
}

TEST_F(Copying, SynchronousTextCopyIsCachedAndOnDisk) {
  disk.disk["Game/run.json"] = bytes("{\"week\":4}");
  EXPECT_TRUE(async_manager_copy_sync("Game/run.json", "Game/run_backup.json", true));
  EXPECT_EQ(on_disk("Game/run_backup.json"), "{\"week\":4}");
  EXPECT_EQ(async_manager_get_string_from_ram("Game/run_backup.json"), "{\"week\":4}");
  EXPECT_TRUE(_async_manager_cachefile_is_string("Game/run_backup.json"));
}

TEST_F(Copying, SynchronousByteCopyLeavesNoBufferBehind) {
  disk.disk["Game/a.bin"] = bytes("\x01\x02");
  // The two small buffers mark a range of handles. Handles are taken to rise, so whatever the copy
  // created lies between them, and counting the live ones there shows what it left.
  const double before = buffer_create(1, buffer_fixed, 1);
  EXPECT_TRUE(async_manager_copy_sync("Game/a.bin", "Game/b.bin"));
  const double after = buffer_create(1, buffer_fixed, 1);
  EXPECT_EQ(on_disk("Game/b.bin"), "\x01\x02");
  int alive = 0;
  for (double b = before + 1; b < after; ++b) alive += buffer_exists(b) ? 1 : 0;
  EXPECT_EQ(alive, 2);  // the cache's copies of the source and of the destination
  buffer_delete(before);
  buffer_delete(after);
}

// Whatever an existing source holds is copied, and the answer tells whether it was; a missing
// or unreadable source and a failed write leave the destination as it was, answering false. An
// empty text is not copied (the save refuses it): the answer is whether the destination exists.
TEST_F(Copying, ACopyAnswersTrueOnlyWhenItHappened) {
  struct Case {
    const char* source;  // nullptr: no such file
    bool text;
    const char* destination;  // nullptr: no such file
    bool answer;
    const char* after;  // the destination on disk afterwards; nullptr: none
    bool unreadable = false;
  };
  const char* good = "{\"good\":1}";
  // Two empty-text cases differ only in the destination: with one present the answer is true
  // though nothing was written, with none it is false. Empty bytes are different, as they are
  // copied and leave an empty file.
  const Case cases[] = {
      {nullptr, true, good, false, good},
      {nullptr, true, nullptr, false, nullptr},
      {"", true, good, true, good},
      {"", true, nullptr, false, nullptr},
      {"", false, good, true, ""},
      {"{\"gold\":", true, "{\"gold\":3}", true, "{\"gold\":"},
      {"hello", true, "{\"a\":1}", true, "hello"},
      {"hello", true, "old", true, "hello"},
      {"hello", true, nullptr, true, "hello"},
      {"\x01\x02", false, "xy", true, "\x01\x02"},
      {"hello", true, good, false, good, true},
      {"\x01\x02", false, good, false, good, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Every case gets its own pair of names, so contents cached by an earlier case cannot answer
    // for a later one. The number is raised only in the second name, so both share it.
    const std::string from = "Game/from" + std::to_string(n) + ".json";
    const std::string to = "Game/to" + std::to_string(n++) + ".json";
    // The pointer is tested, not the text: "" creates an empty file, while nullptr creates none.
    if (c.source) disk.disk[from] = bytes(c.source);
    if (c.unreadable) disk.fail_reads.insert(from);
    if (c.destination) disk.disk[to] = bytes(c.destination);
    EXPECT_EQ(async_manager_copy_sync(from, to, c.text), c.answer) << from;
    EXPECT_EQ(on_disk(to), c.after ? std::string(c.after) : std::string("<none>")) << from;
  }
  // A write that fails.
  disk.disk["Game/ok.json"] = bytes("{}");
  // The source is good here, so the false answer can come only from the write.
  disk.fail_writes.insert("Game/c.json");
  EXPECT_FALSE(async_manager_copy_sync("Game/ok.json", "Game/c.json", true));
}

TEST_F(Copying, AnAsynchronousCopyLoadsThenSaves) {
  disk.disk["Game/a.json"] = bytes("contents");
  DebugCapture capture;
  const Value copier = async_manager_copy("Game/a.json", "Game/copy.json", true);
  ASSERT_TRUE(instance_exists(copier));
  EXPECT_EQ(async_manager_get_copy_status(copier), ASYNC_OPERATION_STATUS::COPYING);
  // Steps alone do not end the copy: until the disk completes the read, the copier keeps reporting
  // COPYING.
  step(3);
  EXPECT_EQ(async_manager_get_copy_status(copier), ASYNC_OPERATION_STATUS::COPYING);
  EXPECT_FALSE(async_manager_copy_finished(copier));
  disk.complete_all();
  step();
  // Success is reported once the destination is in the cache. The write to disk follows at a later
  // window, as the end of the test shows.
  EXPECT_TRUE(async_manager_copy_succeeded(copier));
  EXPECT_TRUE(async_manager_copy_finished(copier));
  EXPECT_EQ(async_manager_get_string_from_ram("Game/copy.json"), "contents");
  EXPECT_EQ(count(capture, "Successfully copied file! "), 1);
  // The finished copier stays for a few steps so that its result can be read, and is gone two
  // steps later. After that the copy still counts as finished but no longer as succeeded, so
  // success has to be asked for while the instance exists.
  step(6);
  EXPECT_TRUE(instance_exists(copier));
  step(2);
  EXPECT_FALSE(instance_exists(copier));
  EXPECT_EQ(count(capture, "Destroyed. "), 1);
  EXPECT_FALSE(async_manager_copy_succeeded(copier));
  EXPECT_TRUE(async_manager_copy_finished(copier));
  EXPECT_EQ(async_manager_get_copy_status(copier), ASYNC_OPERATION_STATUS::NOT_FOUND);
  step_to_window();
  disk.complete_all();
  EXPECT_EQ(on_disk("Game/copy.json"), "contents");
}

TEST_F(Copying, ASourceInRamIsCopiedInTheFirstStep) {
  async_manager_save_string("ram", "Game/a.json");
  const Value copier = async_manager_copy("Game/a.json", "Game/b.json");
  // No disk completion is needed, because the source is already in RAM and its load is answered at
  // once.
  step();
  EXPECT_TRUE(async_manager_copy_succeeded(copier));
  EXPECT_EQ(async_manager_get_string_from_ram("Game/b.json"), "ram");  // the source was text
}

TEST_F(Copying, CopiesThatCannotEnd) {
  DebugCapture capture;
  // A missing source leaves no copier behind.
  EXPECT_EQ(async_manager_copy("Game/none.json", "Game/b.json"), Value(noone));
  // No copier counts as finished, so code that waits for the end of a copy does not wait for ever
  // on noone.
  EXPECT_TRUE(async_manager_copy_finished(noone));
  EXPECT_FALSE(async_manager_copy_succeeded(noone));
  EXPECT_EQ(async_manager_get_copy_status(noone), ASYNC_OPERATION_STATUS::NOT_FOUND);
  EXPECT_EQ(instance_number(o_async_copier_object()), 0);
  // The copier was created and destroyed itself within the call, which this one message shows.
  EXPECT_EQ(count(capture, "Destroyed. "), 1);
  // An empty text cannot be saved: the copy fails instead of waiting for ever.
  disk.disk["Game/empty.json"] = Bytes();
  const Value empty = async_manager_copy("Game/empty.json", "Game/b.json", true);
  step();
  disk.complete_all();
  step();
  EXPECT_EQ(async_manager_get_copy_status(empty), ASYNC_OPERATION_STATUS::FAILED);
  // The load worked and the save was refused, which gives the message with "!"; the one with "."
  // belongs to a failed load.
  EXPECT_EQ(count(capture, "Failed to copy file! "), 1);
  EXPECT_EQ(count(capture, "Failed to copy file. "), 0);
  // A load that fails fails the copy.
  disk.disk["Game/bad.json"] = bytes("x");
  const Value bad = async_manager_copy("Game/bad.json", "Game/c.json");
  step();
  // The read is already under way when it is made to fail, so the copier learns of it through its
  // load operation.
  disk.fail_reads.insert("Game/bad.json");
  disk.complete_all();
  step();
  EXPECT_EQ(async_manager_get_copy_status(bad), ASYNC_OPERATION_STATUS::FAILED);
  EXPECT_EQ(count(capture, "Failed to copy file. "), 1);
  // The capture spans the whole test, so this 1 is still the message of the empty text above and
  // the failed load has added none.
  EXPECT_EQ(count(capture, "Failed to copy file! "), 1);
  EXPECT_EQ(count(capture, "Successfully copied file! "), 0);
  // Another object's instance is no copier.
  EXPECT_EQ(async_manager_get_copy_status(manager_id), ASYNC_OPERATION_STATUS::NOT_FOUND);
}

}  // namespace

/*
 * Exercises file access over two folders: a save area that takes the writes and an included area
 * that serves as a fallback for reads. The fixture builds both under a fresh temporary root,
 * points the engine at them and collects debug messages, which is how refusals become visible.
 * Calls go through the engine, while results are checked on the disk with std::filesystem and
 * slurp(), so that a mistake in the engine's own reading cannot hide one in its writing. Further
 * tests make writes fail on purpose and plant leftover temporary files to check the clean-up at
 * start-up.
 */
#include "engine/io/file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/buffer.h"
#include "engine/io/environment.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Reads raw bytes without the engine. A file that cannot be opened gives an empty string, so
// compare with non-empty text where existence matters.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes that run side by side out of each other's
    // folders.
    root_ = fs::temp_directory_path() /
            ("skirmada-files-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same process id may have left.
    fs::remove_all(root_);
    fs::create_directories(root_ / "save");
    fs::create_directories(root_ / "included" / "Localization");
    std::ofstream(root_ / "included" / "Localization" / "l10n.json") << "{\"en\":{}}";
    file_set_save_area((root_ / "save").string());
    file_set_included_area((root_ / "included").string());
    set_debug_message_sink([this](const std::string& line) { messages_.push_back(line); });
  }
  // The areas, sink and fault hook are global to the engine. They are reset before the folder
  // goes, so that no later test writes into a deleted root or calls into a dead fixture.
  void TearDown() override {
    set_debug_message_sink(nullptr);
    file_set_write_fault(nullptr);
    file_set_save_area("");
    file_set_included_area("");
    fs::remove_all(root_);
  }
  fs::path save() const { return root_ / "save"; }

  fs::path root_;
  std::vector<std::string> messages_;
};

}  // namespace

TEST_F(Files, TextFilesRoundTripThroughTheSaveArea) {
  double f = file_text_open_write("Game/notes.txt");
  ASSERT_GE(f, 0);
  file_text_write_string(f, "first line");
  file_text_writeln(f);
  file_text_write_real(f, 2.5);
  file_text_writeln(f);
  // Nothing reaches the disk before the close.
  EXPECT_FALSE(fs::exists(save() / "Game" / "notes.txt"));
  file_text_close(f);
  EXPECT_EQ(slurp(save() / "Game" / "notes.txt"), "first line\n2.50\n");

  double r = file_text_open_read("Game/notes.txt");
  ASSERT_GE(r, 0);
  EXPECT_EQ(file_text_read_string(r), "first line");
  // Reading a string stops in front of the line end without consuming it. file_text_readln() is
  // what moves on to the next line, which is why it stands between the reads.
  EXPECT_TRUE(file_text_eoln(r));
  file_text_readln(r);
  EXPECT_DOUBLE_EQ(file_text_read_real(r), 2.5);
  file_text_readln(r);
  EXPECT_TRUE(file_text_eof(r));
  file_text_close(r);

  double a = file_text_open_append("Game/notes.txt");
  file_text_write_string(a, "more");
  file_text_close(a);
  // Appending keeps the old contents and adds no line end of its own.
  EXPECT_EQ(slurp(save() / "Game" / "notes.txt"), "first line\n2.50\nmore");
  EXPECT_EQ(file_text_open_read("Game/missing.txt"), -1);
}

TEST_F(Files, ReadsFallBackToTheIncludedFilesAndWritesNeverGoThere) {
  EXPECT_TRUE(file_exists("Localization/l10n.json"));
  double r = file_text_open_read("Localization/l10n.json");
  ASSERT_GE(r, 0);
  EXPECT_EQ(file_text_read_string(r), "{\"en\":{}}");
  file_text_close(r);
  // A file of the same name in the save area wins, and writing lands in the save area.
  double w = file_text_open_write("Localization/l10n.json");
  file_text_write_string(w, "saved");
  file_text_close(w);
  // The included file is unchanged although a file of that name was just written; from now on the
  // copy in the save area hides it for reading.
  EXPECT_EQ(slurp(root_ / "included" / "Localization" / "l10n.json"), "{\"en\":{}}");
  r = file_text_open_read("Localization/l10n.json");
  EXPECT_EQ(file_text_read_string(r), "saved");
  file_text_close(r);
  EXPECT_EQ(included_file_get_path("x.json"), working_directory() + "x.json");
}

TEST_F(Files, NamesThatEscapeTheFoldersAreRefused) {
  const std::string save_path = save().string();
  const std::string included_path = (root_ / "included").string();
  // Names are refused for what they contain as well as for where they lead: "Game/./a.txt" would
  // stay inside the save area but has a "." part. The full paths of the areas are here too,
  // because a folder's root can never be a file.
  const std::string refused[] = {
      "../outside.txt",
      "Game/../../outside.txt",
      "/etc/passwd",
      "bad\nname",
      "nul\x01",
      "",
      // "." parts, and names that come back to an area's root.
      ".",
      "./.",
      "a/.",
      "./a.txt",
      "Game/./a.txt",
      "Game/..",
      "Game/../",
      save_path,
      save_path + "/",
      save_path + "/.",
      included_path,
      included_path + "/Localization/.",
  };
  for (const std::string& name : refused) {
    // Cleared for each name, so that a message from an earlier name cannot satisfy the checks
    // below.
    messages_.clear();
    EXPECT_EQ(file_text_open_write(name), -1) << name;
    EXPECT_FALSE(buffer_save(buffer_create(4, buffer_fixed, 1), name)) << name;
    EXPECT_FALSE(file_exists(name)) << name;
    EXPECT_FALSE(messages_.empty()) << name;
    EXPECT_NE(messages_[0].find("refused"), std::string::npos) << messages_[0];
  }
  // Nothing was written, inside the areas or beside them.
  size_t beside = 0;
  // Counts whatever lies in the root besides the two areas. A write to "../outside.txt" that got
  // through would show up here.
  for (auto& e : fs::directory_iterator(root_))
    beside += e.path().filename() != "save" && e.path().filename() != "included";
  EXPECT_EQ(beside, 0u);
  EXPECT_TRUE(fs::is_empty(save()));
  // The reading calls and directory_create() have to refuse the area's root as well, not just the
  // writers.
  for (const std::string name : {".", "Game/.."}) {
    EXPECT_FALSE(file_exists(name)) << name;
    EXPECT_EQ(buffer_load(name), -1) << name;
    EXPECT_EQ(file_text_open_read(name), -1) << name;
    EXPECT_FALSE(directory_create(name)) << name;
  }
  // Going down and back up inside the area is fine, and so is an absolute path inside it.
  double f = file_text_open_write("Game/../ok.txt");
  ASSERT_GE(f, 0);
  file_text_close(f);
  EXPECT_TRUE(fs::exists(save() / "ok.txt"));
  EXPECT_TRUE(file_exists((save() / "ok.txt").string()));
}

TEST_F(Files, AnInterruptedWriteLeavesTheOldFileWhole) {
  double b = buffer_create(0, buffer_grow, 1);
  buffer_write(b, buffer_text, "old contents");
  ASSERT_TRUE(buffer_save(b, "Game/run.json"));
  const std::string before = slurp(save() / "Game" / "run.json");
  // Compares only the 12 bytes of "old contents", as the saved buffer may hold more behind them.
  // The full snapshot is what the failed writes are checked against.
  ASSERT_EQ(before.substr(0, 12), "old contents");
  // The hook is asked with the name of each stage and makes the write fail where it returns true.
  // Failing at each of the three in turn shows that the old file survives even when the new data
  // is already complete and only the rename is missing.
  for (const char* stage : {"write", "flush", "rename"}) {
    file_set_write_fault([stage](const std::string& s) { return s == stage; });
    double nb = buffer_create(0, buffer_grow, 1);
    buffer_write(nb, buffer_text, "new contents that must not half-land");
    EXPECT_FALSE(buffer_save(nb, "Game/run.json")) << stage;
    EXPECT_EQ(slurp(save() / "Game" / "run.json"), before) << stage;
    // No temporary file is left behind.
    size_t entries = 0;
    for (auto& e : fs::directory_iterator(save() / "Game")) {
      (void)e;
      ++entries;
    }
    // The one entry is run.json itself; a temporary file not cleaned up after the failure would
    // make it two.
    EXPECT_EQ(entries, 1u) << stage;
  }
  file_set_write_fault(nullptr);
}

TEST_F(Files, BuffersSaveAndLoad) {
  double b = buffer_create(8, buffer_fixed, 1);
  buffer_write(b, buffer_u32, 0xDEADBEEF);
  buffer_write(b, buffer_u32, 7);
  ASSERT_TRUE(buffer_save(b, "blob.bin"));
  EXPECT_EQ(file_size("blob.bin"), 8);
  double l = buffer_load("blob.bin");
  ASSERT_GE(l, 0);
  EXPECT_EQ(buffer_get_size(l), 8);
  EXPECT_EQ(buffer_read(l, buffer_u32), Value(0xDEADBEEF));
  // Saves 4 bytes from offset 4, so tail.bin holds just the second number, 7.
  ASSERT_TRUE(buffer_save_ext(b, "tail.bin", 4, 4));
  double t = buffer_create(2, buffer_fixed, 1);
  // Loading 4 bytes at offset 2 needs 2 + 4 = 6 bytes, so the 2-byte buffer grows although it was
  // created as fixed. The number is then found at offset 2.
  EXPECT_EQ(buffer_load_ext(t, "tail.bin", 2), 4);
  EXPECT_EQ(buffer_get_size(t), 6);
  EXPECT_EQ(buffer_peek(t, 2, buffer_u32), Value(7));
  EXPECT_EQ(buffer_load("nothing.bin"), -1);
}

TEST_F(Files, FolderOperationsAndFinding) {
  EXPECT_TRUE(directory_create("Saves/Slot1"));
  EXPECT_TRUE(directory_exists("Saves/Slot1"));
  for (const char* n : {"Saves/b.json", "Saves/a.json", "Saves/c.txt"}) {
    double f = file_text_open_write(n);
    file_text_close(f);
  }
  // Results come sorted by name: b.json was created first, yet a.json is returned first. c.txt
  // does not match the pattern, so the third call gives the empty string that ends a search.
  EXPECT_EQ(file_find_first("Saves/*.json", fa_none), "a.json");
  EXPECT_EQ(file_find_next(), "b.json");
  EXPECT_EQ(file_find_next(), "");
  // The search is shared state with no handle, so each one is closed before the next begins.
  file_find_close();
  EXPECT_EQ(file_find_first("Saves/*", fa_directory), "Slot1");
  file_find_close();

  EXPECT_TRUE(file_rename("Saves/c.txt", "Saves/d.txt"));
  EXPECT_FALSE(file_rename("Saves/d.txt", "Saves/a.json"));  // never over another file
  // The Copy folder does not exist yet; copying creates it. Deleting the file later leaves the
  // empty folder, which the last search in the save area finds.
  EXPECT_TRUE(file_copy("Saves/d.txt", "Copy/d.txt"));
  EXPECT_TRUE(file_exists("Copy/d.txt"));
  EXPECT_TRUE(file_delete("Copy/d.txt"));
  EXPECT_FALSE(file_delete("Copy/d.txt"));
  // Removes the folder with everything in it: by now two JSON files, d.txt and Slot1.
  EXPECT_TRUE(directory_destroy("Saves"));
  EXPECT_FALSE(directory_exists("Saves"));
  EXPECT_FALSE(directory_destroy("."));  // the save area itself stays
  EXPECT_FALSE(directory_destroy(save().string()));
  EXPECT_TRUE(fs::is_directory(save()));
  // The areas can still be asked about and listed by their full paths.
  EXPECT_TRUE(directory_exists(game_save_id()));
  EXPECT_TRUE(directory_exists(working_directory()));
  // The bare root path is accepted for questions, but with a "." part added it is refused like any
  // other such name.
  EXPECT_FALSE(directory_exists(game_save_id() + "."));
  EXPECT_EQ(file_find_first(game_save_id() + "*", fa_directory), "Copy");
  file_find_close();
  EXPECT_EQ(file_find_first(working_directory() + "*", fa_directory), "Localization");
  file_find_close();
}

TEST_F(Files, StartUpRemovesTheTemporaryFilesOfWritersThatAreGone) {
  // A process that has ended: its pid runs nothing now.
  const pid_t child = ::fork();
  // _exit() ends the child at once, without running the exit handlers and buffered output it
  // inherited from the test program.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  // Waiting reaps the child. Until then it would remain as a zombie whose process id still counts
  // as existing, and its files would seem to have a live writer.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string dead = std::to_string(child);
  const std::string live = std::to_string(::getpid());
  fs::create_directories(save() / "Game" / "Deep");
  struct Planted {
    fs::path path;
    bool removed;
  };
  const fs::path inc = root_ / "included";
  // A temporary file is named <name>.tmp.<pid>.<number>, read from the end, so
  // "a.tmp.1.2.tmp.<pid>.3" qualifies through its last part. The rows to be kept each break one
  // rule: a missing or non-numeric field, a leading zero, a process id that is zero, negative or
  // too large, an empty name in front, other letter case, or something after the number.
  const Planted planted[] = {
      {save() / ("run.json.tmp." + dead + ".0"), true},
      {save() / "Game" / ("user.json.tmp." + dead + ".17"), true},
      {save() / "Game" / "Deep" / ("a.tmp.1.2.tmp." + dead + ".3"), true},
      {inc / "Localization" / ("l10n.json.tmp." + dead + ".4"), true},
      // A live writer's file stays, in either area.
      {save() / ("run.json.tmp." + live + ".1"), false},
      {inc / ("x.json.tmp." + live + ".2"), false},
      // Unrelated files, and names that merely look like temporary ones.
      {save() / "run.json", false},
      {save() / "Game" / "notes.tmp", false},
      {save() / ("run.json.tmp." + dead), false},
      {save() / ("run.json.tmp." + dead + "."), false},
      {save() / ("run.json.tmp." + dead + ".x"), false},
      {save() / ("run.json.tmp." + dead + ".1.bak"), false},
      {save() / ("run.json.tmp.0" + dead + ".1"), false},
      {save() / ("run.json.tmp." + dead + ".01"), false},
      {save() / "run.json.tmp.0.1", false},
      {save() / "run.json.tmp.-5.1", false},
      {save() / "run.json.tmp.99999999999.1", false},
      {save() / "run.json.tmp..1", false},
      {save() / (".tmp." + dead + ".1"), false},
      {save() / ("run.json.TMP." + dead + ".1"), false},
      {save() / ("run.jsontmp." + dead + ".1"), false},
      {save() / ("run.json.tmp." + dead + ".1 "), false},
      {save() / ("tmp." + dead + ".1"), false},
  };
  // The folders have to exist by now, since an ofstream creates none and would fail without a
  // word.
  for (const Planted& p : planted) std::ofstream(p.path) << "partial";
  // A folder so named is no temporary file, and neither is a link to a file elsewhere.
  fs::create_directories(save() / ("folder.tmp." + dead + ".5"));
  std::ofstream(root_ / "elsewhere.txt") << "keep";
  // The link's name fits the pattern in full, so only the check of the file type can save it. Its
  // target is compared afterwards as well.
  fs::create_symlink(root_ / "elsewhere.txt", save() / ("link.tmp." + dead + ".6"));

  // Four is the number of rows marked as removed: three in the save area and one below the
  // included area.
  EXPECT_EQ(file_remove_stale_temporaries(), 4);
  for (const Planted& p : planted) EXPECT_EQ(fs::exists(p.path), !p.removed) << p.path;
  EXPECT_TRUE(fs::is_directory(save() / ("folder.tmp." + dead + ".5")));
  EXPECT_TRUE(fs::is_symlink(save() / ("link.tmp." + dead + ".6")));
  EXPECT_EQ(slurp(root_ / "elsewhere.txt"), "keep");
  // The second run finds nothing more, so the result counts files really removed in that call.
  EXPECT_EQ(file_remove_stale_temporaries(), 0);

  // An included folder that cannot be written is left alone (root can write anywhere).
  if (::geteuid() != 0) {
    const fs::path left = inc / ("y.json.tmp." + dead + ".7");
    std::ofstream(left) << "partial";
    // Removing a file needs write permission on its folder, not on the file, so taking it from the
    // folder is enough to block the clean-up. The name itself would qualify, as its writer is
    // gone.
    fs::permissions(inc, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(file_remove_stale_temporaries(), 0);
    // Permission is given back before the check, and TearDown needs it to delete the tree.
    fs::permissions(inc, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(fs::exists(left));
  }
  // A save area that does not exist yet is no error and is not created.
  file_set_save_area((root_ / "not-yet").string());
  EXPECT_EQ(file_remove_stale_temporaries(), 0);
  // The clean-up only looks; a player's save folder must not come into being just because the
  // program started.
  EXPECT_FALSE(fs::exists(root_ / "not-yet"));
}

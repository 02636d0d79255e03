/*
 * Builds the fixture for a live test plan, keeps the plan's bookkeeping, records verdicts and
 * draws the results. The shared cursor is state: it indexes the per-test arrays, a pass moves it
 * on by one and a failure jumps it to end_state, after which further verdicts change nothing.
 * Creation has to finish before the rest is used, since it sizes those arrays and fills the
 * expected values that tandry_tester_verify_item_contents later compares with a downloaded body
 * and its metadata. Destruction and clean-up undo what creation took: the deactivated buttons, the
 * tracked data structures and the body buffer.
 */
#include "src/tools/o_tandry_tester.h"

#include <utility>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/text.h"
#include "engine/world/object.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/array_sets.h"
#include "src/core/data/deep_equality.h"
#include "src/core/data/struct_fields.h"
#include "src/core/instances/deacttrack.h"
#include "src/core/instances/i_ds.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/echo.h"
#include "src/graphics/draw_fullscreen.h"
#include "src/graphics/draw_text_functions.h"
#include "src/graphics/resolution.h"
#include "src/graphics/set_depth_to_top.h"
#include "src/online/http_queries.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_stat_changes.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_user_key.h"
#include "src/platform/platform_checks.h"
#include "src/text/ql_fonts.h"
#include "src/ui/buttons/o_button.h"

namespace skirmada {

using namespace engine;

namespace {

// A name's position is its test's index in state, from 0 to 17, so "Retrieving aliases" is test 16
// and "Testing HTTP Status Codes" test 17. The length of this list also sizes the bookkeeping
// arrays and sets end_state; an entry inserted or moved here shifts the index of the tests after
// it.
constexpr const char* kTestNames[] = {"Checking whether item exists",
                                      "Deleting item from server if it exists",
                                      "Creating Crate Item",
                                      "Verifying initial item data.",
                                      "Sending Stat and Records change to Server",
                                      "Verifying changes to stats and records",
                                      "Deleting item from Local Storage",
                                      "Downloading item from Server",
                                      "Verifying downloaded item contents",
                                      "Sending single stat.",
                                      "Changing Metadata",
                                      "Searching for item locally.",
                                      "Deleting Item on Server",
                                      "Creating JSON Crate Item",
                                      "Deleting JSON Crate Item",
                                      "Clearing aliases",
                                      "Retrieving aliases",
                                      "Testing HTTP Status Codes"};

// An engine colour of red, green and blue parts.
double rgb(int r, int g, int b) { return r + g * 256.0 + b * 65536.0; }

constexpr double kRowHeight = 24;
constexpr double kColumnGap = 10;

// The status value of a code in the outcomes map (untested without an entry).
double outcome_of(const o_tandry_tester& t, double code) {
  const double map = real(t.http_status_outcomes);
  // The map's handle is -1 until on_create makes the map, so its existence is checked before the
  // lookup.
  if (!ds_exists(map, ds_type_map) || !ds_map_exists(map, code))
    return real(t.test_status_untested);
  return real(ds_map_find_value(map, code));
}

}  // namespace

Value o_tandry_tester_register() {
  return object_register<o_tandry_tester, o_tandry_http_object>(
      "o_tandry_tester", {.vars = {ENGINE_VAR(o_tandry_tester, crate_id),
                                   ENGINE_VAR(o_tandry_tester, test_names),
                                   ENGINE_VAR(o_tandry_tester, end_state),
                                   ENGINE_VAR(o_tandry_tester, state),
                                   ENGINE_VAR(o_tandry_tester, test_status),
                                   ENGINE_VAR(o_tandry_tester, test_instances),
                                   ENGINE_VAR(o_tandry_tester, test_http_ids),
                                   ENGINE_VAR(o_tandry_tester, test_verifiers),
                                   ENGINE_VAR(o_tandry_tester, test_item_id),
                                   ENGINE_VAR(o_tandry_tester, test_status_untested),
                                   ENGINE_VAR(o_tandry_tester, test_status_testing),
                                   ENGINE_VAR(o_tandry_tester, test_status_failed),
                                   ENGINE_VAR(o_tandry_tester, test_status_succeeded),
                                   ENGINE_VAR(o_tandry_tester, status_names),
                                   ENGINE_VAR(o_tandry_tester, status_colors),
                                   ENGINE_VAR(o_tandry_tester, most_recent_http_status),
                                   ENGINE_VAR(o_tandry_tester, http_status_cooldown),
                                   ENGINE_VAR(o_tandry_tester, http_status_http_ids),
                                   ENGINE_VAR(o_tandry_tester, http_status_outcomes),
                                   ENGINE_VAR(o_tandry_tester, http_statuses),
                                   ENGINE_VAR(o_tandry_tester, item_name_to_set),
                                   ENGINE_VAR(o_tandry_tester, expected_item_tags),
                                   ENGINE_VAR(o_tandry_tester, expected_collaborators),
                                   ENGINE_VAR(o_tandry_tester, expected_item_map),
                                   ENGINE_VAR(o_tandry_tester, expected_item_map_json),
                                   ENGINE_VAR(o_tandry_tester, expected_note),
                                   ENGINE_VAR(o_tandry_tester, statname_test),
                                   ENGINE_VAR(o_tandry_tester, expected_stat_value),
                                   ENGINE_VAR(o_tandry_tester, starting_stats_map),
                                   ENGINE_VAR(o_tandry_tester, starting_stats_json),
                                   ENGINE_VAR(o_tandry_tester, recordname_test),
                                   ENGINE_VAR(o_tandry_tester, starting_record_value),
                                   ENGINE_VAR(o_tandry_tester, starting_records_map),
                                   ENGINE_VAR(o_tandry_tester, starting_records_json),
                                   ENGINE_VAR(o_tandry_tester, expected_item_contents_string),
                                   ENGINE_VAR(o_tandry_tester, expected_item_contents_u8),
                                   ENGINE_VAR(o_tandry_tester, expected_item_contents_string2),
                                   ENGINE_VAR(o_tandry_tester, expected_item_number_of_entries),
                                   ENGINE_VAR(o_tandry_tester, expected_item_contents),
                                   ENGINE_VAR(o_tandry_tester, expected_item_size),
                                   ENGINE_VAR(o_tandry_tester, alias_retriever)}});
}

Value o_tandry_tester_object() { return object_of<o_tandry_tester>(); }

// --- Set-up ----------------------------------------------------------------------------------

void o_tandry_tester::on_create() {
  // 1.
  o_tandry_http_object::on_create();
  // 2-4.
  echo_heading("TANDRY TESTER HAS BEGUN");
  deacttrack_init();
  // Buttons under the tester would otherwise still react to clicks. The "interface" label has to
  // match the one on_destroy uses to bring them back.
  instance_deactivate_tracked("interface", o_button_object());
  // Has to run before the first i_ds_map_create or i_ds_list_create below; i_ds_cleanup in
  // on_clean_up is its counterpart.
  i_ds_setup();
  // 5.
  crate_id = "tests";
  test_names = array_create(0);
  for (const char* name : kTestNames) array_push(test_names, name);
  // 6.
  most_recent_http_status = 0;
  http_status_cooldown = 0;
  http_status_http_ids = i_ds_map_create();
  http_status_outcomes = i_ds_map_create();
  // Six single codes come first and the ranges below add 73 more: 5 + 3 + 3 + 7 + 23 + 32. No code
  // appears twice, which matters because the outcomes map holds one entry per code.
  http_statuses = i_ds_list_create(226, 451, 460, 462, 463, 300);
  for (const auto& [low, high] : {std::pair{200, 204}, std::pair{206, 208}, std::pair{304, 306},
                                  std::pair{400, 406}, std::pair{409, 431}, std::pair{500, 531}}) {
    // Both ends of a range are included: 200 to 204 gives five codes. Codes between the ranges,
    // such as 205 or 407, are left out.
    for (int code = low; code <= high; ++code) ds_list_add(real(http_statuses), code);
  }
  // 7-9.
  const double tests = array_length(test_names);
  test_verifiers = array_create(tests, noone);
  // One past the last test's index (18 for 18 tests), so state equal to end_state means that the
  // plan has concluded.
  end_state = tests;
  test_status_untested = 0;
  test_status_testing = 1;
  test_status_failed = 2;
  test_status_succeeded = 3;
  // The order here and in status_colors follows the status values 0 to 3 above, because
  // on_draw_gui uses a status directly as the index into both arrays.
  status_names = array_of({"Untested", "Testing", "Failed", "Succeeded"});
  status_colors =
      array_of({rgb(64, 64, 64), rgb(255, 205, 12), rgb(243, 48, 89), rgb(89, 243, 48)});
  test_status = array_create(tests, test_status_untested);
  // noone stands for "nothing spawned yet", which _test_instance_is_spawned tells apart from an
  // instance that was spawned and has since gone.
  test_instances = array_create(tests, noone);
  test_http_ids = array_create(0);
  // Each test gets its own list of request ids; while it is empty, _test_http_is_sent answers
  // false.
  for (double i = 0; i < tests; ++i) array_push(test_http_ids, array_create(0));
  // 10-11.
  test_item_id = "";
  state = 0;
  expected_stat_value = 3;
  expected_item_contents_string = "Checking Testing Testing One Two Three. BINGPOT!";
  // Ranges from 0 to 250, so it fits the single unsigned byte written below. As each tester draws
  // a new number, a body left over from an earlier run will usually fail the comparison.
  expected_item_contents_u8 = irandom(250);
  expected_item_contents_string2 = "Closing testing string. BOOM!";
  expected_item_number_of_entries = 100;
  // With an alignment of 1 the values lie back to back without padding, and the buffer grows as
  // entries are written.
  const double body = buffer_create(1, buffer_grow, 1);
  expected_item_contents = body;
  buffer_seek(body, buffer_seek_start, 0);
  // An entry takes 80 bytes: 48 and 29 characters, a terminating zero after each text, and the one
  // byte between them. A hundred entries write 8000 bytes. The order and types of these writes
  // have to match the reads in tandry_tester_verify_item_contents.
  for (double i = 0; i < real(expected_item_number_of_entries); ++i) {
    buffer_write(body, buffer_string, expected_item_contents_string);
    buffer_write(body, buffer_u8, expected_item_contents_u8);
    buffer_write(body, buffer_string, expected_item_contents_string2);
  }
  // Taken from the buffer after the last write, since it grows during the loop; a downloaded body
  // must report exactly this size.
  expected_item_size = buffer_get_size(body);
  echo("Created buffer of size", expected_item_size);
  // 12.
  expected_item_tags = array_of({"test_tag1", "test_tag2"});
  expected_collaborators = array_of({TANDRY_CURRENT_USER});
  expected_item_map = struct_create({{"mapkey", "mapvalue"}, {"mapkey2", "mapvalue2"}});
  expected_item_map_json = json_stringify(expected_item_map);
  expected_note = "Note Contents";
  statname_test = "anyCanChange";
  starting_stats_map = struct_create();
  // The starting stat takes its value from expected_stat_value, so what is sent and what
  // verification expects cannot drift apart. The JSON text below is made from the finished struct
  // and does not follow later changes to it.
  struct_set(starting_stats_map, string(statname_test), expected_stat_value);
  starting_stats_json = json_stringify(starting_stats_map);
  recordname_test = "largest";
  starting_record_value = 3;
  starting_records_map = struct_create();
  struct_set(starting_records_map, string(recordname_test), starting_record_value);
  starting_records_json = json_stringify(starting_records_map);
  item_name_to_set = "shroop";
  alias_retriever = noone;
  // 13.
  set_depth_to_top(true);
}

// Brings back the buttons that on_create deactivated under the same label, whether the plan had
// concluded or not.
void o_tandry_tester::on_destroy() { instance_activate_tracked("interface"); }

void o_tandry_tester::on_clean_up() {
  i_ds_cleanup();
  // The body buffer of a plan that never reached the upload, which frees it once sent.
  if (buffer_exists(real(expected_item_contents))) buffer_delete(real(expected_item_contents));
  // Forgets the freed handle, so that a repeated clean-up finds no buffer to delete.
  expected_item_contents = -1;
}

// Writes to the slot of the test at state, so it has to be called before a verdict moves state on,
// and not once the plan has concluded, when state is past the last slot. Storing an empty list
// leaves the slot open for a later call.
void o_tandry_tester::_assign_test_http_id(const Value& ids) {
  const Value current = test_http_ids.at(real(state));
  if (!current.is_array() || array_length(current) == 0) array_set(test_http_ids, real(state), ids);
}

// Stays true after the requests have finished, since the ids are kept. Sent but no longer
// existing, by _test_http_exists, therefore means that the controller is done with them.
bool o_tandry_tester::_test_http_is_sent() const {
  const Value current = test_http_ids.at(real(state));
  return current.is_array() && array_length(current) > 0;
}

bool o_tandry_tester::_test_http_exists() const {
  const Value current = test_http_ids.at(real(state));
  if (!current.is_array()) return false;
  for (const Value& request : array_items(current)) {
    if (http_request_exists(request)) return true;
  }
  return false;
}

void o_tandry_tester::_assign_test_instance(const Value& instance) {
  // Later instances are ignored even if the first has gone, so one test cannot start to follow a
  // second worker.
  if (test_instances.at(real(state)) == Value(noone)) {
    array_set(test_instances, real(state), instance);
  }
}

Value o_tandry_tester::_get_test_instance() const { return test_instances.at(real(state)); }

bool o_tandry_tester::_test_instance_exists() const {
  return instance_exists(_get_test_instance());
}

// Remains true once the instance has ended, unlike _test_instance_exists. Together they separate
// three cases: not started, running and finished.
bool o_tandry_tester::_test_instance_is_spawned() const {
  return _get_test_instance() != Value(noone);
}

// --- Spawning and verdicts ---------------------------------------------------------------------

void tandry_spawn_tester() {
  if (!is_online()) {
    echo("Not online. Not spawning tandry tester.");
    return;
  }
  instance_create(o_tandry_tester_object());
}

// Parts are joined with blanks, so "Stat", "anyCanChange", "error. Expected", 3, "but got", 2 logs
// "Stat anyCanChange error. Expected 3 but got 2 ". The text is built once, before the loop over
// the testers.
void tandry_tester_fail(Args parts) {
  std::string message;
  for (const Value& part : parts) message += engine::string(part) + " ";
  with<o_tandry_tester>(o_tandry_tester_object(), [&](o_tandry_tester& t) {
    // Keeps a second failure from indexing the arrays with end_state, which lies one past their
    // last element.
    if (t.state == t.end_state) return;
    echo("Tester failed at state", t.test_names.at(real(t.state)), ":", message);
    echo(debug_get_callstack());
    // Has to come before state changes, because state selects the test that is marked.
    array_set(t.test_status, real(t.state), t.test_status_failed);
    // Skips the rest of the plan: a failure at test 6 sets state to 18 and leaves tests 7 to 17
    // shown as Untested.
    t.state = t.end_state;
  });
}

void tandry_tester_pass() {
  with<o_tandry_tester>(o_tandry_tester_object(), [](o_tandry_tester& t) {
    // A late success after the plan has concluded is dropped here, so it can neither overwrite a
    // failure nor push state beyond end_state.
    if (!(t.state < t.end_state)) return;
    array_set(t.test_status, real(t.state), t.test_status_succeeded);
    // Passing the last test, index 17, makes state 18, which equals end_state and concludes the
    // plan without a separate step.
    t.state = t.state + 1;
  });
}

bool tandry_tester_verify_item_contents(const Value& buffer) {
  // The fixture comes from the first tester, but the verdict goes through tandry_tester_fail or
  // tandry_tester_pass, which act on every tester.
  const Value found = instance_find(o_tandry_tester_object(), 0);
  auto* t = found == Value(noone) ? nullptr : instance_get<o_tandry_tester>(found);
  if (!t) {
    show_error("Tandry tester doesn't exist.", true);
    return false;
  }
  const double b = real(buffer);
  // Records the failure and returns false, so a failed check can report and leave in one
  // statement. The first mismatch decides the verdict, and later checks do not run.
  auto fail = [](auto&&... parts) {
    tandry_tester_fail(parts...);
    return false;
  };
  // Reading starts at the buffer's current position, which may be anywhere after a download or an
  // earlier read.
  buffer_seek(b, buffer_seek_start, 0);
  echo("Verifying item contents.");
  // Checked before the entries, so the loop below does not run on a body of another length, such
  // as a truncated one.
  if (Value(buffer_get_size(b)) != t->expected_item_size) {
    return fail("Item size downloaded did not match the item size we sent.");
  }
  for (double i = 0; i < real(t->expected_item_number_of_entries); ++i) {
    // The three reads stand apart from the comparison because each one moves the position. Inside
    // the condition, a mismatch would skip the reads after it and their order would be harder to
    // see.
    const Value first = buffer_read(b, buffer_string);
    const Value byte = buffer_read(b, buffer_u8);
    const Value second = buffer_read(b, buffer_string);
    if (first != t->expected_item_contents_string || byte != t->expected_item_contents_u8 ||
        second != t->expected_item_contents_string2) {
      return fail("File contents of the item didn't match expected. FAILED!");
    }
  }
  // The body is settled by now; from here on the metadata stored for the item is checked. The
  // lookup uses test_item_id, so that has to hold the item's id before this function is called.
  const Value meta = tandry_storage_get_item_metadata(t->crate_id, t->test_item_id);
  if (struct_is_empty(meta)) return fail("Struct is missing.");
  const double stat =
      tandry_storage_get_stat_value(t->crate_id, t->test_item_id, t->statname_test, undefined);
  if (Value(stat) != t->expected_stat_value) {
    return fail("Stat", t->statname_test, "error. Expected", t->expected_stat_value, "but got",
                stat);
  }
  const Value map = meta["map"];
  if (map.is_undefined()) return fail("Map field missing!");
  if (!structs_are_equal(map, t->expected_item_map)) {
    return fail("Contents of the maps are not equal.");
  }
  const Value collaborators = meta["collaborators"];
  // Guards the access to element 0 below. Only that first collaborator is compared, so further
  // ones do not fail the test.
  if (array_empty(collaborators)) return fail("Collaborators list was missing. Failed!");
  if (collaborators.at(0) != TANDRY_CURRENT_USER) {
    return fail("Collaborators list was wrong. Failed!");
  }
  if (!array_empty(array_get_outersection(meta["tags"], t->expected_item_tags))) {
    return fail("Tags didn't match expected. Failed!");
  }
  if (meta["note"] != t->expected_note) return fail("Note didn't match expected. Failed!");
  if (meta["name"] != t->item_name_to_set) {
    return fail("Item name didn't match expected. Failed!");
  }
  const Value records = meta["records"];
  // The record has to exist by name before its entries are fetched, which gives a missing record
  // its own message.
  if (!struct_exists(records, string(t->recordname_test))) {
    return fail("Record", t->recordname_test, "is missing.");
  }
  const Value entries = struct_get(records, string(t->recordname_test));
  if (array_empty(entries)) return fail("No records.");
  const Value first = entries.at(0);
  // Only the first entry counts: it has to belong to the current user and hold the starting value,
  // 3. Entries after it are not looked at.
  if (first["userId"] != TANDRY_CURRENT_USER || first["value"] != t->starting_record_value) {
    return fail("Records didn't match expected somehow.");
  }
  // Reached only when every check above has held; it moves state on, so calling this function
  // again would judge the next test.
  tandry_tester_pass();
  return true;
}

// --- Results display ---------------------------------------------------------------------------

std::vector<double> o_tandry_tester::listed_http_statuses() const {
  std::vector<double> out;
  const double list = real(http_statuses);
  if (!ds_exists(list, ds_type_list)) return out;
  for (double i = 0; i < ds_list_size(list); ++i) {
    const double code = real(ds_list_find_value(list, i));
    const double outcome = outcome_of(*this, code);
    // Untested and succeeded codes are left out to keep the column short: all 79 at 24 units a row
    // would be 1896 units tall. The latest requested code is listed whatever its outcome. Before
    // the first request that value is 0, which is not in the list and so matches nothing.
    if (Value(outcome) == test_status_failed || Value(outcome) == test_status_testing ||
        Value(code) == most_recent_http_status) {
      out.push_back(code);
    }
  }
  return out;
}

std::string o_tandry_tester::concluded_message() {
  std::string text = "TEST CONCLUDED.\nClick anywhere to close.";
  if (on_desktop(false)) text += "\nPress Space to redo the tests.";
  return text;
}

void o_tandry_tester::on_draw_gui() {
  // Drawn first, so that the rows and the closing message lie on top of it.
  draw_fullscreen_color(1, 0);
  font_set(FONT_REGULAR, fa_right, fa_middle);
  const double scale = font_get_scale_for_pt(24, FONT_REGULAR) * 0.9;
  const double white = 16777215;
  // Lays out one line around a vertical edge: the name ends 10 units left of it and the status
  // starts 10 units right. With a GUI 1920 wide, the test column's edge is at 768, so names end at
  // 758 and statuses start at 778. Alignment is shared drawing state, hence a font_set before each
  // text.
  auto row = [&](double edge, double y, const std::string& left, double status) {
    font_set(FONT_REGULAR, fa_right, fa_middle);
    drawtext(edge - kColumnGap, y, left, scale, 0, white, 1);
    font_set(FONT_REGULAR, fa_left, fa_middle);
    drawtext(edge + kColumnGap, y, engine::string(status_names.at(status)), scale, 0,
             real(status_colors.at(status)), 1);
  };
  const double tests = array_length(test_names);
  // Centres the block on the screen: 18 rows span 17 gaps of 24, so the first row sits 204 units
  // above the middle.
  double y = GUI_YCENTER - (tests - 1) * kRowHeight * 0.5;
  for (double i = 0; i < tests; ++i) {
    row(0.4 * GUIWIDTH, y, engine::string(test_names.at(i)), real(test_status.at(i)));
    y += kRowHeight;
  }
  const std::vector<double> codes = listed_http_statuses();
  // The cast comes before the subtraction because size() is unsigned: with no codes, 0 - 1 would
  // wrap to a huge number. As a double it is -1, and the loop then draws nothing.
  y = GUI_YCENTER - (static_cast<double>(codes.size()) - 1) * kRowHeight * 0.5;
  for (double code : codes) {
    row(0.6 * GUIWIDTH, y, engine::string(Value(code)), outcome_of(*this, code));
    y += kRowHeight;
  }
  // Holds after a failure as well as after a full pass, since both leave state at the number of
  // tests.
  if (state >= Value(tests)) {
    font_set(FONT_REGULAR, fa_center, fa_bottom);
    // The colour has red in its lowest byte, as in rgb above: 16776960 is rgb(0, 255, 255), cyan.
    drawtext(GUI_XCENTER, GUIHEIGHT - 5, concluded_message(), 0.75, 0, 16776960, 1);
  }
}

}  // namespace skirmada

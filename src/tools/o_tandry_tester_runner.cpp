// The Tandry tester's step: the eighteen tests run one after the other against the service, as
// the current service user, each started in the frame it becomes the running one and ended by
// tandry_tester_pass or tandry_tester_fail (from the step or from a request's callback); once the
// plan has concluded the step waits for the developer to run it again or close the tester.

#include <string>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_fields.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/echo.h"
#include "src/core/patterns/event_emitter.h"
#include "src/core/text/generate_consonumeric_string.h"
#include "src/files/async_manager_load.h"
#include "src/input/gamepad/gamepad_hotkeys.h"
#include "src/online/http_queries.h"
#include "src/online/http_records.h"
#include "src/online/o_tandry_alias_retriever.h"
#include "src/online/o_tandry_item_searcher.h"
#include "src/online/tandry_aliases.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_crate_searching.h"
#include "src/online/tandry_failures.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_item_deletion.h"
#include "src/online/tandry_item_download.h"
#include "src/online/tandry_item_requests.h"
#include "src/online/tandry_item_sending.h"
#include "src/online/tandry_stat_changes.h"
#include "src/online/tandry_stat_senders.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_storage_find.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/tools/o_tandry_tester.h"
#include "src/ui_kit/ql_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

// The two outcomes the tests act on. Callbacks receive one as their first argument, and request
// instances carry one in their status field, so both are compared with the same pair.
constexpr double kSucceeded = 7;
constexpr double kFailed = 8;
constexpr double kSpaceKey = 32;
constexpr double kFirstFaceButton = 32769;
constexpr double kStatusCodeSpacing = 0.1;  // seconds between two status-code requests
constexpr double kJsonItemFields = 100;

// The status of a request instance (undefined when it has gone or has none).
Value request_status(const Value& instance) {
  // Undefined equals neither 7 nor 8, so a test polling this for an outcome takes no branch in
  // that frame.
  auto* request = instance_get<o_tandry_http_object>(instance);
  return request ? request->status : Value();
}

// The search terms that name the tester's item.
Value item_terms(const o_tandry_tester& t) {
  // Built from the current name on each call. Test 0 searches with it and test 7 downloads with
  // it, so both find the item by name and not by the stored id.
  return struct_create({{"names", t.item_name_to_set}});
}

// Sets the test item id of every tester.
void set_item_id_everywhere(const Value& item_id) {
  // The creation callback captures no tester, so it reaches the id through the object instead of
  // through a pointer that might no longer be valid when the reply comes.
  with<o_tandry_tester>(o_tandry_tester_object(),
                        [&](o_tandry_tester& t) { t.test_item_id = item_id; });
}

// Passes on status 7, fails with no message otherwise.
Value pass_on_success() {
  return function_value([](const Value&, Args a) {
    if (arg(a, 0) == Value(kSucceeded)) {
      tandry_tester_pass();
    } else {
      tandry_tester_fail();
    }
    return Value();
  });
}

// A toast of the text and the alias, in white and without an icon.
Value alias_toast(const std::string& text) {
  // The text is captured by value because the callback can run after the call that built it has
  // returned.
  return function_value([text](const Value&, Args a) {
    spawn_ql_infostream(text + string(arg(a, 0)), 16777215, -1, 0, false, false, undefined,
                        undefined);
    return Value();
  });
}

}  // namespace

// The value of state picks the test. Tests that talk to the service start their request in one
// frame and are revisited in later ones, ending either by polling the request's status here or
// from the callback given to the request. Tests 6, 11 and 15 need no request and end in the frame
// they start.
void o_tandry_tester::on_step() {
  // 1.
  if (state < Value(array_length(test_status))) {
    // Marked before the switch, so an outcome written later in the same frame replaces the mark
    // and is not overwritten by it.
    array_set(test_status, real(state), test_status_testing);
  }
  const double test = real(state);
  // Whole values from 0 to 17 select a test; everything else becomes -1 and falls to the default
  // branch. A state of 5 gives 5, while 18 or 2.5 gives -1.
  const int index =
      test >= 0 && test < 18 && test == static_cast<int>(test) ? static_cast<int>(test) : -1;
  // 2. Start and watch: the request instance of the running test, started once.
  auto start_and_watch = [&](auto&& start) -> bool {
    // The starting frame returns false, so the callers that poll look at the status from the next
    // frame on. Whatever start does, such as changing the fixture, therefore happens once per test
    // and not once per frame.
    if (!_test_instance_is_spawned()) {
      _assign_test_instance(start());
      return false;
    }
    // A request that vanished without reporting would leave the test waiting forever, so its
    // disappearance counts as a failure.
    if (!_test_instance_exists()) {
      tandry_tester_fail("Instance stopped existing.");
      return false;
    }
    return true;
  };
  // The deletions of tests 1, 12 and 14: skipped without an item.
  auto delete_item = [&] {
    // Without an id there is nothing to delete. Neither pass nor fail is called on this path, so
    // it replaces the testing mark with untested and moves state on itself.
    if (string(test_item_id).empty()) {
      array_set(test_status, test, test_status_untested);
      state = state + 1;
      return;
    }
    start_and_watch([&] {
      // The callback alone ends the test; the result of start_and_watch is ignored because nothing
      // is polled here.
      return tandry_storage_send_item_deletion(crate_id, test_item_id, tandry_user_is_admin(),
                                               pass_on_success());
    });
  };
  // The loads of tests 3, 5 and 8, checked against the fixture.
  auto verify_item = [&] {
    // Each test has its own slot in test_verifiers, and noone means its load has not been started.
    // That lets tests 3, 5 and 8 share this code and still load once each.
    if (test_verifiers.at(test) == Value(noone)) {
      array_set(test_verifiers, test,
                tandry_storage_load_item_body(crate_id, test_item_id,
                                              function_value([](const Value&, Args a) {
                                                if (arg(a, 0) == Value(kSucceeded)) {
                                                  // A successful load is not yet a pass: the body
                                                  // received is handed on to be compared with the
                                                  // expected contents.
                                                  tandry_tester_verify_item_contents(arg(a, 1));
                                                } else {
                                                  tandry_tester_fail();
                                                }
                                                return Value();
                                              })));
    }
    // This runs in the starting frame too, so a load that gave back no live instance fails at
    // once.
    if (!instance_exists(test_verifiers.at(test))) tandry_tester_fail("Instance stopped existing.");
  };

  switch (index) {
    case 0:
      if (start_and_watch([&] {
            return tandry_storage_send_search(crate_id, false, 0, false, "", item_terms(*this),
                                              undefined);
          })) {
        const Value status = request_status(_get_test_instance());
        if (status == Value(kSucceeded)) {
          auto* searcher = instance_get<o_tandry_item_searcher>(_get_test_instance());
          const Value results = searcher ? searcher->search_results_array : Value();
          if (results.is_array()) {
            // The loop has no early exit, so the last record with an itemId wins: ids A, B and C
            // leave C. With no match test_item_id stays as it was, the test still passes, and the
            // deletion in test 1 is skipped if that id is empty.
            for (int64_t i = 0; i < static_cast<int64_t>(array_length(results)); ++i) {
              const Value record = results.at(i);
              if (record.is_struct_value() && struct_exists(record, "itemId")) {
                test_item_id = record["itemId"];
              }
            }
          }
          tandry_tester_pass();
        } else if (status == Value(kFailed)) {
          tandry_tester_fail("Searcher reported a failure.");
        }
      }
      break;
    case 1:
    case 12:
    case 14:
      delete_item();
      break;
    case 2:
      start_and_watch([&] {
        const Value creator = tandry_storage_send_item_creation(
            crate_id, TANDRY_CURRENT_USER, expected_item_contents, expected_item_tags,
            expected_collaborators, expected_item_map_json, expected_note, starting_stats_json,
            starting_records_json, item_name_to_set, "application/octet-stream",
            function_value([](const Value&, Args a) {
              if (arg(a, 0) == Value(kSucceeded)) {
                // The id is stored before the pass is reported, since the tests that follow
                // address the item by it.
                set_item_id_everywhere(arg(a, 1));
                tandry_tester_pass();
              } else {
                tandry_tester_fail();
              }
              return Value();
            }));
        // The creator keeps its own copy of the body.
        if (buffer_exists(real(expected_item_contents)))
          buffer_delete(real(expected_item_contents));
        expected_item_contents = -1;
        return creator;
      });
      break;
    case 3:
    case 5:
    case 8:
      verify_item();
      break;
    case 4:
      if (start_and_watch([&] {
            // All the bookkeeping sits inside the start function, because outside it the stat and
            // the record would grow with every frame spent waiting.
            const double change = 1;
            tandry_storage_record_stats(crate_id, test_item_id, "stats", statname_test, change);
            // The stat is sent as a change and the record as a value. With a record of 10 and an
            // expected stat of 5, this sends 11 and +1 and leaves 11 and 6 in the fixture.
            starting_record_value = starting_record_value + 1;
            tandry_storage_record_stats(crate_id, test_item_id, "records", recordname_test,
                                        starting_record_value);
            expected_stat_value = expected_stat_value + change;
            // The two calls above only record the values; this one sends them and returns the
            // request that the test follows.
            return tandry_storage_send_cached_stats(true);
          })) {
        const Value status = request_status(_get_test_instance());
        if (status == Value(kSucceeded)) {
          tandry_tester_pass();
        } else if (status == Value(kFailed)) {
          tandry_tester_fail();
        }
      }
      break;
    case 6: {
      // The item and its body go at once; the crate's cache file waits for the next save.
      tandry_storage_purge_item(crate_id, test_item_id, false);
      const std::string path = tandry_storage_get_item_path(crate_id, test_item_id);
      const Value meta = tandry_storage_get_item_metadata(crate_id, test_item_id);
      // The file is checked before the metadata, so when both are left over the failure is
      // reported without the metadata message.
      if (async_manager_file_exists(path)) {
        tandry_tester_fail();
      } else if (!struct_is_empty(meta)) {
        tandry_tester_fail("Item has metadata, but it shouldn't.");
      } else {
        tandry_tester_pass();
      }
      break;
    }
    case 7:
      start_and_watch([&] {
        // The downloaded body is only echoed here; comparing it with the fixture is left to test
        // 8.
        return tandry_storage_send_item_download(
            crate_id, item_terms(*this), function_value([](const Value&, Args a) {
              echo("Object name of self!", object_get_name(o_tandry_tester_object()));
              if (arg(a, 0) == Value(kSucceeded)) {
                echo(buffer_to_text(arg(a, 1)));
                tandry_tester_pass();
              } else {
                tandry_tester_fail();
              }
              return Value();
            }));
      });
      break;
    case 9:
      if (start_and_watch([&] {
            return tandry_storage_send_single_stat(crate_id, test_item_id, statname_test,
                                                   "stat_set", 9, tandry_user_is_admin(), 0);
          })) {
        const Value status = request_status(_get_test_instance());
        if (status == Value(kFailed)) {
          tandry_tester_fail();
        } else if (status == Value(kSucceeded)) {
          // A successful request is not enough: the value read back for the stat must also be the
          // 9 that was sent.
          if (tandry_storage_get_stat_value(crate_id, test_item_id, statname_test, undefined) !=
              9) {
            tandry_tester_fail();
          } else {
            tandry_tester_pass();
          }
        }
      }
      break;
    case 10:
      if (!_test_instance_is_spawned()) {
        // The tag must be absent beforehand, otherwise finding it after the update would prove
        // nothing.
        if (tandry_storage_item_has_tags(crate_id, test_item_id, "taggyTag", undefined)) {
          tandry_tester_fail();
          break;
        }
        // Added before the call because the update carries the whole tag list, the existing tags
        // together with the new one.
        array_push(expected_item_tags, "taggyTag");
        const Value updater = tandry_storage_send_item_metadata_update(
            crate_id, undefined, test_item_id, 0, expected_item_tags, undefined, undefined,
            undefined, undefined, function_value([](const Value&, Args a) {
              // The outcome is judged by the tag and not by the status in the first argument: the
              // third argument is used as the crate and the second as the item.
              if (tandry_storage_item_has_tags(arg(a, 2), arg(a, 1), "taggyTag", undefined)) {
                tandry_tester_pass();
              } else {
                tandry_tester_fail();
              }
              return Value();
            }));
        // Offline the update starts nothing and the test tries again next frame: the tag joins
        // the fixture once, with the update that carries it.
        if (updater == Value(noone)) {
          // Takes off the tag just pushed. With two tags the list grows to three for the call and
          // returns to two, so repeated tries do not pile up copies.
          array_delete(expected_item_tags, array_length(expected_item_tags) - 1, 1);
          break;
        }
        // From here on the block above is skipped, and the callback ends the test.
        _assign_test_instance(updater);
      }
      break;
    case 11:
      // The tags searched for include the one added in test 10, so this find depends on that
      // update having gone through. An empty result fails at once, as no request is awaited.
      if (array_empty(tandry_storage_find(crate_id, TANDRY_CURRENT_USER, expected_collaborators,
                                          expected_item_tags, undefined))) {
        tandry_tester_fail("Didn't find anything.");
      } else {
        tandry_tester_pass();
      }
      break;
    case 13:
      if (start_and_watch([&] {
            // Random names and values give the item a body of up to 100 fields; a name drawn twice
            // would overwrite the earlier field. Unlike test 2, the contents are JSON text and not
            // a buffer, so there is nothing to free afterwards.
            const Value fields = struct_create();
            for (double i = 0; i < kJsonItemFields; ++i) {
              struct_set(fields, generate_consonumeric_string(6), generate_consonumeric_string(10));
            }
            return tandry_storage_send_item_creation(
                crate_id, TANDRY_CURRENT_USER, json_stringify(fields), expected_item_tags,
                expected_collaborators, expected_item_map_json, expected_note, starting_stats_json,
                starting_records_json, item_name_to_set, "application/json", undefined);
          })) {
        const Value status = request_status(_get_test_instance());
        if (status == Value(kSucceeded)) {
          auto* creator = instance_get<o_tandry_item_creator>(_get_test_instance());
          // Replaces the earlier id, so test 14 deletes this JSON item.
          test_item_id = creator->created_tandry_item_id;
          tandry_tester_pass();
        } else if (status == Value(kFailed)) {
          tandry_tester_fail();
        }
      }
      break;
    case 15:
      // Besides being checked here, the empty cache prepares test 16, which needs the alias to be
      // missing so that it has to be requested.
      tandry_alias_clear_cache();
      if (!struct_is_empty(TANDRY_ALIASES)) {
        tandry_tester_fail();
      } else {
        tandry_tester_pass();
      }
      break;
    case 16:
      run_alias_retrieval();
      break;
    case 17:
      run_status_codes();
      break;
    default:
      run_concluded();
      break;
  }
}

// The first frame asks for the alias, sends the request and attaches a listener to the retriever;
// the listener decides the test. Later frames only check that the retriever is still there.
void o_tandry_tester::run_alias_retrieval() {
  if (!_test_instance_is_spawned()) {
    // This lookup comes before the send, so that a request for the alias is waiting when the send
    // runs.
    tandry_alias_get_cached(TANDRY_CURRENT_USER, "tandry",
                            alias_toast("Alias callback after retrieval: "));
    const Value retrievers = tandry_send_alias_request_all();
    // Only the first retriever is followed. An empty result becomes noone, which then yields no
    // emitter and ends in the failure below.
    alias_retriever = array_empty(retrievers) ? Value(noone) : retrievers.at(0);
    auto* retriever = instance_get<o_tandry_alias_retriever>(alias_retriever);
    auto* emitter = retriever ? struct_cast<EventEmitter>(retriever->alias_emitter) : nullptr;
    if (!emitter) {
      // Nothing was sent for the current user: there is nothing to wait for.
      tandry_tester_fail("Alias retriever ceased to exist.");
      return;
    }
    // Marks the test as started, so the request and the listener are not set up again in the next
    // frame.
    _assign_test_instance(alias_retriever);
    emitter->on("aliases_updated", function_value([](const Value&, Args) {
                  echo("Emitter callback.");
                  if (tandry_alias_exists_in_cache(TANDRY_CURRENT_USER, "tandry")) {
                    echo("Tandry alias exists.");
                    tandry_tester_pass();
                    // By now the alias is known to be in the cache, so this second lookup shows
                    // the cached path, in contrast to the one made before the request was sent.
                    tandry_alias_get_cached(TANDRY_CURRENT_USER, "tandry",
                                            alias_toast("Alias pulled from cache: "));
                  } else {
                    tandry_tester_fail("Alias did not exist.");
                  }
                  return Value();
                }),
                true);
    return;
  }
  if (!instance_exists(alias_retriever)) tandry_tester_fail("Alias retriever ceased to exist.");
}

// Works through the list of codes over many frames. The ids map holds the requests still open, and
// the outcomes map holds an entry for each code already sent, so the two together tell what is
// left to do.
void o_tandry_tester::run_status_codes() {
  const double test = real(state);
  // 1.
  array_set(test_status, test, test_status_testing);
  // Counts down by the nominal length of a frame. At 60 frames a second the spacing of 0.1 s lasts
  // about six frames.
  http_status_cooldown = real(http_status_cooldown) - 1.0 / room_speed();
  const double codes = real(http_statuses);
  const double ids = real(http_status_http_ids);
  const double outcomes = real(http_status_outcomes);
  const double count = ds_list_size(codes);
  // 2. At most one request a frame, and at least the spacing apart.
  if (real(http_status_cooldown) <= 0) {
    for (double i = 0; i < count; ++i) {
      const Value code = ds_list_find_value(codes, i);
      // An entry in outcomes means the code has been sent, whether or not it was answered, so the
      // loop settles on the first code that has none.
      if (ds_map_exists(outcomes, code)) continue;
      most_recent_http_status = code;
      const double request = tandry_http_request("/api/dummy/status/" + string(code));
      ds_map_set(ids, code, request);
      ds_map_set(outcomes, code, test_status_testing);
      http_status_cooldown = kStatusCodeSpacing;
      break;
    }
  }
  // 3.
  for (double i = 0; i < count; ++i) {
    const Value code = ds_list_find_value(codes, i);
    if (!ds_map_exists(ids, code)) continue;
    const Value request = ds_map_find_value(ids, code);
    if (http_request_succeeded(request)) {
      // The answer's own code is what counts, because the endpoint is asked to reply with each
      // status on purpose.
      const Value parsed = http_parse_response(request);
      const auto* response = struct_cast<HTTPResponse>(parsed);
      const Value got = response ? response->http_code : Value();
      if (got == code) {
        ds_map_set(outcomes, code, test_status_succeeded);
      } else {
        echo("Got the wrong status (", got, ") back when expecting a", code);
      }
      // Removing the request closes it: it is not examined again, and the end condition below
      // waits for this map to be empty.
      ds_map_delete(ids, code);
    } else if (http_request_failed(request)) {
      ds_map_set(outcomes, code, test_status_failed);
      ds_map_delete(ids, code);
    }
  }
  // 4.
  if (ds_map_size(ids) == 0 && real(http_status_cooldown) <= 0 && ds_map_size(outcomes) == count) {
    array_set(test_status, test, test_status_succeeded);
    for (double i = 0; i < count; ++i) {
      // One failed code is enough to turn the whole test to failed.
      if (ds_map_find_value(outcomes, ds_list_find_value(codes, i)) == test_status_failed) {
        array_set(test_status, test, test_status_failed);
      }
    }
    // This test moves state on itself, since its outcome was written directly above without
    // calling pass or fail.
    state = state + 1;
  }
}

// Reached when state selects no test, which is the case after the last one.
void o_tandry_tester::run_concluded() {
  if (keyboard_check_pressed(kSpaceKey)) {
    // The old tester goes before the new one is made, so the rerun begins with freshly created
    // fields and not with ids and fixtures changed by this run. The return keeps a click in the
    // same frame from being handled as well.
    instance_destroy(id.value());
    instance_create(o_tandry_tester_object());
    return;
  }
  if (mouse_check_button_pressed(mb_left) || gamepad_hotkey_pressed(kFirstFaceButton)) {
    instance_destroy(id.value());
  }
}

}  // namespace skirmada

#pragma once
// The developer's live test of the game's Tandry client: one tester runs a plan of eighteen
// tests against the service as the current service user (cloud item storage, the alias cache
// and the service's answers for a list of HTTP status codes) and draws how each fares over a
// black screen. The first failure concludes the plan; then a click closes the tester and Space
// runs the plan again with a new one. While a tester lives the game's buttons are deactivated.
// Nothing in the game spawns it: a developer calls tandry_spawn_tester.
//
// The tester's item is a fixture built at creation: "shroop" in the crate "tests", a body of 100
// entries of two texts around one random byte, two tags, the current user as collaborator, a
// map, a note, the stat "anyCanChange" at 3 and the record "largest" at 3.

#include <string>
#include <vector>

#include "engine/core/value.h"
#include "engine/world/instance.h"
#include "src/online/tandry_failures.h"

namespace skirmada {

// A request object of the service like the client's own: it carries the request fields of its
// parent, which its creation sets first.
class o_tandry_tester : public o_tandry_http_object {
 public:
  // The plan and its bookkeeping, one element per test.
  engine::Value crate_id = "tests";
  engine::Value test_names;
  engine::Value end_state = 0;
  engine::Value state = 0;
  engine::Value test_status;
  engine::Value test_instances;
  engine::Value test_http_ids;
  engine::Value test_verifiers;
  engine::Value test_item_id = "";
  // The status values, their names and colours.
  engine::Value test_status_untested = 0;
  engine::Value test_status_testing = 1;
  engine::Value test_status_failed = 2;
  engine::Value test_status_succeeded = 3;
  engine::Value status_names;
  engine::Value status_colors;
  // The status-code test.
  engine::Value most_recent_http_status = 0;
  engine::Value http_status_cooldown = 0;
  engine::Value http_status_http_ids = -1;  // map: code -> request id
  engine::Value http_status_outcomes = -1;  // map: code -> status value
  engine::Value http_statuses = -1;         // list of the 79 codes
  // The fixture item.
  engine::Value item_name_to_set = "shroop";
  engine::Value expected_item_tags;
  engine::Value expected_collaborators;
  engine::Value expected_item_map;
  engine::Value expected_item_map_json = "";
  engine::Value expected_note = "";
  engine::Value statname_test = "anyCanChange";
  engine::Value expected_stat_value = 3;
  engine::Value starting_stats_map;
  engine::Value starting_stats_json = "";
  engine::Value recordname_test = "largest";
  engine::Value starting_record_value = 3;
  engine::Value starting_records_map;
  engine::Value starting_records_json = "";
  engine::Value expected_item_contents_string = "";
  engine::Value expected_item_contents_u8 = 0;
  engine::Value expected_item_contents_string2 = "";
  engine::Value expected_item_number_of_entries = 100;
  engine::Value expected_item_contents = -1;  // the body buffer
  engine::Value expected_item_size = 0;
  engine::Value alias_retriever = engine::noone;

  void on_create() override;
  // Works on the test whose index is in state, one after the other; once the plan has concluded
  // it waits for Space (run the plan again with a new tester) or a click or the gamepad's first
  // face button (close).
  void on_step() override;
  void on_destroy() override;
  // Frees the status-code test's lists and maps, and the body buffer of a plan that never
  // reached the upload (which frees it once sent).
  void on_clean_up() override;
  void on_draw_gui() override;

  // The request ids the running test sent (kept only when it has none yet).
  void _assign_test_http_id(const engine::Value& ids);
  bool _test_http_is_sent() const;
  // Whether the HTTP controller still holds any request of the running test.
  bool _test_http_exists() const;
  // The running test's request or worker instance (the first stored is kept).
  void _assign_test_instance(const engine::Value& instance);
  engine::Value _get_test_instance() const;
  bool _test_instance_exists() const;
  bool _test_instance_is_spawned() const;

  // Tests 16 and 17 and the wait once the plan has concluded, run by the step.
  void run_alias_retrieval();
  void run_status_codes();
  void run_concluded();

  // The codes the status-code list shows: failed or still testing, and the latest requested.
  std::vector<double> listed_http_statuses() const;
  // The message shown once the plan has concluded.
  static std::string concluded_message();
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_tandry_tester_register();
// The registered object.
engine::Value o_tandry_tester_object();

// Creates a tester when the service can be reached (else a console note and nothing).
void tandry_spawn_tester();
// Ends the running test of every tester as failed with the message (each part followed by a
// blank), concluding the plan; nothing once it has concluded.
void tandry_tester_fail(engine::Args parts);
template <class... A>
void tandry_tester_fail(const A&... parts) {
  const engine::Value list[] = {engine::Value(parts)..., engine::Value()};
  tandry_tester_fail(engine::Args(list, sizeof...(parts)));
}
// Ends the running test of every tester as succeeded and moves to the next.
void tandry_tester_pass();
// Checks the item body and the item's cached metadata against the first tester's fixture and
// gives the verdict; the fatal error "Tandry tester doesn't exist." without a tester.
bool tandry_tester_verify_item_contents(const engine::Value& buffer);

}  // namespace skirmada

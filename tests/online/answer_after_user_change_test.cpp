// Answers of the service that land after the player changed the user while they were out, from
// the real start-up against the stand-in service on a slow connection: the user manager's e-mail
// count and the newsletter list, a refusal of the credentials, the cloud sync's download and the
// deletion of a start-over, with the account signed out, the guest chosen, or another account
// chosen before the answer came.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/instances/instance_create.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "src/online/http_queries.h"
#include "src/online/o_skd_cloud_syncer.h"
#include "src/online/o_tandry_user_manager.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_item_requests.h"
#include "src/online/tandry_secure_file.h"
#include "src/online/tandry_telegrams.h"
#include "src/online/tandry_users.h"
#include "src/run/global_save.h"
#include "src/run/progress_reset.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/ui/formats/trellane_format_button.h"
#include "tests/online/online_fixture.h"
#include "tests/online/service_dialog.h"
#include "tests/online/service_screens.h"

namespace skirmada {
namespace {

using namespace engine;
using skirmada::testing::kFixtureToken;
using skirmada::testing::kFixtureUser;
using skirmada::testing::OnlineStartup;

constexpr const char* kOther = "u456";
constexpr const char* kCountPath = "/api/auth/accounts/u123/emails";
constexpr const char* kTelegramPath = "/api/telegrams/subscribers/@me";
constexpr const char* kItems = "/api/storage/crates/skd-saves/items";

// What the player does on the user manager while the answer is out.
enum class Change { sign_out, guest, other_account };
// When the answer lands: while the signed-out account is still current (its record already
// gone), or once the user transition has made the new user current.
enum class Lands { before_the_switch, after_the_switch };

class AnswerAfterUserChange : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    sign_in_fixture_user();
    // The other account signs with the same credentials, which the stand-in knows.
    struct_set(TANDRY_USERS, kOther,
               struct_create({{"token", kFixtureToken}, {"usertype", "player"}}));
  }

  static Value manager() { return instance_find(o_tandry_user_manager_object(), 0); }
  // Opens the user manager (unless it is open) and makes the change through its buttons.
  static void make_change(Change change) {
    if (manager() == Value(noone)) instance_create(o_tandry_user_manager_object());
    game_frames(2);
    switch (change) {
      case Change::sign_out:
        ASSERT_TRUE(tl_button_execute(Value(testing::service_frame_named("Tandry Logout Button"))));
        game_frames(2);
        ASSERT_TRUE(tl_button_execute(Value(testing::service_dialog_button_id(1))));
        break;
      case Change::guest:
        ASSERT_TRUE(tl_button_execute(Value(testing::service_button_with_text("Guest"))));
        break;
      case Change::other_account:
        ASSERT_TRUE(
            tl_button_execute(Value(testing::service_button_with_text(std::string("@") + kOther))));
        break;
    }
  }
  static std::string new_user(Change change) {
    return change == Change::other_account ? kOther : "";
  }

  // Lets the held answer of `request` land at the given moment; the current user when it was
  // handled.
  std::string land(double request, Change change, Lands lands) {
    std::string handled_as = "(not handled)";
    if (lands == Lands::after_the_switch) {
      const std::string target = new_user(change);
      EXPECT_TRUE(frames_until([&] { return string(TANDRY_CURRENT_USER) == target; }));
      service_->release();
    } else {
      // The answer reaches the client before the next frame runs.
      EXPECT_TRUE(frames_until([this] { return service_->holding() > 0; }));
      service_->release();
      while (service_->holding() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(frames_until([&] {
      if (http_request_exists(request)) return false;
      handled_as = string(TANDRY_CURRENT_USER);
      return true;
    }));
    return handled_as;
  }

  // Runs the user transition to its end.
  static bool finish_transition() {
    return frames_until([] {
      return room() != room_user_transition() && room() != room_get_index("rm_qlory_splash");
    });
  }
  static std::vector<std::string> stored_users() {
    std::vector<std::string> out;
    for (const std::string& id : struct_get_names_list(TANDRY_USERS)) out.push_back(id);
    std::sort(out.begin(), out.end());
    return out;
  }
  // The accounts the master file on disk keeps.
  static std::vector<std::string> saved_users() {
    async_manager_force_save_all();
    const std::string name = string(TANDRY_MASTER_FILE);
    std::vector<std::string> out;
    if (!async_manager_file_exists(name)) return out;
    const Value file = tandry_read_file_string(string(async_manager_load_sync(name, true)));
    if (!static_cast<bool>(file["valid"])) return {"(invalid master file)"};
    const Value users = json_parse(string(file["body"].at(0)))["users"];
    for (const std::string& id : struct_get_names_list(users)) out.push_back(id);
    std::sort(out.begin(), out.end());
    return out;
  }
};

// What was asked for while the user changed.
enum class Answer { email_count, telegrams };

struct Case {
  const char* name;
  Change change;
  Lands lands;
  std::vector<std::string> users;  // the accounts kept, in memory and in the master file
};

const Case kCases[] = {
    {"SignedOutLandsBeforeTheGuestIsCurrent", Change::sign_out, Lands::before_the_switch, {kOther}},
    {"SignedOutLandsOnceTheGuestIsCurrent", Change::sign_out, Lands::after_the_switch, {kOther}},
    {"GuestChosenLandsOnceItIsCurrent",
     Change::guest,
     Lands::after_the_switch,
     {kFixtureUser, kOther}},
    {"OtherAccountChosenLandsOnceItIsCurrent",
     Change::other_account,
     Lands::after_the_switch,
     {kFixtureUser, kOther}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
void PrintTo(Lands l, std::ostream* os) {
  *os << (l == Lands::before_the_switch ? "before the switch" : "after the switch");
}
void PrintTo(Answer a, std::ostream* os) {
  *os << (a == Answer::email_count ? "email count" : "telegrams");
}

class LateAnswer : public AnswerAfterUserChange,
                   public ::testing::WithParamInterface<std::tuple<Answer, Case>> {};

// The answer is kept only by the account it was asked for, while that account is kept: a
// signed-out account is not brought back, no record appears under the guest, and another
// account does not take it.
TEST_P(LateAnswer, IsKeptOnlyByTheAccountItWasAskedFor) {
  const auto& [answer, c] = GetParam();
  const bool kept = c.change != Change::sign_out;
  double request = -1;
  if (answer == Answer::email_count) {
    service_->answer_route("GET", kCountPath,
                           {200, {{"Content-Type", "application/json"}}, R"({"data":0})"});
    service_->hold("GET", kCountPath);
    // The user manager asks for the count as it opens.
    instance_create(o_tandry_user_manager_object());
    request = real(instance_get<o_tandry_user_manager>(manager())->email_check_http_request);
  } else {
    service_->answer_route(
        "GET", kTelegramPath,
        {200, {{"Content-Type", "application/json"}}, R"({"data":{"subscriptions":["clarion"]}})"});
    service_->hold("GET", kTelegramPath);
    // As the user transition asks.
    request = tandry_telegram_send(true, undefined, undefined);
  }
  ASSERT_GE(request, 0);
  make_change(c.change);
  if (answer == Answer::telegrams) {
    // The other account's own list, asked for by its transition, is another one.
    ASSERT_TRUE(frames_until([this] { return service_->holding() > 0; }));
    service_->answer_route(
        "GET", kTelegramPath,
        {200, {{"Content-Type", "application/json"}}, R"({"data":{"subscriptions":["herald"]}})"});
  }
  const std::string handled_as = land(request, c.change, c.lands);
  EXPECT_EQ(handled_as, c.lands == Lands::before_the_switch ? kFixtureUser : new_user(c.change));
  ASSERT_TRUE(finish_transition());
  EXPECT_EQ(stored_users(), c.users);
  EXPECT_EQ(saved_users(), c.users);
  if (answer == Answer::email_count) {
    EXPECT_EQ(real(tandry_user_get_info(kFixtureUser, "emcount")), kept ? 0 : -1);
    EXPECT_EQ(real(tandry_user_get_info(kOther, "emcount")), -1);
  } else {
    EXPECT_EQ(tandry_user_is_subscribed_to_telegram(kFixtureUser, "clarion"), kept);
    EXPECT_FALSE(tandry_user_is_subscribed_to_telegram(kOther, "clarion"));
  }
}

INSTANTIATE_TEST_SUITE_P(AnswerAfterUserChange, LateAnswer,
                         ::testing::Combine(::testing::Values(Answer::email_count,
                                                              Answer::telegrams),
                                            ::testing::ValuesIn(kCases)),
                         [](const ::testing::TestParamInfo<std::tuple<Answer, Case>>& info) {
                           return std::string(std::get<0>(info.param) == Answer::email_count
                                                  ? "EmailCount"
                                                  : "Telegrams") +
                                  std::get<1>(info.param).name;
                         });

// The service refuses the count with 401: a refusal of credentials the device gave up when the
// account signed out forgets none of the other accounts; one of credentials still held forgets
// them all, as every expired login does.
struct Refusal {
  const char* name;
  Change change;
  Lands lands;
  std::vector<std::string> users;
  bool lost;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class LateRefusal : public AnswerAfterUserChange, public ::testing::WithParamInterface<Refusal> {};

TEST_P(LateRefusal, ForgetsOnlyCredentialsStillHeld) {
  const Refusal& c = GetParam();
  service_->answer_route("GET", kCountPath, {401, {{"Content-Type", "application/json"}}, "{}"});
  service_->hold("GET", kCountPath);
  instance_create(o_tandry_user_manager_object());
  const double request =
      real(instance_get<o_tandry_user_manager>(manager())->email_check_http_request);
  ASSERT_GE(request, 0);
  make_change(c.change);
  land(request, c.change, c.lands);
  EXPECT_EQ(stored_users(), c.users);
  EXPECT_EQ(static_cast<bool>(TANDRY_LOST_CREDENTIALS), c.lost);
  ASSERT_TRUE(finish_transition());
  EXPECT_EQ(saved_users(), c.users);
}

INSTANTIATE_TEST_SUITE_P(AnswerAfterUserChange, LateRefusal,
                         ::testing::Values(Refusal{"SignedOutLandsBeforeTheGuestIsCurrent",
                                                   Change::sign_out,
                                                   Lands::before_the_switch,
                                                   {kOther},
                                                   false},
                                           Refusal{"SignedOutLandsOnceTheGuestIsCurrent",
                                                   Change::sign_out,
                                                   Lands::after_the_switch,
                                                   {kOther},
                                                   false},
                                           Refusal{"GuestChosenLandsOnceItIsCurrent",
                                                   Change::guest,
                                                   Lands::after_the_switch,
                                                   {},
                                                   true}),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                           return std::string(info.param.name);
                         });

// The cloud save of an account without one yet, asked for by a sync such as the main menu's,
// comes back after the account signed out: the sync ends there, and nothing is made on the
// service from the save that is loaded by then.
class LateCloudSave : public AnswerAfterUserChange, public ::testing::WithParamInterface<Lands> {};

TEST_P(LateCloudSave, MakesNoCloudSaveOnceItsAccountSignedOut) {
  service_->hold("GET", kItems);
  const Value syncer = skd_cloud_sync_attempt(true);
  ASSERT_NE(syncer, Value(noone));
  game_frame();  // sends the download
  make_change(Change::sign_out);
  const Value download = instance_find(o_tandry_item_downloader_object(), 0);
  ASSERT_NE(download, Value(noone));
  land(real(instance_get<o_tandry_item_downloader>(download)->http_id), Change::sign_out,
       GetParam());
  ASSERT_TRUE(frames_until([] { return !instance_exists(o_skd_cloud_syncer_object()); }));
  ASSERT_TRUE(finish_transition());
  EXPECT_TRUE(service_->items().empty());
  for (const auto& seen : service_->seen()) {
    EXPECT_FALSE(seen.method != "GET" && seen.path.rfind(kItems, 0) == 0)
        << seen.method << " " << seen.path;
  }
  EXPECT_EQ(stored_users(), std::vector<std::string>{kOther});
}

// Its answer, landing while the next account's sync waits for its own download, drives nothing.
TEST_F(AnswerAfterUserChange, ACloudSaveOfASignedOutAccountDrivesNoSyncOfTheNext) {
  service_->hold("GET", kItems);
  ASSERT_NE(skd_cloud_sync_attempt(true), Value(noone));
  game_frame();  // sends the download
  const Value request = instance_find(o_tandry_item_downloader_object(), 0);
  ASSERT_NE(request, Value(noone));
  const Value late_callback = instance_get<o_tandry_item_downloader>(request)->callback;
  tandry_logout(kFixtureUser, false);
  ASSERT_TRUE(frames_until([] { return !instance_exists(o_skd_cloud_syncer_object()); }));
  tandry_set_current_user(kOther);
  tandry_set_target_user(kOther);
  const Value next = instance_create_depth(0, 0, 0, o_skd_cloud_syncer_object());
  auto* s = instance_get<o_skd_cloud_syncer>(next);
  ASSERT_NE(s, nullptr);
  s->state = Value::int64(CloudSyncState::awaiting_download);
  late_callback(14);  // "no such item": would have the next account make one
  EXPECT_EQ(s->state, Value(CloudSyncState::awaiting_download));
  instance_destroy(next);
}

// The deletion of the cloud save that starts over the account's progress is confirmed after the
// player went on to the guest: the guest's progress, loaded by then, stays as it is.
class LateProgressReset : public AnswerAfterUserChange,
                          public ::testing::WithParamInterface<Change> {};

TEST_P(LateProgressReset, LeavesTheProfileLoadedByThenAlone) {
  // The guest's profile holds 42 minutes, the account's 30 and its cloud save.
  tandry_set_current_user("");
  MINUTES_PLAYED = 42;
  save_global_progress();
  tandry_set_current_user(kFixtureUser);
  MINUTES_PLAYED = 30;
  save_global_progress();
  async_manager_force_save_all();
  service_->put_item({"cloud1", kFixtureUser, "e0", "{}", R"({"minutes_played":30})"});
  const std::string item = std::string(kItems) + "/*" + kFixtureUser;
  service_->hold("DELETE", item);
  reset_all_save_progress();
  ASSERT_TRUE(frames_until([this] { return service_->holding() > 0; }));
  make_change(GetParam());
  ASSERT_TRUE(finish_transition());
  ASSERT_EQ(string(TANDRY_CURRENT_USER), "");
  ASSERT_EQ(real(MINUTES_PLAYED), 42);
  const Value room_then = room();
  service_->release();
  ASSERT_TRUE(frames_until([] { return !instance_exists(o_tandry_item_deleter_object()); }));
  game_frames(3);
  EXPECT_EQ(real(MINUTES_PLAYED), 42);
  EXPECT_FALSE(static_cast<bool>(FRESHLY_DELETED_SAVE));
  EXPECT_EQ(room(), room_then);
  load_global_progress();
  EXPECT_EQ(real(MINUTES_PLAYED), 42) << "the guest's saved profile";
}

INSTANTIATE_TEST_SUITE_P(AnswerAfterUserChange, LateProgressReset,
                         ::testing::Values(Change::sign_out, Change::guest),
                         [](const ::testing::TestParamInfo<Change>& info) {
                           return std::string(info.param == Change::sign_out ? "SignedOut"
                                                                             : "GuestChosen");
                         });

INSTANTIATE_TEST_SUITE_P(AnswerAfterUserChange, LateCloudSave,
                         ::testing::Values(Lands::before_the_switch, Lands::after_the_switch),
                         [](const ::testing::TestParamInfo<Lands>& info) {
                           return std::string(info.param == Lands::before_the_switch
                                                  ? "LandsBeforeTheGuestIsCurrent"
                                                  : "LandsOnceTheGuestIsCurrent");
                         });

}  // namespace
}  // namespace skirmada

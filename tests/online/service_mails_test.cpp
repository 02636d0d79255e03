// The service e-mails, the feedback page and link, and the client cache reset, from the real
// start-up against the stand-in service.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/io/os.h"
#include "src/online/http_send.h"
#include "src/online/o_http_controller.h"
#include "src/online/tandry_aliases.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_config.h"
#include "src/online/tandry_cribnote.h"
#include "src/online/tandry_emails.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/platform/platform_checks.h"
#include "src/startup/version.h"
#include "tests/online/online_fixture.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::kFixtureToken;
using skirmada::testing::kFixtureUser;
using skirmada::testing::OnlineStartup;

namespace {

class ServiceMails : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    url_open_set_launcher([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.empty() ? "" : argv.back());
      return true;
    });
  }
  void TearDown() override {
    // The launcher holds this, so it must go before the fixture does; otherwise a later opened
    // link would call into a destroyed object.
    url_open_set_launcher({});
    platform_set_os_type(undefined);
    OnlineStartup::TearDown();
  }
  // The requests of the path seen by the stand-in, waiting for the first one up to 60 s.
  std::vector<engine::testing::Seen> posts_to(const std::string& path, size_t at_least = 1) {
    std::vector<engine::testing::Seen> found;
    // The list is rebuilt on each pass because seen() returns the whole history. A wait that times
    // out still returns what was found, so callers must check the size themselves.
    frames_until([&] {
      found.clear();
      for (const auto& s : service_->seen()) {
        if (s.path == path) found.push_back(s);
      }
      return found.size() >= at_least;
    });
    return found;
  }
  // Records the same fixture user again with the type "staff" and makes it current, so tests can
  // go from an ordinary user to staff without changing the user id.
  static void sign_in_staff() {
    tandry_user_record_credentials(kFixtureUser, kFixtureToken, "staff", "Fixture", "");
    tandry_set_current_user(kFixtureUser);
  }
  std::vector<std::string> opened_;
};

std::string base64_decode(const std::string& text) {
  const std::vector<uint8_t> bytes = base64_decode_bytes(text);
  return std::string(bytes.begin(), bytes.end());
}

// Turns each "%XX" back into its byte: for "%0A" the hex digits give 10, a line feed, and i skips
// the two digits. A "+" is kept as it is, and std::stoi throws on digits that are not hex.
std::string percent_decode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() + 0) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The names are sorted so that a comparison does not depend on the order in which the record lists
// them.
std::vector<std::string> keys(const Value& record) {
  std::vector<std::string> out = struct_get_names_list(record);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST_F(ServiceMails, StaffMailsCarryTheirKeysAndAttachmentsAsAnArray) {
  // Not staff, or signed out: nothing is sent.
  EXPECT_TRUE(tandry_send_email_staff_only("a@b.c", "Hi", "Body").is_undefined());
  sign_in_fixture_user();
  tandry_send_email_staff_only("a@b.c", "Hi", "Body");
  sign_in_staff();
  tandry_send_email_staff_only("a@b.c", "Plain", "Body");
  auto sent = posts_to("/api/telegrams/qlorymail");
  // One request after three calls: the signed-out and the non-staff call sent nothing. The subject
  // "Plain" below confirms that the one seen is the staff user's.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].headers["content-type"], "application/json");
  const Value plain = json_parse(sent[0].body);
  // The exact key list also shows that a mail without attachments has no "attachments" key at all.
  EXPECT_EQ(keys(plain), (std::vector<std::string>{"subject", "text", "to"}));
  EXPECT_EQ(plain["subject"], Value("Plain"));

  // The text has a letter outside ASCII, so the check covers the encoding of its bytes and not
  // just of plain letters.
  const Value one(
      struct_new<tandry_create_attachment_for_email_staff_only>("log.txt", "text/plain", "héllo"));
  EXPECT_EQ(one["data"], Value(base64_encode("héllo")));
  tandry_send_email_staff_only("a@b.c", "One", "Body", one);
  const Value two = array_of({one, one});
  tandry_send_email_staff_only("a@b.c", "Two", "Body", two);
  // The history still holds the first mail, hence the wait for 3: sent[0] is "Plain", sent[1] is
  // "One" and sent[2] is "Two".
  sent = posts_to("/api/telegrams/qlorymail", 3);
  ASSERT_EQ(sent.size(), 3u);
  const Value single = json_parse(sent[1].body);
  // A lone attachment struct was passed, yet the body must hold an array of one.
  ASSERT_TRUE(single["attachments"].is_array());
  ASSERT_EQ(array_length(single["attachments"]), 1u);
  EXPECT_EQ(single["attachments"].at(0)["name"], Value("log.txt"));
  EXPECT_EQ(single["attachments"].at(0)["type"], Value("text/plain"));
  EXPECT_EQ(array_length(json_parse(sent[2].body)["attachments"]), 2u);
  // Signed with the staff user's credentials.
  EXPECT_EQ(service_->verdicts().back(), "valid");
}

TEST_F(ServiceMails, TemplateMailsEncodeTheirNameAndWrapSingleIds) {
  sign_in_fixture_user();
  // The space becomes "%20" in the path, and the single user id is sent as a list of one.
  EXPECT_TRUE(tandry_send_email_alert("weekly news", "u9").is_undefined());
  auto sent = posts_to("/api/telegrams/templates/weekly%20news/previews");
  ASSERT_EQ(sent.size(), 1u);
  const Value alert = json_parse(sent[0].body);
  ASSERT_TRUE(alert["userIds"].is_array());
  EXPECT_EQ(alert["userIds"].at(0), Value("u9"));
  // "/" and "?" must be escaped, or the name would split into two path segments and start a query.
  // The letters, "-", "_" and digits of the later name stay as they are.
  tandry_send_email_event("a/b?c", "ev-1");
  sent = posts_to("/api/telegrams/templates/a%2Fb%3Fc/previews");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(json_parse(sent[0].body)["eventId"], Value("ev-1"));
  tandry_send_email_event("Keep-these_9", "ev-2");
  EXPECT_EQ(posts_to("/api/telegrams/templates/Keep-these_9/previews").size(), 1u);
}

TEST_F(ServiceMails, ALinkToSelfIsSentEvenSignedOutWithTheGuestName) {
  EXPECT_TRUE(tandry_email_url_to_self("https://x.y/z", "cribnote_url").is_undefined());
  const auto sent = posts_to("/api/telegrams/templates/request-link/previews");
  ASSERT_EQ(sent.size(), 1u);
  const Value body = json_parse(sent[0].body);
  EXPECT_EQ(body["eventId"], Value("explicit-email-request"));
  // The list has one entry even though nobody is signed in.
  ASSERT_EQ(array_length(body["userIds"]), 1u);
  EXPECT_EQ(body["userIds"].at(0), Value(""));
  EXPECT_EQ(body["data"]["url"], Value("https://x.y/z"));
  EXPECT_EQ(body["data"]["purpose"], Value("cribnote_url"));
  EXPECT_EQ(body["data"]["gameName"], TANDRY_GAME_NAME);
  EXPECT_EQ(body["data"]["alias"], Value("Guest"));
}

TEST_F(ServiceMails, NamesOfSystemsAndServers) {
  struct Os {
    double type;
    const char* name;
  } systems[] = {{0, "Windows"}, {1, "Mac"},     {6, "Linux"},   {3, "iOS"},
                 {4, "Android"}, {21, "Switch"}, {18, "UWP"},    {15, "Xbox"},
                 {23, "Xbox"},   {14, "PS4"},    {2, "Windows"}, {99, "Windows"}};
  for (const auto& o : systems) {
    platform_set_os_type(o.type);
    EXPECT_EQ(tandry_cribnote_get_os_name(), o.name) << o.type;
  }
  // TANDRY_SERVER is a global that the loop overwrites, so its value is kept here and put back at
  // the end. Index 7, outside 0 to 3, reads as "beta", like index 1.
  const Value saved = TANDRY_SERVER;
  const std::pair<double, const char*> servers[] = {
      {0, "dev"}, {1, "beta"}, {2, "www"}, {3, "local"}, {7, "beta"}};
  for (const auto& [index, name] : servers) {
    TANDRY_SERVER = index;
    EXPECT_EQ(tandry_get_server_string(), name) << index;
  }
  TANDRY_SERVER = saved;
}

TEST_F(ServiceMails, TheFeedbackPageCarriesSixTagsThenTheCallers) {
  // Type 6 is Linux, which has a browser and gives the "os:Linux" tag checked below.
  platform_set_os_type(6);
  tandry_cribnote_open_browser(array_of({"mode:a b"}));
  // A release build opens the page in the browser; a debug build mails its link instead.
  const auto mailed_links = [this](size_t at_least) {
    return posts_to("/api/telegrams/templates/request-link/previews", at_least);
  };
  std::string url;
  if (debug_mode()) {
    EXPECT_TRUE(opened_.empty());
    const auto mailed = mailed_links(1);
    ASSERT_EQ(mailed.size(), 1u);
    url = string(json_parse(mailed[0].body)["data"]["url"]);
  } else {
    ASSERT_EQ(opened_.size(), 1u);
    url = opened_[0];
  }
  const std::string prefix =
      tandry_get_base_url() + "/cribnote/" + string(TANDRY_APP_ID) + "?new=true&tags=";
  // The prefix must match before the rest is cut off by its length, so a mismatch stops the test
  // here.
  ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
  const std::string rest = url.substr(prefix.size());
  const std::string tags = rest.substr(0, rest.find('&'));
  EXPECT_EQ(rest.substr(rest.find('&') + 1), "locale=en-US");
  std::vector<std::string> list;
  // Splits the tags at commas. At the last tag the search gives npos, and substr cuts the
  // oversized count to the end of the text, so the last tag is stored before the loop ends.
  for (size_t start = 0;;) {
    const size_t comma = tags.find(',', start);
    list.push_back(tags.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  ASSERT_EQ(list.size(), 7u) << tags;
  EXPECT_EQ(list[0], "version:" + string(qloryVersioningVersion()));
  EXPECT_EQ(list[1], "os:Linux");
  EXPECT_EQ(list[2].rfind("osversion:", 0), 0u);
  EXPECT_EQ(list[3], "runtime:" + string(ql_runtime_version));
  EXPECT_EQ(list[4], "config:steam");
  EXPECT_EQ(list[5], "lang:en-US");
  EXPECT_EQ(list[6], "mode:a%20b");
  // No browser: the link goes to the signed-in user by e-mail instead.
  platform_set_os_type(21);
  tandry_cribnote_open_browser();
  // The count must not grow: a release build still has the one page from the first call, a debug
  // build has none.
  EXPECT_EQ(opened_.size(), debug_mode() ? 0u : 1u);
  // A debug build already mailed the first link, so this one is its second; in a release build it
  // is the first.
  const auto mailed = mailed_links(debug_mode() ? 2 : 1);
  ASSERT_EQ(mailed.size(), debug_mode() ? 2u : 1u);
  const Value data = json_parse(mailed.back().body)["data"];
  EXPECT_EQ(data["purpose"], Value("cribnote_url"));
  EXPECT_NE(string(data["url"]).find("/cribnote/"), std::string::npos);
}

TEST_F(ServiceMails, TheIssueLinkHoldsItsSectionsAndMetadata) {
  platform_set_os_type(6);
  const std::string base = tandry_config().feedback_issue_url + "?body=";
  struct Case {
    int type;
    const char* title;
    const char* label;
    // The bug report has one section more than the other two, the one on expectations checked
    // below.
    size_t sections;
  } cases[] = {{0, "Crash", "crash", 14}, {1, "Slowdown", "slowdown", 14}, {2, "Bug", "bug", 15}};
  for (const auto& c : cases) {
    const std::string url = tandry_cribnote_compose_github_url(
        c.type, struct_create({{"note", "x"}}), array_of({"tag1", "tag2"}));
    ASSERT_EQ(url.rfind(base, 0), 0u);
    const std::string encoded = url.substr(base.size());
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    EXPECT_EQ(encoded.find('#'), std::string::npos);
    EXPECT_EQ(encoded.find('*'), std::string::npos);
    // The encoded form of two line feeds and "# Summary": a heading set off by a blank line.
    EXPECT_NE(encoded.find("%0A%0A%23%20Summary"), std::string::npos);
    EXPECT_EQ(encoded.rfind("%2A%2A" + std::string(c.title) + ":%20", 0), 0u) << encoded;
    // Decode the body: sections are split by blank lines (two inside the scope and steps).
    const std::string body = percent_decode(encoded);
    const std::string title = "**" + std::string(c.title) + ": " + string(TANDRY_GAME_NAME) +
                              " - " + string(game_get_version()) + " - Linux**";
    EXPECT_EQ(body.substr(0, body.find("\n\n")), title);
    size_t blanks = 0;
    // Moving on by two characters keeps the matches apart, so four line feeds in a row would count
    // as two blank lines.
    for (size_t at = body.find("\n\n"); at != std::string::npos; at = body.find("\n\n", at + 2)) {
      ++blanks;
    }
    // The four scope questions add three blank lines of their own.
    EXPECT_EQ(blanks + 1 - 3, c.sections);
    EXPECT_EQ(body.find("expectations") != std::string::npos, c.type == 2);
    // The 10 is the length of "metadata: ". The metadata comes last, so all that follows it is
    // Base64 text.
    const std::string meta = body.substr(body.find("metadata: ") + 10);
    const Value m = json_parse(base64_decode(meta));
    // The label of the report type goes in front of the caller's tags.
    EXPECT_EQ(m["tags"].at(0), Value(c.label));
    EXPECT_EQ(m["tags"].at(1), Value("tag1"));
    EXPECT_EQ(m["payload"]["note"], Value("x"));
    EXPECT_EQ(m["platform"], Value("linux"));
    EXPECT_EQ(m["config"], Value("steam"));
    EXPECT_EQ(m["yyc"], Value(1));
  }
  const std::string empty = tandry_cribnote_compose_github_url(1);
  const std::string decoded = percent_decode(empty.substr(empty.find("metadata:%20") + 12));
  // Base64's "+", "/" and "=" are all escaped.
  EXPECT_EQ(empty.find_first_of("+/=", empty.find("?body=") + 6), std::string::npos);
  EXPECT_FALSE(struct_exists(json_parse(base64_decode(decoded)), "payload"));
  // Two metadata records are two records.
  EXPECT_FALSE(tandry_cribnote_get_metadata() == tandry_cribnote_get_metadata());
  // A tag that is not a text stops the composer: no link.
  EXPECT_EQ(skirmada::testing::error_of([] {
              // The number 5 is the tag that is refused; the text before it does not save the
              // link.
              tandry_cribnote_compose_github_url(2, struct_create(), array_of({"tag1", 5}));
            }),
            "A feedback tag must be a text. ");
}

TEST_F(ServiceMails, TheCacheResetForgetsEverythingButTheSignIn) {
  sign_in_fixture_user();
  tandry_timestamp_record("skd_sync");
  tandry_timestamp_record("remote_config_skirmada", false);
  struct_set(TANDRY_ALIASES, "tandry",
             struct_create({{"u9", struct_create({{"alias", "Niner"}})}}));
  struct_set(TANDRY_SEARCH_CACHE, "q", struct_create());
  tandry_clear_cache();
  EXPECT_TRUE(tandry_is_logged_in());
  EXPECT_EQ(TANDRY_CURRENT_USER, Value(kFixtureUser));
  EXPECT_FALSE(tandry_timestamp_exists("skd_sync"));
  EXPECT_FALSE(tandry_timestamp_exists("remote_config_skirmada"));
  // A forgotten timestamp counts as no cooldown, so the next sync need not wait.
  EXPECT_FALSE(tandry_timestamp_on_cooldown("skd_sync", 2));
  EXPECT_FALSE(struct_exists(TANDRY_ALIASES, "tandry"));
  EXPECT_EQ(array_length(struct_get_names(TANDRY_SEARCH_CACHE)), 0u);
  // The current user's display name is queued again.
  const Value queue = struct_get(TANDRY_ALIASES_TO_GET, "tandry");
  ASSERT_TRUE(queue.is_array());
  // Just the current user is queued; "u9", whose cached alias was dropped, is not asked for again.
  ASSERT_EQ(array_length(queue), 1u);
  EXPECT_EQ(queue.at(0), Value(kFixtureUser));
}

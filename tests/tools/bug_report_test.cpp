// The developer bug report from the real start-up against the stand-in service on loopback:
// the title prompt, the one POST to the webhook with its seven members, the outcome shown as
// an info-stream message for each kind of answer, the cancelled and signed-out paths, and the
// webhook's address kept out of the log.

#include <SDL.h>
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/io/dialog.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/echo.h"
#include "src/online/o_http_controller.h"
#include "src/online/tandry_user_key.h"
#include "src/startup/init_qlory.h"
#include "src/startup/version.h"
#include "src/tools/o_hookpost_bug_report.h"
#include "tests/graphics/exact_screen.h"
#include "tests/online/online_fixture.h"
#include "tests/ui/started_screen.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;
using engine::testing::Seen;

namespace {

// Serves as the whole path of the webhook's address, so posts() can pick the report's requests out
// of the service's traffic and the log test can search for it as plain text.
constexpr const char* kToken = "k3v9q0x7m2a8c5d1e4f6g7h8j9n0p1r2";  // 32 letters and digits

// Every test creates the report object, runs frames until gone() holds, then reads what was left
// behind: toasts through texts(), requests through posts(), prompts in prompts_ and log lines in
// log_. The hook and the sink write into the fixture while frames run.
class BugReport : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    // The accessor hands out a reference that outlives the test, so the old address is kept here
    // and put back in TearDown; otherwise later tests would post to this test's service.
    saved_url_ = bug_report_webhook_url();
    bug_report_webhook_url() = service_->origin() + "/" + kToken;
    set_debug_message_sink([this](const std::string& line) {
      // log_ is touched only under this lock, here and where the log test reads it, so a line
      // arriving from another thread cannot race the reader.
      std::lock_guard<std::mutex> lock(log_mutex_);
      log_.push_back(line);
    });
  }
  void TearDown() override {
    // Hook and sink both capture this fixture, so they are removed before it is destroyed; a later
    // dialog or log line would otherwise call into a dead object.
    dialog_set_answer_hook({});
    set_debug_message_sink({});
    bug_report_webhook_url() = saved_url_;
    OnlineStartup::TearDown();
  }
  // Started as the fixture user, with the prompt answered as given (and its requests recorded).
  void start_signed_in(std::optional<DialogAnswer> answer) {
    // A failed ASSERT leaves only this helper, not the test, which is why callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(start());
    sign_in_fixture_user();
    // Start-up and sign-in may show messages of their own; clearing them lets the tests compare
    // texts() with an exact list.
    toasts_clear();
    answer_with(answer);
  }
  // The answer is captured by value and given to each request until the next call replaces the
  // hook. An empty optional only records the request and leaves the answering to the drawn prompt.
  // prompts_ is not cleared here, so it adds up over a whole test.
  void answer_with(std::optional<DialogAnswer> answer) {
    dialog_set_answer_hook([this, answer](const DialogRequest& r) {
      prompts_.push_back(r);
      return answer;
    });
  }
  static std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const Toast& t : toasts_shown()) out.push_back(t.text);
    return out;
  }
  // The report's instance disappearing is the sign that it has finished. This is also true before
  // one exists, so wait on it only after instance_create.
  static bool gone() { return instance_number(o_hookpost_bug_report_object()) == 0; }
  // Copies of the matching requests in the order seen() lists them, from the whole test so far; a
  // test that sends several compares counts before and after.
  std::vector<Seen> posts() const {
    std::vector<Seen> out;
    for (const Seen& s : service_->seen()) {
      if (s.path == std::string("/") + kToken) out.push_back(s);
    }
    return out;
  }
  std::string saved_url_;
  std::vector<DialogRequest> prompts_;
  std::mutex log_mutex_;
  std::vector<std::string> log_;
};

TEST_F(BugReport, ATitledReportPostsItsSevenMembersAndSaysWhetherItWasSent) {
  struct Case {
    int status;
    const char* shown;
  };
  // The statuses sit on the edges of the accepted range: 299 is the last one shown as sent, 300
  // the first shown as an error.
  for (const Case c : {Case{200, "Bug report sent"}, Case{299, "Bug report sent"},
                       Case{300, "Error: could not send bug report"},
                       Case{404, "Error: could not send bug report"},
                       Case{500, "Error: could not send bug report"}}) {
    SCOPED_TRACE(c.status);
    service_->answer_path(std::string("/") + kToken, {c.status, {}, ""});
    // The game is started once, on the first pass; later passes only clear the toasts and set the
    // hook again, so all five reports run in one session.
    if (c.status == 200) {
      ASSERT_NO_FATAL_FAILURE(start_signed_in(DialogAnswer{true, "Dudes \"float\" — über\nall"}));
    } else {
      toasts_clear();
      answer_with(DialogAnswer{true, "Dudes \"float\" — über\nall"});
    }
    const size_t before = posts().size();
    instance_create(o_hookpost_bug_report_object());
    ASSERT_TRUE(frames_until([] { return gone(); }));
    EXPECT_EQ(texts(), std::vector<std::string>{c.shown});
    ASSERT_EQ(posts().size(), before + 1);
    // posts() returns by value, so the list needs a name: a reference to the last element of the
    // temporary would dangle.
    const std::vector<Seen> sent = posts();
    const Seen& post = sent.back();
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.headers.at("content-type"), "application/json");
    const Value body = json_parse(post.body);
    ASSERT_TRUE(body.is_struct_value());
    // Together with the seven lookups below this rules out an extra member, which the lookups
    // alone would not notice.
    EXPECT_EQ(struct_names_count(body), 7);
    EXPECT_EQ(body["platform"], Value("steam"));  // every desktop system
    EXPECT_EQ(body["tandry_id"], Value(kFixtureUser));
    EXPECT_EQ(body["project"], GAME_NAME);
    EXPECT_FALSE(string(GAME_NAME).empty());
    EXPECT_EQ(body["loomwright_commit_number"], Value(game_get_build_version()));
    EXPECT_EQ(body["runtime"], ql_runtime_version);
    EXPECT_EQ(body["version"], game_get_version());
    // The quotes, the line break and the multi-byte letters must survive being escaped into JSON
    // and parsed back.
    EXPECT_EQ(body["name"], Value("Dudes \"float\" — über\nall"));
  }
  // One prompt for each of the five passes.
  ASSERT_EQ(prompts_.size(), 5u);
  EXPECT_EQ(prompts_[0].kind, DialogRequest::Kind::String);
  EXPECT_EQ(prompts_[0].message, "Bug report title");
  EXPECT_EQ(prompts_[0].fallback, "");
}

TEST_F(BugReport, AnEmptyOrDismissedTitleSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(start_signed_in(DialogAnswer{true, ""}));
  instance_create(o_hookpost_bug_report_object());
  ASSERT_TRUE(frames_until([] { return gone(); }));
  EXPECT_EQ(texts(), std::vector<std::string>{"Bug report cancelled"});
  toasts_clear();
  // The text is not empty here, so it is the false status alone that cancels the report.
  answer_with(DialogAnswer{false, "typed, then dismissed"});
  instance_create(o_hookpost_bug_report_object());
  ASSERT_TRUE(frames_until([] { return gone(); }));
  EXPECT_EQ(texts(), std::vector<std::string>{"Bug report cancelled"});
  EXPECT_TRUE(posts().empty());
}

TEST_F(BugReport, AnotherDialogsAnswerIsLeftAlone) {
  ASSERT_NO_FATAL_FAILURE(start_signed_in(DialogAnswer{true, "mine"}));
  service_->answer_path(std::string("/") + kToken, {200, {}, ""});
  // Another dialog's answer, delivered first, at the same frame as the report's own.
  async_post(all, AsyncKind::Dialog,
             struct_create({{"id", 9999}, {"status", true}, {"result", "the other dialog's"}}));
  const Value report = instance_create(o_hookpost_bug_report_object());
  // Guards the test itself: if the report's own request had the id 9999, the foreign answer would
  // rightly be taken and the checks below would prove nothing.
  EXPECT_NE(instance_get<o_hookpost_bug_report>(report)->request_id, Value(9999));
  ASSERT_TRUE(frames_until([] { return gone(); }));
  ASSERT_EQ(posts().size(), 1u);
  EXPECT_EQ(json_parse(posts()[0].body)["name"], Value("mine"));
  EXPECT_EQ(texts(), std::vector<std::string>{"Bug report sent"});
}

TEST_F(BugReport, SignedOutOnlyTheSignInMessageShows) {
  ASSERT_TRUE(start());
  answer_with(DialogAnswer{true, "never asked"});
  toasts_clear();
  TANDRY_CURRENT_USER = "";
  const Value report = instance_create(o_hookpost_bug_report_object());
  // Already gone when instance_create returns, so the refusal happens during creation and not on a
  // later frame.
  EXPECT_FALSE(instance_exists(report));
  // Gives a prompt or a request that came late the chance to show up before the checks that there
  // is none.
  game_frames(2);
  EXPECT_TRUE(prompts_.empty());
  const std::vector<Toast> shown = toasts_shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Please log in to Tandry first!");
  EXPECT_TRUE(posts().empty());
}

TEST_F(BugReport, TheWebhooksAddressStaysOutOfTheLog) {
  const bool echo_was = ECHO_ENABLED;
  echo_enable();
  ASSERT_NO_FATAL_FAILURE(start_signed_in(DialogAnswer{true, "Logged?"}));
  service_->answer_path(std::string("/") + kToken, {500, {}, "oops"});
  instance_create(o_hookpost_bug_report_object());
  ASSERT_TRUE(frames_until([] { return gone(); }));
  ECHO_ENABLED = echo_was;
  ASSERT_EQ(posts().size(), 1u);
  std::lock_guard<std::mutex> lock(log_mutex_);
  // Finding the masked form shows that the request did reach the log; without it, a log that said
  // nothing would pass the search for the token.
  bool logged_the_post = false;
  for (const std::string& line : log_) {
    EXPECT_EQ(line.find(kToken), std::string::npos) << line;
    if (line.find("(hidden)") != std::string::npos) logged_the_post = true;
  }
  EXPECT_TRUE(logged_the_post);
  // For the webhook everything after the origin is hidden, further path and query included; for
  // another address, as below, the path stays and only the query is dropped.
  EXPECT_EQ(http_url_for_log(service_->origin() + "/" + kToken + "/more?x=1"),
            service_->origin() + "/(hidden)");
  EXPECT_EQ(http_url_for_log("https://a.b/c?token=x"), "https://a.b/c");
}

TEST_F(BugReport, WithoutAWebhookSetTheReportFailsUnsent) {
  bug_report_webhook_url() = "";
  ASSERT_NO_FATAL_FAILURE(start_signed_in(DialogAnswer{true, "Nowhere to go"}));
  instance_create(o_hookpost_bug_report_object());
  ASSERT_TRUE(frames_until([] { return gone(); }));
  EXPECT_EQ(texts(), std::vector<std::string>{"Error: could not send bug report"});
  EXPECT_TRUE(posts().empty());
}

TEST_F(BugReport, ThePictureOfASentReport) {
  // On the main menu, past the studio splash, the screen the window's size.
  started_screen_without_splash();
  OffscreenPlatform screen;
  ASSERT_TRUE(screen.open(1280, 720));
  game_set_platform(&screen);
  ASSERT_TRUE(enter_user_transition());
  exact_screen(1280, 720, true);
  ASSERT_TRUE(frames_until([] { return room() != room_user_transition(); }));
  exact_screen(1280, 720);
  game_frames(30);
  sign_in_fixture_user();
  toasts_clear();
  answer_with(DialogAnswer{true, "The ring hides the dude"});
  // 204 carries no body, and the report still counts as sent.
  service_->answer_path(std::string("/") + kToken, {204, {}, ""});
  instance_create(o_hookpost_bug_report_object());
  ASSERT_TRUE(frames_until([] { return gone(); }));
  game_frames(20);
  EXPECT_EQ(texts(), std::vector<std::string>{"Bug report sent"});
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "skirmada_bug_report";
  std::filesystem::create_directories(dir);
  // screen_save writes into the save area, so it points at the temporary folder for this one
  // picture and then back at the fixture's own.
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("bug_report_sent.png"));
  file_set_save_area(save_area().string());
  exact_screen_end();
  // The platform is a local of this test, so the game must let go of its pointer before the scope
  // ends.
  game_set_platform(nullptr);
  render_close();
}

// In a window no hook answers: the engine's drawn prompt asks, and what is typed there (or its
// dismissal) is what the report does.
class BugReportDrawnPrompt : public BugReport {
 protected:
  // Frames drawn offscreen, but a windowed run as far as the dialogs can tell.
  class Window : public OffscreenPlatform {
   public:
    bool headless() const override { return false; }
  };
  void SetUp() override {
    BugReport::SetUp();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // SDL reads the driver's name while starting up, so the variable has to be set first. The
    // dummy driver needs no display, and the video subsystem brings the event queue that push()
    // fills.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override {
    // The game holds a pointer to window_, a member of this fixture, so it is released first. The
    // flush then drops unread keys while the queue still exists, keeping them from a later test.
    game_set_platform(nullptr);
    render_close();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    BugReport::TearDown();
  }
  // SDL copies the event into its queue and returns 1 when it was added; 0 would mean filtered and
  // a negative value an error. The cast is needed because the parameter is not const.
  static void push(const SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&e)), 1); }
  static SDL_Event typed(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    return e;
  }
  static SDL_Event key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = k;
    return e;
  }
  Window window_;
};

TEST_F(BugReportDrawnPrompt, TheTitleTypedInThePromptIsPosted) {
  ASSERT_NO_FATAL_FAILURE(start_signed_in(std::nullopt));
  ASSERT_TRUE(window_.open(1280, 720));
  game_set_platform(&window_);
  game_frames(2);
  service_->answer_path(std::string("/") + kToken, {200, {}, ""});
  // Typed, a mistake taken back over its three bytes, Enter.
  for (const SDL_Event& e :
       {typed("Relic €"), key(SDLK_BACKSPACE), typed("shop"), key(SDLK_RETURN)}) {
    // All input is queued before the report exists and waits for its prompt. "Relic €" loses the
    // whole sign to one backspace, leaving "Relic ", and "shop" makes it "Relic shop".
    ASSERT_NO_FATAL_FAILURE(push(e));
  }
  instance_create(o_hookpost_bug_report_object());
  ASSERT_TRUE(frames_until([] { return gone(); }));
  ASSERT_EQ(prompts_.size(), 1u);
  EXPECT_EQ(prompts_[0].message, "Bug report title");
  ASSERT_EQ(posts().size(), 1u);
  EXPECT_EQ(json_parse(posts()[0].body)["name"], Value("Relic shop"));
  EXPECT_EQ(texts(), std::vector<std::string>{"Bug report sent"});
  // Escape: nothing sent.
  toasts_clear();
  for (const SDL_Event& e : {typed("never sent"), key(SDLK_ESCAPE)}) {
    ASSERT_NO_FATAL_FAILURE(push(e));
  }
  instance_create(o_hookpost_bug_report_object());
  ASSERT_TRUE(frames_until([] { return gone(); }));
  EXPECT_EQ(texts(), std::vector<std::string>{"Bug report cancelled"});
  // Still the one request from the first half; Escape added none.
  EXPECT_EQ(posts().size(), 1u);
}

TEST(BugReportStatus, OnlyTwoHundredsCountAsSent) {
  struct Case {
    Value code;
    bool sent;
  };
  // Besides the edges of the range, the text "200" and an undefined value must be refused, so the
  // type counts as well as the number.
  for (const Case& c : {Case{200, true}, Case{201, true}, Case{299, true}, Case{300, false},
                        Case{404, false}, Case{500, false}, Case{0, false}, Case{-1, false},
                        Case{Value("200"), false}, Case{Value(), false}}) {
    SCOPED_TRACE(string(c.code));
    EXPECT_EQ(bug_report_status_is_sent(c.code), c.sent);
  }
}

}  // namespace

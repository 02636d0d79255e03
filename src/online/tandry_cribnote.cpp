/*
 * Gathers facts about the game, device and user, and puts them into URLs for reporting a problem.
 * One path opens the service's own report page with the facts as tags; the other composes a
 * Markdown issue text with the facts embedded as encoded JSON and returns its URL without opening
 * it. Both take the system's name from the same helper, and the second path builds on the metadata
 * record, which is created anew for each call.
 */
#include "src/online/tandry_cribnote.h"

#include <algorithm>
#include <cctype>

#include "engine/core/array.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_fields.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/core/text/string_utils.h"
#include "src/core/time/date_to_unix.h"
#include "src/online/http_query_string.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_config.h"
#include "src/online/tandry_emails.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/platform/os_browser.h"
#include "src/platform/platform_checks.h"
#include "src/startup/init_qlory.h"
#include "src/startup/os_info.h"
#include "src/startup/version.h"
#include "src/startup/wrappers.h"
#include "src/text/languages.h"
#include "src/text/loctext.h"

namespace skirmada {

using namespace engine;

namespace {

// The parameter is unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string current_region_code() {
  // Prefers the region code from the entry of the language now in use, and falls back to the
  // general lookup if the table or the entry is not there.
  const Value info = LOCTEXT->language_info;
  const Value entry = info.is_array() ? array_get(info, real(LOCTEXT->current_language)) : Value();
  return is_struct(entry) ? string(entry["region_code"]) : language_get_region_code();
}

// App ids of the maker's other titles, which ask whether the live version has the issue too.
// None is this game's.
bool asks_about_live_version(const Value&) { return false; }

}  // namespace

// Types 15 and 23 share one name, and a type not listed counts as Windows. The spelling matters:
// it goes unchanged into the "os:" tag and the issue title, while the metadata uses it in lower
// case.
std::string tandry_cribnote_get_os_name() {
  switch (static_cast<int>(platform_os_type())) {
    case 1:
      return "Mac";
    case 6:
      return "Linux";
    case 3:
      return "iOS";
    case 4:
      return "Android";
    case 21:
      return "Switch";
    case 18:
      return "UWP";
    case 15:
    case 23:
      return "Xbox";
    case 14:
      return "PS4";
    default:
      return "Windows";
  }
}

// Server 1 has no line of its own: it falls through to "beta", as does any value other than 0, 2
// and 3.
std::string tandry_get_server_string() {
  const Value server = TANDRY_SERVER;
  if (server == Value(0)) return "dev";
  if (server == Value(2)) return "www";
  if (server == Value(3)) return "local";
  return "beta";
}

// Returns a new struct with each call, so the caller may add fields to it, as the issue composer
// does with tags and payload. The time is that of the call, and the user and server are those
// current at that moment.
Value tandry_cribnote_get_metadata() {
  const std::string platform = lower(tandry_cribnote_get_os_name());
  return struct_create(
      {{"project", TANDRY_APP_ID},
       {"version", game_get_version()},
       {"runtime", ql_runtime_version},
       {"yyc", 1},
       {"config", "steam"},
       {"platform", platform},
       {"language", language_get_region_code()},
       {"qloryPack", qlorypack_get_version()},
       {"buildVersion", game_get_build_version()},
       {"time", date_to_unix()},
       {"os", struct_create({{"type", platform},
                             {"deviceInfo", os_get_info_as_struct()},
                             {"version", os_version_to_text()},
                             {"language", os_get_language()},
                             {"region", os_get_region()}})},
       {"tandry",
        struct_create({{"userId", TANDRY_CURRENT_USER},
                       {"permissions", tandry_user_get_info(TANDRY_CURRENT_USER, "usertype")},
                       {"server", tandry_get_server_string()}})}});
}

Value tandry_cribnote_open_browser(const Value& extra_tags) {
  // Missing extra tags become an empty array, so the merge below needs no special case.
  const Value extra = extra_tags.is_undefined() ? array_create(0) : extra_tags;
  const Value tags = array_of({Value("version:" + string(qloryVersioningVersion())),
                               Value("os:" + tandry_cribnote_get_os_name()),
                               Value("osversion:" + string(OS_VERSION_STRING)),
                               Value("runtime:" + string(ql_runtime_version)),
                               Value("config:steam"), Value("lang:" + current_region_code())});
  // Merges into tags in place; the result is not assigned, so the list joined below depends on
  // that. The caller's tags come after the built-in ones.
  array_merge(tags, extra);
  // The tags are joined first and encoded as one text, so a "&" or a space within a tag cannot
  // split the query or start another parameter.
  const std::string url = tandry_get_base_url() + "/cribnote/" + string(TANDRY_APP_ID) +
                          "?new=true&tags=" + uri_encode(Value(array_join(tags, ","))) + "&" +
                          tandry_language_get_query_parameter();
  // Without a browser, or in debug mode, the finished URL goes out by email instead, so the report
  // can be opened on another device.
  if (os_has_browser() && !debug_mode()) {
    echo("Opening URL: " + url);
    scr_open_url(Value(url));
  } else {
    tandry_email_url_to_self(Value(url), "cribnote_url");
  }
  return undefined;
}

// Returns the address only; opening it is left to the caller. The tags are not a parameter of the
// URL: they travel inside the encoded metadata.
std::string tandry_cribnote_compose_github_url(const Value& report_type, const Value& payload_in,
                                               const Value& tags_in) {
  const Value payload = payload_in.is_undefined() ? struct_create() : payload_in;
  const Value tags = tags_in.is_undefined() ? array_create(0) : tags_in;
  static const char* const kTypes[] = {"crash", "slowdown", "bug"};
  const int type = static_cast<int>(real(report_type));
  // 0, 1 and 2 select crash, slowdown and bug. The range test keeps the table from being read out
  // of bounds: -1 or 5 gives "bug".
  const std::string type_name = type >= 0 && type <= 2 ? kTypes[type] : "bug";
  // Checks every tag before any is merged, so a tag of another type stops the call here and does
  // not end up in the metadata.
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(tags)); ++i) {
    assert(tags.at(i).is_string(), "A feedback tag must be a text.");
  }
  // A new array that starts with the type: "crash" with the tags ["ui"] gives ["crash", "ui"].
  // Merging into it leaves the caller's array as it was.
  const Value labels = array_of({Value(type_name)});
  array_merge(labels, tags);
  const Value metadata = tandry_cribnote_get_metadata();
  struct_set(metadata, "tags", labels);
  // An empty payload is left out, so its key appears in the metadata only when there is something
  // in it.
  if (!struct_is_empty(payload)) struct_set(metadata, "payload", payload);
  const Value scope = array_of(
      {"**Is this issue present in other versions?**", "**Is this issue present in other games?**",
       "**Is this issue present in other platforms?**",
       "**Is this issue present in other servers (dev/beta)? [If applicable]**"});
  if (asks_about_live_version(TANDRY_APP_ID)) {
    array_push(scope, "**Is this issue present in the live version of the game?**");
  }
  // The double asterisks are Markdown for bold. A crash on Windows gives "Crash: ", the game's
  // name, its version and "Windows", separated by dashes.
  const std::string title = "**" + string_capitalize_first_letters(type_name) + ": " +
                            string(TANDRY_GAME_NAME) + " - " + string(game_get_version()) + " - " +
                            tandry_cribnote_get_os_name() + "**";
  // Each entry becomes one paragraph. Both sample steps start with "1." because Markdown numbers
  // list items by itself. The metadata is in base64, so quotes, asterisks or line breaks in the
  // JSON cannot disturb the formatting.
  const Value sections = array_of(
      {Value(title), "# Summary", "**What happened?**",
       Value(type == 2 ? "**How is this behavior different from your expectations?**" : ""),
       "# Replication", "**How reliably can you replicate this issue?**", "**Replication steps:**",
       "1. First Step\n1. Second Step",
       "**Please experiment to see if there are other ways to replicate the issue. If so, list "
       "them as well.**",
       "**Are there similar scenarios where the issue does *not* occur?**", "# Scope",
       Value(array_join(scope, "\n\n")), "-----------------------", "### Metadata",
       Value("metadata: " + base64_encode(json_stringify(metadata)))});
  // The question about expectations is an empty text unless the type is 2. Removing it before the
  // join avoids an extra gap of blank lines.
  array_delete_element(sections, "", true);
  const std::string body = array_join(sections, "\n\n");
  // The configured address must not contain a query, since "?body=" is appended to it. Encoding
  // the whole body keeps its line breaks, "#" and "&" from being read as parts of the URL.
  return tandry_config().feedback_issue_url + "?body=" + uri_encode(Value(body));
}

}  // namespace skirmada

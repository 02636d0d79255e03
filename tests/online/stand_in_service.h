#pragma once
// A stand-in of the online service on loopback for the client's tests: the version endpoint and
// the item storage of every crate (download by id or name with If-None-Match, creation, update
// with If-Match, metadata update, deletion), items kept in memory. An item may be named by its id
// or by "*" + its name, and a creation under a name already taken in the crate is refused (409).
// Item answers carry a few of the service's own keys that the client drops ("_id", "crateId",
// "bytes", "__v"). It checks the signature of every signed request against the secrets of the users
// it knows, recomputing the chain from what arrived, and records each request with the verdict. It
// also keeps an item's tags, collaborators, note, stats and records, answers searches by name,
// applies stat changes (batches and single stats) and answers "/api/dummy/status/<code>" with that
// code. It answers for as long as it lives, however slowly the test runs. A route may be held: its
// answers wait until the test lets them go, as on a slow connection, while other requests are
// answered.

#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "tests/engine/io/tiny_server.h"

namespace skirmada::testing {

struct StoredItem {
  std::string iid, name, etag, body, map_json;
  std::string crate = "skd-saves";
};

// The signature check of a request: "absent", "valid" or why it is not.
inline std::string signature_verdict(const engine::testing::Seen& s,
                                     const std::map<std::string, std::string>& secrets) {
  auto it = s.headers.find("tandry-signature");
  if (it == s.headers.end()) return "absent";
  const std::string& value = it->second;
  const size_t colon = value.rfind(':');
  if (colon == std::string::npos) return "malformed";
  const std::string payload_json = engine::base64_decode(value.substr(0, colon));
  const engine::Value payload = engine::json_parse(payload_json);
  const std::string login = engine::string(payload["loginId"]);
  auto secret = secrets.find(login);
  if (secret == secrets.end()) return "unknown login";
  const std::string body_hash = s.body.empty() ? "" : engine::md5_string_utf8(s.body);
  const engine::Value checksum = payload["checksum"];
  if ((checksum.is_undefined() ? "" : engine::string(checksum)) != body_hash) return "checksum";
  std::string chain;
  auto step = [&chain](const std::string& part) { chain = engine::md5_string_utf8(chain + part); };
  step(engine::testing::lower(s.method));
  step(secret->second);
  step(payload_json);
  const engine::Value names = payload["headers"];
  for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(names)); ++i) {
    auto h = s.headers.find(engine::testing::lower(engine::string(names.at(i))));
    step(h == s.headers.end() ? "" : h->second);
  }
  step(body_hash);
  return engine::md5_string_utf8(chain) == value.substr(colon + 1) ? "valid" : "chain";
}

class StandInService {
 public:
  explicit StandInService(std::map<std::string, std::string> secrets = {})
      : secrets_(std::move(secrets)),
        server_([this](const engine::testing::Seen& s) { return held(answer(s), s); },
                engine::testing::kUntilStopped) {}
  ~StandInService() { release(); }
  StandInService(const StandInService&) = delete;
  StandInService& operator=(const StandInService&) = delete;

  std::string origin() const { return server_.origin(); }
  std::vector<engine::testing::Seen> seen() const { return server_.seen(); }
  std::vector<std::string> verdicts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return verdicts_;
  }
  void put_item(const StoredItem& item) {
    std::lock_guard<std::mutex> lock(mutex_);
    items_[item.iid] = item;
  }
  // The item gone from the service, as another device's deletion leaves it.
  void remove_item(const std::string& iid) {
    std::lock_guard<std::mutex> lock(mutex_);
    fields_.erase(iid);
    items_.erase(iid);
  }
  std::map<std::string, StoredItem> items() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return items_;
  }
  // The next storage request gets this reply whatever it asks.
  // Every later request of the path (without its query) gets the reply.
  void answer_path(const std::string& path, engine::testing::Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    fixed_[path] = std::move(reply);
  }
  void answer_next_storage_request(engine::testing::Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    next_reply_ = std::move(reply);
  }

  // Requests of this method to this path (the part before "?") get this reply from now on.
  void answer_route(const std::string& method, const std::string& path,
                    engine::testing::Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[method + " " + path] = std::move(reply);
  }

  // Answers to requests of this method to this path (the part before "?") wait until release().
  void hold(const std::string& method, const std::string& path) {
    std::lock_guard<std::mutex> lock(hold_mutex_);
    held_routes_.insert(method + " " + path);
  }
  // How many answers of held routes wait.
  int holding() const {
    std::lock_guard<std::mutex> lock(hold_mutex_);
    return waiting_;
  }
  // Sends the held answers and holds nothing more.
  void release() {
    {
      std::lock_guard<std::mutex> lock(hold_mutex_);
      held_routes_.clear();
    }
    released_.notify_all();
  }

  // Searches of a crate (GET of its items without "download=true") get these replies in turn;
  // the last one stays for every later search.
  void answer_searches(std::vector<engine::testing::Reply> replies) {
    std::lock_guard<std::mutex> lock(mutex_);
    searches_ = std::move(replies);
  }
  // The user id a signature's login stands for (the user of the records it submits).
  void name_login_user(const std::string& login, const std::string& user) {
    std::lock_guard<std::mutex> lock(mutex_);
    login_users_[login] = user;
  }

  // fields: a JSON object of the item's further fields (tags, collaborators, note, stats,
  // records), appended to its record.
  static std::string meta_json(const StoredItem& item, const std::string& fields = "") {
    return "{\"itemId\":\"" + item.iid + "\",\"name\":\"" + item.name + "\",\"etag\":\"" +
           item.etag + "\",\"map\":" + (item.map_json.empty() ? "{}" : item.map_json) +
           ",\"_id\":\"x" + item.iid + "\",\"crateId\":\"" + item.crate +
           "\",\"bytes\":" + std::to_string(item.body.size()) + ",\"__v\":0" +
           further_fields(fields) + "}";
  }

 private:
  static std::string body_of(const engine::testing::Seen& s) {
    auto enc = s.headers.find("content-encoding");
    if (enc == s.headers.end() || enc->second != "deflate") return s.body;
    auto out = engine::zlib_decompress(engine::text_bytes(s.body));
    return out ? std::string(out->begin(), out->end()) : std::string();
  }
  // The item's further fields as members to append to its record ("" without any).
  static std::string further_fields(const std::string& fields) {
    if (fields.size() <= 2) return "";
    return "," + fields.substr(1, fields.size() - 2);
  }
  static engine::Value fields_of(const std::string& fields) {
    const engine::Value f = fields.empty() ? engine::Value() : engine::json_parse(fields);
    return f.is_struct_value() ? f : engine::struct_create();
  }
  std::string item_json(const StoredItem& item) const {
    auto f = fields_.find(item.iid);
    return meta_json(item, f == fields_.end() ? std::string() : f->second);
  }
  // Takes the descriptive fields that the parameters give (the others stay).
  static void keep_fields(std::string& fields, const engine::Value& params) {
    const engine::Value f = fields_of(fields);
    for (const char* key : {"tags", "collaborators", "note"}) {
      if (engine::struct_exists(params, key)) engine::struct_set(f, key, params[key]);
    }
    fields = engine::json_stringify(f);
  }
  std::string user_of(const engine::testing::Seen& s) const {
    auto it = s.headers.find("tandry-signature");
    if (it == s.headers.end()) return "";
    const size_t colon = it->second.rfind(':');
    const engine::Value payload =
        engine::json_parse(engine::base64_decode(it->second.substr(0, colon)));
    auto user = login_users_.find(engine::string(payload["loginId"]));
    return user == login_users_.end() ? std::string() : user->second;
  }
  // Applies "setStats", "changeStats" and "submitRecords" (the user's best record kept).
  static void apply_stats(std::string& fields, const engine::Value& update,
                          const std::string& user) {
    const engine::Value f = fields_of(fields);
    if (!engine::struct_exists(f, "stats")) engine::struct_set(f, "stats", engine::struct_create());
    if (!engine::struct_exists(f, "records")) {
      engine::struct_set(f, "records", engine::struct_create());
    }
    const engine::Value stats = f["stats"], records = f["records"];
    auto each = [&](const char* key, auto&& apply) {
      const engine::Value given = update[key];
      if (!given.is_struct_value()) return;
      const engine::Value names = engine::struct_get_names(given);
      for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(names)); ++i) {
        const std::string name = engine::string(names.at(i));
        apply(name, engine::real(given[name]));
      }
    };
    each("setStats", [&](const std::string& n, double v) { engine::struct_set(stats, n, v); });
    each("changeStats", [&](const std::string& n, double v) {
      const engine::Value old = stats[n];
      engine::struct_set(stats, n, (old.is_numeric() ? engine::real(old) : 0.0) + v);
    });
    each("submitRecords", [&](const std::string& n, double v) {
      engine::Value list = records[n];
      if (!list.is_array()) {
        list = engine::array_create(0);
        engine::struct_set(records, n, list);
      }
      for (int64_t i = 0; i < static_cast<int64_t>(engine::array_length(list)); ++i) {
        if (engine::string(list.at(i)["userId"]) != user) continue;
        if (engine::real(list.at(i)["value"]) < v) engine::struct_set(list.at(i), "value", v);
        return;
      }
      engine::array_push(list, engine::struct_create({{"userId", user}, {"value", v}}));
    });
    fields = engine::json_stringify(f);
  }
  static engine::testing::Reply json_reply(int code, const std::string& body) {
    return {code, {{"Content-Type", "application/json"}}, body};
  }
  static engine::Value params_of(const engine::testing::Seen& s) {
    auto p = s.headers.find("tandry-item-parameters");
    if (p == s.headers.end()) return engine::struct_create();
    return engine::json_parse(engine::base64_decode(p->second));
  }
  static std::string map_of(const engine::Value& params) {
    const engine::Value map = params["map"];
    return map.is_undefined() ? std::string("{}") : engine::json_stringify(map);
  }
  static std::string header(const engine::testing::Seen& s, const char* name) {
    auto h = s.headers.find(name);
    return h == s.headers.end() ? std::string() : h->second;
  }
  // The query value of the key ("" when absent); ids here need no decoding.
  static std::string query_value(const std::string& full_path, const std::string& key) {
    const size_t q = full_path.find('?');
    if (q == std::string::npos) return "";
    const std::string query = "&" + full_path.substr(q + 1);
    const size_t at = query.find("&" + key + "=");
    if (at == std::string::npos) return "";
    const size_t start = at + key.size() + 2;
    return query.substr(start, query.find('&', start) - start);
  }
  // The crate's item of the id, or of the name after a "*" (written "%2A" in a query), as the
  // service resolves them; nullptr when there is none.
  const StoredItem* item_named_by(const std::string& crate, const std::string& key) const {
    std::string name;
    if (key.rfind('*', 0) == 0) name = key.substr(1);
    if (key.rfind("%2A", 0) == 0) name = key.substr(3);
    for (const auto& [iid, item] : items_) {
      if (item.crate != crate) continue;
      if (name.empty() ? iid == key : item.name == name) return &item;
    }
    return nullptr;
  }
  engine::testing::Reply data_reply(int code, const StoredItem& item) const {
    return {code, {{"Content-Type", "application/json"}}, "{\"data\":" + item_json(item) + "}"};
  }

  engine::testing::Reply held(engine::testing::Reply reply, const engine::testing::Seen& s) {
    const std::string route = s.method + " " + s.path.substr(0, s.path.find('?'));
    std::lock_guard<std::mutex> lock(hold_mutex_);
    if (held_routes_.count(route) == 0) return reply;
    ++waiting_;
    reply.put_off = [this, route] {
      std::unique_lock<std::mutex> wait(hold_mutex_);
      released_.wait(wait, [&] { return held_routes_.count(route) == 0; });
      --waiting_;
    };
    return reply;
  }

  engine::testing::Reply answer(const engine::testing::Seen& s) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string verdict = signature_verdict(s, secrets_);
    verdicts_.push_back(verdict);
    const std::string path = s.path.substr(0, s.path.find('?'));
    const std::string crate_prefix = "/api/storage/crates/";
    // A request signed with credentials the service does not know is rejected.
    if (path == "/api/version") {
      if (verdict != "valid" && verdict != "absent") return {401, {}, ""};
      return {200, {{"Content-Type", "application/json"}}, "{}"};
    }
    if (auto fixed = fixed_.find(path); fixed != fixed_.end()) return fixed->second;
    const std::string dummy_status = "/api/dummy/status/";
    if (path.rfind(dummy_status, 0) == 0) {
      return {std::atoi(path.substr(dummy_status.size()).c_str()), {}, ""};
    }
    auto route = routes_.find(s.method + " " + path);
    if (route != routes_.end()) {
      if (verdict != "valid" && verdict != "absent") return {401, {}, ""};
      return route->second;
    }
    if (path.rfind(crate_prefix, 0) != 0) return {404, {}, ""};
    if (next_reply_) {
      engine::testing::Reply reply = *next_reply_;
      next_reply_.reset();
      return reply;
    }
    const size_t slash = path.find('/', crate_prefix.size());
    if (slash == std::string::npos) return {404, {}, ""};
    const std::string crate = path.substr(crate_prefix.size(), slash - crate_prefix.size());
    const std::string rest = path.substr(slash);
    if (s.method == "GET" && rest == "/items" && !searches_.empty() &&
        query_value(s.path, "download") != "true") {
      engine::testing::Reply reply = searches_.front();
      if (searches_.size() > 1) searches_.erase(searches_.begin());
      return reply;
    }
    // A search by name: the crate's items of that name.
    if (s.method == "GET" && rest == "/items" && query_value(s.path, "download") != "true" &&
        !query_value(s.path, "names").empty()) {
      std::string data;
      for (const auto& [iid, item] : items_) {
        if (item.crate != crate || item.name != query_value(s.path, "names")) continue;
        data += (data.empty() ? "" : ",") + item_json(item);
      }
      return json_reply(200, "{\"data\":[" + data + "]}");
    }
    if (s.method == "GET" && rest == "/items") {
      const std::string by_id = query_value(s.path, "itemIds");
      std::string by_name = query_value(s.path, "name");
      if (by_name.empty()) by_name = query_value(s.path, "names");
      const StoredItem* found = by_id.empty() ? nullptr : item_named_by(crate, by_id);
      for (const auto& [iid, item] : items_) {
        if (item.crate == crate && !by_name.empty() && item.name == by_name) found = &item;
      }
      if (!found) return {404, {}, ""};
      const std::string params = engine::base64_encode(item_json(*found));
      if (header(s, "if-none-match") == found->etag) {
        return {304, {{"tandry-item-parameters", params}}, ""};
      }
      return {200,
              {{"Content-Type", "application/octet-stream"}, {"tandry-item-parameters", params}},
              found->body};
    }
    if (s.method == "POST" && rest == "/items") {
      const engine::Value params = params_of(s);
      const engine::Value name = params["name"];
      // A name is unique within its crate.
      if (!name.is_undefined() && item_named_by(crate, "*" + engine::string(name))) {
        return json_reply(409, "{\"message\":\"Item name is not unique.\"}");
      }
      StoredItem item{"item" + std::to_string(++counter_),
                      name.is_undefined() ? std::string() : engine::string(name),
                      "e" + std::to_string(counter_),
                      body_of(s),
                      map_of(params),
                      crate};
      std::string& fields = fields_[item.iid];
      fields.clear();
      keep_fields(fields, params);
      const engine::Value stats = params["setStats"], records = params["setRecords"];
      if (stats.is_struct_value() || records.is_struct_value()) {
        apply_stats(fields,
                    engine::struct_create({{"setStats", stats}, {"submitRecords", records}}),
                    user_of(s));
      }
      items_[item.iid] = item;
      return data_reply(201, item);
    }
    if (s.method == "PATCH" && rest == "/items/@batch/stats") {
      const engine::Value updates = engine::json_parse(body_of(s))["updates"];
      std::string data;
      for (int64_t i = 0;
           updates.is_array() && i < static_cast<int64_t>(engine::array_length(updates)); ++i) {
        auto it = items_.find(engine::string(updates.at(i)["itemId"]));
        if (it == items_.end() || it->second.crate != crate) continue;
        apply_stats(fields_[it->first], updates.at(i), user_of(s));
        data += (data.empty() ? "" : ",") + item_json(it->second);
      }
      return json_reply(200, "{\"data\":[" + data + "]}");
    }
    const std::string item_prefix = "/items/";
    if (rest.rfind(item_prefix, 0) != 0) return {405, {}, ""};
    // One stat of one item: {"setStat"} or {"changeStat"}; the answer is the new value.
    if (const size_t stats_at = rest.find("/stats/");
        s.method == "PATCH" && stats_at != std::string::npos) {
      auto it = items_.find(rest.substr(item_prefix.size(), stats_at - item_prefix.size()));
      if (it == items_.end() || it->second.crate != crate) return {404, {}, ""};
      const std::string name = rest.substr(stats_at + 7);
      const engine::Value asked = engine::json_parse(body_of(s));
      const engine::Value one = engine::struct_create();
      const bool set = engine::struct_exists(asked, "setStat");
      engine::struct_set(one, name, asked[set ? "setStat" : "changeStat"]);
      apply_stats(fields_[it->first],
                  engine::struct_create({{set ? "setStats" : "changeStats", one}}), user_of(s));
      return json_reply(
          200, "{\"data\":" + engine::json_stringify(fields_of(fields_[it->first])["stats"][name]) +
                   "}");
    }
    std::string iid = rest.substr(item_prefix.size());
    const bool metadata = iid.size() > 9 && iid.substr(iid.size() - 9) == "/metadata";
    if (metadata) iid.erase(iid.size() - 9);
    if (const StoredItem* named = item_named_by(crate, iid)) iid = named->iid;
    auto it = items_.find(iid);
    if (it == items_.end() || it->second.crate != crate) return {404, {}, ""};
    if (s.method == "DELETE") {
      fields_.erase(it->first);
      items_.erase(it);
      return {204, {}, ""};
    }
    if (s.method == "PUT" && metadata) {
      const engine::Value params = engine::json_parse(s.body);
      it->second.map_json = map_of(params);
      keep_fields(fields_[it->first], params);
      return data_reply(200, it->second);
    }
    if (s.method == "PUT") {
      const std::string match = header(s, "if-match");
      if (match != "*" && match != it->second.etag) return {412, {}, ""};
      it->second.body = body_of(s);
      it->second.map_json = map_of(params_of(s));
      it->second.etag = "e" + std::to_string(++counter_);
      return data_reply(200, it->second);
    }
    return {405, {}, ""};
  }

  std::map<std::string, std::string> secrets_;
  mutable std::mutex mutex_;
  std::vector<std::string> verdicts_;
  std::map<std::string, StoredItem> items_;
  std::optional<engine::testing::Reply> next_reply_;
  std::map<std::string, engine::testing::Reply> fixed_;
  std::map<std::string, engine::testing::Reply> routes_;
  std::vector<engine::testing::Reply> searches_;
  std::map<std::string, std::string> login_users_;
  std::map<std::string, std::string> fields_;  // item id -> its further fields
  int counter_ = 0;
  mutable std::mutex hold_mutex_;
  std::condition_variable released_;
  std::set<std::string> held_routes_;
  int waiting_ = 0;
  engine::testing::TinyServer server_;
};

}  // namespace skirmada::testing

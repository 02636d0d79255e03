#pragma once
// A stand-in of the online service on loopback for the client's tests: the version endpoint and
// the item storage (download by id or name, creation, update), items kept in memory. It checks
// the signature of every signed request against the secrets of the users it knows, recomputing
// the chain from what arrived, and records each request with the verdict.

#include <map>
#include <mutex>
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
        server_([this](const engine::testing::Seen& s) { return answer(s); }) {}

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
  std::map<std::string, StoredItem> items() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return items_;
  }

 private:
  static std::string meta_json(const StoredItem& item) {
    return "{\"iid\":\"" + item.iid + "\",\"name\":\"" + item.name + "\",\"etag\":\"" + item.etag +
           "\",\"map\":" + (item.map_json.empty() ? "{}" : item.map_json) + "}";
  }
  static std::string body_of(const engine::testing::Seen& s) {
    auto enc = s.headers.find("content-encoding");
    if (enc == s.headers.end() || enc->second != "deflate") return s.body;
    auto out = engine::zlib_decompress(engine::text_bytes(s.body));
    return out ? std::string(out->begin(), out->end()) : std::string();
  }
  static std::string map_of(const engine::testing::Seen& s) {
    auto p = s.headers.find("tandry-item-parameters");
    if (p == s.headers.end()) return "{}";
    const engine::Value params = engine::json_parse(p->second);
    return engine::json_stringify(params["map"]);
  }

  engine::testing::Reply answer(const engine::testing::Seen& s) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string verdict = signature_verdict(s, secrets_);
    verdicts_.push_back(verdict);
    const std::string path = s.path.substr(0, s.path.find('?'));
    const std::string crate_prefix = "/api/storage/crates/skd-saves";
    // A request signed with credentials the service does not know is rejected.
    if (path == "/api/version") {
      if (verdict != "valid" && verdict != "absent") return {401, {}, ""};
      return {200, {{"Content-Type", "application/json"}}, "{}"};
    }
    if (path.rfind(crate_prefix, 0) != 0) return {404, {}, ""};
    const std::string rest = path.substr(crate_prefix.size());
    if (s.method == "GET") {
      const StoredItem* found = nullptr;
      for (const auto& [iid, item] : items_) {
        if (rest == "/items/" + iid || rest == "/named/" + item.name) found = &item;
      }
      if (!found) return {404, {}, ""};
      return {200,
              {{"Content-Type", "application/octet-stream"}, {"tandry-item", meta_json(*found)}},
              found->body};
    }
    if (s.method == "POST" && rest == "/items") {
      const engine::Value params = engine::json_parse(s.headers.at("tandry-item-parameters"));
      StoredItem item{"item" + std::to_string(++counter_), engine::string(params["name"]),
                      "e" + std::to_string(counter_), body_of(s), map_of(s)};
      items_[item.iid] = item;
      return {201, {{"Content-Type", "application/json"}}, meta_json(item)};
    }
    if (s.method == "PUT" && rest.rfind("/items/", 0) == 0) {
      auto it = items_.find(rest.substr(7));
      if (it == items_.end()) return {404, {}, ""};
      it->second.body = body_of(s);
      it->second.map_json = map_of(s);
      it->second.etag = "e" + std::to_string(++counter_);
      return {200, {{"Content-Type", "application/json"}}, meta_json(it->second)};
    }
    return {405, {}, ""};
  }

  std::map<std::string, std::string> secrets_;
  mutable std::mutex mutex_;
  std::vector<std::string> verdicts_;
  std::map<std::string, StoredItem> items_;
  int counter_ = 0;
  engine::testing::TinyServer server_;
};

}  // namespace skirmada::testing

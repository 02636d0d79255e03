/*
 * Folds an ordered list of parts into one MD5 digest. link() mixes a part, the configured chain
 * salt and the part's index into the running text and digests it, and finish() closes the chain
 * with the final salt. A buffer goes through the same chain as a single part, while the plain text
 * digest at the end uses no salt.
 */
#include "src/online/tandry_hash.h"

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/hash.h"
#include "engine/core/strings.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/core/lists/exists.h"
#include "src/online/tandry_config.h"

namespace skirmada {

using namespace engine;

namespace {

// One link: MD5(h + part + chain salt + index).
void link(std::string& h, const Value& part, int64_t index) {
  h += string(part);
  h += tandry_config().chain_salt;
  h += std::to_string(index);
  h = md5_string_utf8(h);
}

std::string finish(std::string h) { return md5_string_utf8(h + tandry_config().final_salt); }

}  // namespace

std::string tandry_make_hash(Args args) {
  std::string h;
  // With no arguments, first is undefined and the last branch makes no links, so the result is the
  // MD5 of the final salt alone.
  const Value first = args.empty() ? Value() : args[0];
  if (first.is_array()) {
    const int64_t n = static_cast<int64_t>(array_length(first));
    for (int64_t k = 0; k < n; ++k) link(h, first.at(k), k);
  } else if (first.is_numeric() && ds_exists_safe(first, ds_type_list)) {
    // The size is read again before every step.
    for (int64_t k = 0; k < static_cast<int64_t>(ds_list_size(first)); ++k) {
      link(h, ds_list_find_value(first, static_cast<double>(k)), k);
    }
  } else {
    for (size_t k = 0; k < args.size(); ++k) link(h, args[k], static_cast<int64_t>(k));
  }
  return finish(std::move(h));
}

std::string tandry_make_buffer_hash(const Value& buffer) {
  if (!buffer.is_numeric() || !buffer_exists(buffer.number())) return "";
  const double b = buffer.number();
  return tandry_make_hash(Value(buffer_base64_encode(b, 0, buffer_get_size(b))));
}

std::string md5_string_unicode_safe(StrArg text) {
  if (string_byte_length(text.view()) < 550000) return md5_string_unicode(text.view());
  const double b = string_to_buffer(text.view());
  std::string digest = buffer_md5(b, 0, buffer_get_size(b));
  // The temporary buffer belongs to this function, so it is deleted before the digest is returned.
  buffer_delete(b);
  return digest;
}

}  // namespace skirmada

#pragma once
// The most bytes an answer of each kind of request may hold. A larger answer is no answer the
// service gives: the request fails with a log line, and no more than the bound is ever held in
// memory, however many requests run at once. Each bound is the largest answer the service can
// send for its kind with a wide margin, named beside the requests that use it.

#include <cstddef>

namespace skirmada {

// Answers that are a status or a small record: the version check, signing out, the e-mail
// count, newsletter subscriptions, item deletion, the remote configuration. They hold a few
// hundred bytes.
inline constexpr size_t kHttpAnswerMaxRecord = size_t{256} << 10;
// An item's metadata record (the answer to a creation or an update): its names, tags and `map`
// parameter, a few kilobytes; the service's own keys come with it.
inline constexpr size_t kHttpAnswerMaxItemRecord = size_t{1} << 20;
// A crate item's body (a download by id or by search terms): what the client itself uploaded,
// the cloud save holding the global save and the run save, a few hundred kilobytes and far
// below this even uncompressed.
inline constexpr size_t kHttpAnswerMaxCrateItem = size_t{32} << 20;
// A request that names none: a page of search results or any other JSON answer of the service.
inline constexpr size_t kHttpAnswerMaxDefault = size_t{4} << 20;

}  // namespace skirmada

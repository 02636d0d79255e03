#pragma once
// HTTP requests, answered by the HTTP event (on_async_http).
//
// http_request(url, method, header_map, body) starts a request and returns its id at once, or -1
// when the address begins neither with "http://" nor with "https://" (letter case aside); no
// event follows a -1. The request runs on the engine's HTTP worker (libcurl); its answer is one
// HTTP event, delivered no earlier than the frame after it arrived, with async_load holding:
//   "id"                the id the call returned;
//   "status"            0 when an answer arrived (whatever its HTTP status), -1 when none did
//                       (no connection, a time-out, a TLS failure, too many redirects);
//   "http_status"       the HTTP status of the answer (0 when there was none);
//   "result"            the body as text; for a request that receives its answer into a buffer,
//                       the number of bytes written into the buffer; "" on failure;
//   "response_headers"  a struct from header name (as the server spelt it) to value; a name
//                       that comes more than once has its values joined with ", ";
//   "url"               the address as given.
// The event goes to the instance whose event made the call, or to every instance when no
// instance's event was running; the answer to an instance that is gone is dropped.
//
// Headers: a ds_map (ds.h) of names to values, or -1 (any value that names no map) for none.
// Names and values become text; a header whose name is empty or holds ':' or a control
// character, or whose value holds a line break, is left out (and said so on the debug output).
// "Content-Length" is always the engine's own: the map's is left out. An empty value is sent as
// an empty header.
//
// Body: a string (an empty one sends none), or a buffer id:
// - a buffer whose position is above 0 sends its bytes before the position (what was written);
// - a buffer at position 0 holding any non-zero byte sends all its bytes (a buffer made by
//   buffer_compress, buffer_base64_decode or buffer_load);
// - a buffer at position 0 holding only zero bytes (a new buffer) sends no body and receives
//   the answer's body instead: on the main thread, before the event, the buffer's bytes become
//   exactly the body and its position 0; "result" is the number of bytes.
// Any other body (undefined, a number that names no buffer) sends none.
//
// Behaviour of the client side:
// - libcurl (libcurl.so.4) is loaded by the first request, not at start-up. When it cannot be
//   loaded, every request fails (status -1) and the debug output says why, once.
// - Certificates are always checked. Redirects (301, 302, 303, 307, 308 with a Location) are
//   followed, at most 5, to http and https addresses only, never from https down to http. The
//   request's headers (the caller's credentials among them) go on only to the same scheme, host
//   and port, or from http to https on the same host; a redirect elsewhere is followed without
//   any of the map's headers, and one elsewhere of a request that carries a body is not
//   followed. A redirect not followed fails the request (status -1) with a line on the debug
//   output. 303, and 301 or 302 of a POST, continue as a GET without a body.
//   No content decoding: a compressed body arrives as the server sent it.
//   Proxies are libcurl's defaults (the usual proxy environment variables).
// - Time-outs: 30 seconds for the whole request and 10 seconds to connect unless
//   http_set_timeouts says otherwise; they apply to requests made after the call.
// - An answer whose body would pass the request's max_body bytes (at most http_max_body), or
//   whose Content-Length announces more, fails the request (status -1) with a line on the debug
//   output; no more of it than the bound is ever held.
// - Progress events (status 1) are not sent.

#include <cstddef>
#include <string_view>

#include "engine/core/value.h"

namespace engine {

inline constexpr size_t http_max_body = size_t{256} << 20;

double http_request(StrArg url, StrArg method, const Value& header_map, const Value& body,
                    size_t max_body = http_max_body);
// A GET without headers; the body arrives as text.
double http_get(StrArg url);
// A POST of the text as the body (content type application/x-www-form-urlencoded, libcurl's
// default for a posted body).
double http_post_string(StrArg url, StrArg body);

// Time-outs of later requests in seconds: the whole request, and the connection alone. A value
// of 0 or less restores its default (30 and 10).
void http_set_timeouts(double total_seconds, double connect_seconds);

// Requests started whose event has not yet been posted.
size_t http_pending();

namespace detail {
inline constexpr std::string_view http_default_library = "libcurl.so.4";
// Stops the worker, then makes the next request load libcurl from the shared library `soname`
// ("" for http_default_library) instead of using the one loaded. For tests.
void http_set_library(std::string_view soname);
// Stops the worker, abandoning the requests in flight (no event follows them). It starts again
// when needed.
void http_shutdown();
// What engine_reset needs: http_shutdown, and the answers not yet reported are forgotten.
void http_reset();
// Moves the answers that arrived to the asynchronous queue, filling the receiving buffers; the
// engine does it once a frame on the main thread.
void http_dispatch();
}  // namespace detail

}  // namespace engine

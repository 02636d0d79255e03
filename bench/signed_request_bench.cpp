// Signing and compressing a 64 KB buffer body for the service (tandry_http_request up to the
// send, which the network stand-in refuses), against a plain C++ doing the same work on the same
// bytes: zlib compression, the MD5 of the compressed bytes, the payload's Base64 and the chain of
// MD5 digests over method, secret, payload, header values and body hash.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/hash.h"
#include "engine/core/struct.h"
#include "engine/io/os.h"
#include "src/core/log/tracelet.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_users.h"

using namespace engine;
using namespace skirmada;

namespace {

// 64 KB of save-like text: JSON-ish records with varying numbers, compressible as a save is.
std::vector<uint8_t> body_bytes() {
  std::mt19937 rng(66);
  std::string text;
  while (text.size() < 65536) {
    text += "{\"id\":\"dude_" + std::to_string(rng() % 40) +
            "\",\"best_round\":" + std::to_string(rng() % 100) + ",\"silver_star\":true},";
  }
  text.resize(65536);
  return std::vector<uint8_t>(text.begin(), text.end());
}

void client_state() {
  tracelet_init();
  engine::detail::os_set_network_stand_in(false);  // everything but the send
  TANDRY_USERS = struct_create({{"u1", struct_create({{"token", "login7-s3cr3t"}})}});
  TANDRY_BASE_URLS = array_of({"http://127.0.0.1:9", "", "", ""});
  TANDRY_SERVER = 0;
  TANDRY_WEB_FUNCTION_ENABLED = true;
  TANDRY_IS_OUT_OF_DATE = false;
  REQUEST_SIGNING_ACTIVE = true;
}

void BM_SignAndCompress64K(benchmark::State& state) {
  client_state();
  const double body = buffer_create_from_bytes(body_bytes());
  for (auto _ : state) {
    Value headers = array_create(0);
    benchmark::DoNotOptimize(tandry_http_request("/api/storage/crates/skd-saves/items/i1", "u1",
                                                 "PUT", "application/octet-stream", body, "",
                                                 headers));
    // Locale, playtime, Content-Encoding and the signature.
    if (array_length(headers) != 8) state.SkipWithError("not compressed and signed");
  }
  buffer_delete(body);
}
BENCHMARK(BM_SignAndCompress64K)->Unit(benchmark::kMicrosecond);

void BM_SignAndCompress64K_Baseline(benchmark::State& state) {
  const std::vector<uint8_t> bytes = body_bytes();
  for (auto _ : state) {
    std::vector<uint8_t> packed = zlib_compress(Bytes(bytes.data(), bytes.size()));
    const std::string body_hash = md5_bytes(Bytes(packed.data(), packed.size()));
    const std::string payload =
        "{\"loginId\":\"login7\",\"requestId\":\"b0c1d2f3g4h5\",\"headers\":"
        "[\"Locale\",\"Tandry-Telemetry-Playtime\",\"Content-Encoding\"],"
        "\"checksum\":\"" +
        body_hash + "\"}";
    std::string chain;
    for (const std::string& part :
         {std::string("put"), std::string("s3cr3t"), payload, std::string("en-US"),
          std::string("0"), std::string("deflate"), body_hash}) {
      chain = md5_bytes(text_bytes(chain + part));
    }
    std::string header =
        base64_encode_bytes(text_bytes(payload)) + ":" + md5_bytes(text_bytes(chain));
    benchmark::DoNotOptimize(header);
    benchmark::DoNotOptimize(packed);
  }
}
BENCHMARK(BM_SignAndCompress64K_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::run_with_ratios(argc, argv, true, "x plain zlib + MD5 chain on the same bytes");
}

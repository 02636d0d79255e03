#include "src/startup/version.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/array.h"
#include "src/core/log/echo.h"

namespace skirmada {

std::string game_version() { return SKIRMADA_VERSION; }

engine::Value game_get_version(const engine::Value& format) {
  if (format.is_string() && format.str() == "number") return 1000005;
  if (format.is_string() && format.str() == "array") return engine::array_of({1, 0, 5, 3});
  return "1.0.5-rc.3";
}

namespace {

std::vector<double> version_numbers(const engine::Value& version) {
  std::vector<double> out;
  const std::string text = version.is_string() ? version.str() : std::string();
  size_t start = 0;
  for (int part = 0;; ++part) {
    const size_t dot = text.find('.', start);
    std::string piece =
        text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (part == 2) piece = piece.substr(0, piece.find("-rc"));
    char* end = nullptr;
    const double n = std::strtod(piece.c_str(), &end);
    out.push_back(end == piece.c_str() ? 0 : n);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return out;
}

}  // namespace

engine::Value game_version_to_array(const engine::Value& version) {
  engine::Value out = engine::array_create(0);
  for (double n : version_numbers(version)) engine::array_push(out, n);
  return out;
}

double game_version_compare_strings(const engine::Value& a, const engine::Value& b) {
  std::vector<double> x = version_numbers(a), y = version_numbers(b);
  if (x.size() != y.size()) {
    static bool logged = false;
    if (!logged) {
      logged = true;
      echo("Versions with different part counts compared, missing parts as 0:", a, b);
    }
    x.resize(std::max(x.size(), y.size()), 0);
    y.resize(x.size(), 0);
  }
  for (size_t i = 0; i < x.size(); ++i) {
    if (x[i] < y[i]) return -1;
    if (x[i] > y[i]) return 1;
  }
  return 0;
}

}  // namespace skirmada

#include "src/startup/version.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/strings.h"
#include "src/core/log/echo.h"

namespace skirmada {

std::string game_version() { return SKIRMADA_VERSION; }

engine::Value game_get_version(const engine::Value& format) {
  if (format.is_string() && format.str() == "number") return 1000005;
  if (format.is_string() && format.str() == "array") return engine::array_of({1, 0, 5, 3});
  return "1.0.5-rc.3";
}

engine::Value game_version_to_array(engine::StrArg version) {
  engine::Value out = engine::array_create(0);
  std::string_view text = version.view();
  std::string_view rc;
  if (const size_t dash = text.find('-'); dash != std::string_view::npos) {
    rc = text.substr(dash + 1);
    text = text.substr(0, dash);
  }
  auto number = [](std::string_view part) {
    const std::string digits(part);
    char* end = nullptr;
    const double v = std::strtod(digits.c_str(), &end);
    return end == digits.c_str() ? 0.0 : v;
  };
  size_t start = 0;
  while (start <= text.size()) {
    const size_t dot = text.find('.', start);
    const std::string_view part =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    engine::array_push(out, number(part));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (!rc.empty()) {
    const size_t dot = rc.rfind('.');
    engine::array_push(out, number(dot == std::string_view::npos ? rc : rc.substr(dot + 1)));
  }
  return out;
}

std::string semver_create_string(const engine::Value& major, const engine::Value& minor,
                                 const engine::Value& patch) {
  return engine::string(major) + "." + engine::string(minor) + "." + engine::string(patch);
}

double game_version_compare_strings(const engine::Value& a, const engine::Value& b) {
  // A value that is no text counts as the default version.
  const auto numbers = [](const engine::Value& v) {
    std::vector<double> out;
    const engine::Value parts = game_version_to_array(v.is_string() ? v.str() : std::string());
    for (double i = 0; i < engine::array_length(parts); ++i) out.push_back(parts.at(i).number());
    return out;
  };
  std::vector<double> x = numbers(a), y = numbers(b);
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

engine::Value qloryVersioningVersion(const engine::Value& format) {
  return game_get_version(format);
}

}  // namespace skirmada

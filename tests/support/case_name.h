#pragma once
// The name gtest gives a case of a table: the letters and digits of the case's own words
// ("a tier slot of another kind" -> "atierslotofanotherkind"), which gtest accepts as a name.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace skirmada::testing {

inline std::string case_name(const char* what) {
  std::string name;
  for (const char* p = what; *p; ++p) {
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  }
  return name;
}

// For INSTANTIATE_TEST_SUITE_P: names each case after its `what`.
struct CaseNamed {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return case_name(info.param.what);
  }
};

}  // namespace skirmada::testing

#pragma once
// One row of a table of two-operand cases: the routine, its operands and the exact
// text it must return.

#include <ostream>
#include <string>
#include <string_view>

namespace zelvo::decimal::test {

using BinaryRoutine = std::string (*)(std::string_view, std::string_view);

struct BinaryCase {
  const char* name;  // unique row name, shown by GoogleTest
  BinaryRoutine routine;
  const char* a;
  const char* b;
  const char* expected;
};

struct Named {
  const char* name;
  BinaryRoutine routine;
};

inline std::ostream& operator<<(std::ostream& os, const BinaryCase& c) {
  return os << '"' << c.a << "\", \"" << c.b << "\" -> \"" << c.expected << '"';
}

struct CaseName {
  template <class Param>
  std::string operator()(const Param& info) const {
    return info.param.name;
  }
};

}  // namespace zelvo::decimal::test

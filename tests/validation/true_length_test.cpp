// The true length against exact values: true_length_cases.txt is written by true_length_model.py
// in rational arithmetic, each length as the sum of two doubles.

#include "validation/true_length.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "validation/task_validation.h"

namespace {

ExtendedReal Larger(ExtendedReal a, ExtendedReal b) {
  return a > b ? a : b;
}

// A few units of 2^-64 of the coordinates' size (seen from the centre) and of the length. When
// both end points lie far outside, the length is the chord, which depends only on the line's
// distance from the centre: that is taken exactly, so only the length's own size counts.
ExtendedReal Allowance(const TaskInput& task, ExtendedReal exact) {
  ExtendedReal size = 0;
  bool bothFarOutside = true;
  for (const Point p : {task.P1, task.P2}) {
    const ExtendedReal x = Magnitude(ExtendedReal(p.x) - task.Centre.x);
    const ExtendedReal y = Magnitude(ExtendedReal(p.y) - task.Centre.y);
    size = Larger(size, Larger(x, y));
    bothFarOutside = bothFarOutside && Larger(x, y) > ExtendedReal(task.Radius) * 1000;
  }
  const ExtendedReal unit = ExtendedFromBits(0x3FFF - 58, 0x8000000000000000);  // 2^-58
  return (bothFarOutside ? exact : size + exact) * unit;
}

TEST(TrueLength, AgreesWithExactValues) {
  std::ifstream cases(std::string(SOURCE_DIR) + "/tests/validation/true_length_cases.txt");
  ASSERT_TRUE(cases.is_open());
  std::string line;
  int count = 0;
  while (std::getline(cases, line)) {
    std::istringstream fields(line);
    TaskInput task;
    double high, low;
    fields >> task.P1.x >> task.P1.y >> task.P2.x >> task.P2.y >> task.Centre.x >> task.Centre.y >>
        task.Radius >> high >> low;
    ASSERT_FALSE(fields.fail()) << line;
    const ExtendedReal exact = ExtendedReal(high) + low;
    const ExtendedReal computed = TrueLength(task);
    EXPECT_TRUE(Magnitude(computed - exact) <= Allowance(task, exact))
        << line << ": computed " << std::hexfloat << StoreDouble(computed);
    ++count;
  }
  EXPECT_GT(count, 90);
}

struct AgreementCase {
  const char* name;
  double checkerLength;
  double trueLength;
  bool agree;
};

const AgreementCase agreementCases[] = {
    {"equal", 1.5, 1.5, true},
    {"just within a thousandth above", 1000.9999, 1000, true},
    {"just beyond a thousandth above", 1001.0001, 1000, false},
    {"just within a thousandth below", 999.0001, 1000, true},
    {"just beyond a thousandth below", 998.9999, 1000, false},
    {"zero against a tiny length", 0, 0.9e-9, true},
    {"zero against a length beyond 1e-9", 0, 1.1e-9, false},
    {"both zero", 0, 0, true},
    {"the double below two against two", 2 - 0x1p-52, 2, true},
};

TEST(LengthsAgree, ATenthOfTheTolerance) {
  for (const AgreementCase& c : agreementCases) {
    EXPECT_EQ(LengthsAgree(c.checkerLength, c.trueLength), c.agree) << c.name;
  }
}

}  // namespace

#include "output/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "output/file_text.h"

namespace {

// Every fixed format the writers use, with the width and precision it means.
struct FixedFormat {
  const char* printf;
  int width;
  int precision;
};
constexpr FixedFormat kFixedFormats[] = {
    {"%6.3f", 6, 3}, {"%9.7f", 9, 7}, {"%5.4f", 5, 4}, {"%4.2f", 4, 2}, {"%4.3f", 4, 3},
};

// Every integer format the writers use, and the same for a long long.
struct IntFormat {
  const char* printfInt;
  const char* printfLong;
  int width;
  bool zeroPad;
};
constexpr IntFormat kIntFormats[] = {
    {"%d", "%lld", 0, false},
    {"%010d", "%010lld", 10, true},
    {"%05d", "%05lld", 5, true},
};

// snprintf's bytes in the "C" locale, whatever the process's locale is.
template <typename T>
std::string Printf(const char* format, T value) {
  PosixNumbers posix;
  char text[512];
  const int length = std::snprintf(text, sizeof text, format, value);
  return length < 0 ? std::string("(snprintf failed)") : std::string(text, static_cast<std::size_t>(length));
}

// Runs one formatter into a heap room of exactly kMaxNumberChars, so that
// AddressSanitizer catches any byte written past the promised room.
template <typename Format>
std::string Formatted(Format format) {
  std::vector<char> room(kMaxNumberChars);
  const char* end = format(room.data());
  return std::string(room.data(), static_cast<std::size_t>(end - room.data()));
}

std::string Fixed(double value, int width, int precision) {
  return Formatted([&](char* out) { return AppendFixed(out, value, width, precision); });
}
std::string General(double value) {
  return Formatted([&](char* out) { return AppendGeneral(out, value); });
}
std::string Int(long long value, int width, bool zeroPad) {
  return Formatted([&](char* out) { return AppendInt(out, value, width, zeroPad); });
}

std::string Describe(double value) { return Printf("%.17g", value); }

// The first few mismatches with printf in full, and how many there were.
class MismatchReport {
 public:
  // `what` names the format and value; it is called only for a mismatch.
  template <typename What>
  void Check(const std::string& ours, const std::string& printf, What what) {
    if (ours == printf) return;
    if (++count_ <= 10) text_ += what() + ": \"" + ours + "\", printf \"" + printf + "\"\n";
  }
  std::string Text() const {
    return count_ == 0 ? "" : text_ + std::to_string(count_) + " mismatches in all\n";
  }

 private:
  std::string text_;
  long count_ = 0;
};

// Compares every fixed format and "%g" with snprintf for each value; empty
// when all agree.
std::string DoubleMismatches(const std::vector<double>& values) {
  MismatchReport report;
  for (double value : values) {
    auto what = [value](const char* format) {
      return [format, value] { return std::string(format) + " of " + Describe(value); };
    };
    for (const FixedFormat& f : kFixedFormats)
      report.Check(Fixed(value, f.width, f.precision), Printf(f.printf, value), what(f.printf));
    report.Check(General(value), Printf("%g", value), what("%g"));
  }
  return report.Text();
}

// Compares every integer format with snprintf, as an int where the value
// is one, else as a long long.
std::string IntMismatches(const std::vector<long long>& values) {
  MismatchReport report;
  for (long long value : values) {
    const bool isInt = value >= INT_MIN && value <= INT_MAX;
    for (const IntFormat& f : kIntFormats)
      report.Check(Int(value, f.width, f.zeroPad),
                   isInt ? Printf(f.printfInt, static_cast<int>(value)) : Printf(f.printfLong, value),
                   [&] { return std::string(f.printfLong) + " of " + std::to_string(value); });
  }
  return report.Text();
}

double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Each value labelled with what it shows for one of the formats.
struct EdgeCase {
  const char* shows;
  double value;
};
const EdgeCase kEdgeCases[] = {
    {"zero pads to the width", 0.0},
    {"negative zero keeps its sign", -0.0},
    {"-0.0004 rounds to a signed zero", -0.0004},
    {"9.9995 lies below the tie: %6.3f gives 9.999", 9.9995},
    {"9.99951 rounds up to the next power of ten", 9.99951},
    {"99.99996 rounds up to 100.0000 under %5.4f", 99.99996},
    {"0.995 rounds up to 1.00 under %4.2f only if above the tie", 0.995},
    {"0.00049999 rounds down", 0.00049999},
    {"0.0005 is a little above the tie in binary", 0.0005},
    {"0.125 is an exact tie: ties go to even (0.12)", 0.125},
    {"0.375 is an exact tie: ties go to even (0.38)", 0.375},
    {"0.0625 is an exact tie for %6.3f", 0.0625},
    {"0.00390625 is an exact tie for %9.7f", 0.00390625},
    {"2^-11 is the least value rounded in 64 bits", 0.00048828125},
    {"the double below 2^-11 is rounded in 128 bits", FromBits(0x3f3fffffffffffffULL)},
    {"3 * 2^-12 lies between the two", 0.000732421875},
    {"1.5 pads below the width", 1.5},
    {"-1.5 pads with its sign", -1.5},
    {"12345.678 is wider than every width", 12345.678},
    {"-200000 is the far end of a 200 m frame", -200000.0},
    {"1/3 has endless digits", 1.0 / 3},
    {"-2/3 has endless digits", -2.0 / 3},
    {"0.0001 is %g's last fixed form", 0.0001},
    {"0.00001 is %g's first exponent form", 0.00001},
    {"123456 is %g's last six-digit integer", 123456.0},
    {"999999.5 rounds to %g's exponent form", 999999.5},
    {"1e6 is %g's exponent form", 1e6},
    {"0.35 has trailing zeros under %g", 0.35},
    {"1e15 is an exact integer", 1e15},
    {"2^53 + 2 is beyond the dense integers", 9007199254740994.0},
    {"1e22 is the last exact power of ten", 1e22},
    {"1e23 is not exact", 1e23},
    {"1e100 has a three-digit exponent", 1e100},
    {"%9.7f's digits of 1844674407370.955 just fit 64 bits", 1844674407370.955},
    {"%9.7f's digits of 1844674407371.0 just do not", 1844674407371.0},
    {"2^52 - 0.5 is the last value with a binary fraction", 4503599627370495.5},
    {"2^52 is the first without", 4503599627370496.0},
    {"1e300 is huge", 1e300},
    {"-1e300 is huge and negative", -1e300},
    {"1e-300 is tiny", 1e-300},
    {"DBL_MAX has 309 digits", DBL_MAX},
    {"-DBL_MAX has 309 digits and a sign", -DBL_MAX},
    {"DBL_MIN is the least normal", DBL_MIN},
    {"the least denormal", std::numeric_limits<double>::denorm_min()},
    {"a denormal", 2.2e-310},
    {"NaN prints nan", std::numeric_limits<double>::quiet_NaN()},
    {"negative NaN prints -nan", -std::numeric_limits<double>::quiet_NaN()},
    {"a NaN with a payload", FromBits(0x7ff8000000abcdefULL)},
    {"a signalling NaN", std::numeric_limits<double>::signaling_NaN()},
    {"infinity prints inf", std::numeric_limits<double>::infinity()},
    {"negative infinity prints -inf", -std::numeric_limits<double>::infinity()},
};

// A fixed seed, so that every run checks the same values. Mixed magnitudes:
// decimal numbers from 1e-12 to 1e13, coordinates of a 200 m frame, values
// next to a decimal tie of each precision, exact binary ties, and raw bit
// patterns, which reach every class of double (huge, denormal, NaN).
std::vector<double> SeededRandomDoubles(std::size_t count) {
  std::mt19937_64 random(20240616);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-12, 12);
  std::uniform_real_distribution<double> coordinate(-200000.0, 200000.0);
  std::uniform_int_distribution<long long> integer(0, 99999999);
  std::uniform_int_distribution<int> precision(0, 8);
  std::uniform_int_distribution<int> kind(0, 4);
  std::vector<double> values;
  values.reserve(count);
  while (values.size() < count) {
    const double sign = (random() & 1) ? -1.0 : 1.0;
    switch (kind(random)) {
      case 0: values.push_back(sign * mantissa(random) * std::pow(10.0, exponent(random))); break;
      case 1: values.push_back(coordinate(random)); break;
      case 2: values.push_back(sign * (integer(random) * 10 + 5) / std::pow(10.0, precision(random) + 1)); break;
      case 3: values.push_back(sign * integer(random) / std::ldexp(1.0, precision(random) + 1)); break;
      default: values.push_back(FromBits(random())); break;
    }
  }
  return values;
}

const std::vector<double>& RandomDoubles() {
  static const std::vector<double> values = SeededRandomDoubles(300000);
  return values;
}

std::vector<long long> IntCases() {
  std::vector<long long> values = {0, 1, -1, 7, -7, 9999, 10000, -9999, -10000, 99999, 100000,
                                   -99999, 123456789, 999999999, 1000000000, -1000000000,
                                   INT_MAX, INT_MIN, INT_MAX + 1LL, INT_MIN - 1LL, LLONG_MAX, LLONG_MIN};
  std::mt19937_64 random(616);
  std::uniform_int_distribution<int> digits(0, 18);
  for (int i = 0; i < 20000; ++i) {
    const long long limit = static_cast<long long>(std::pow(10.0, digits(random)));
    values.push_back(std::uniform_int_distribution<long long>(-limit, limit)(random));
  }
  return values;
}

std::string EdgeMismatches() {
  std::string report;
  for (const EdgeCase& c : kEdgeCases) {
    const std::string mismatches = DoubleMismatches({c.value});
    if (!mismatches.empty()) report += std::string(c.shows) + ":\n" + mismatches;
  }
  return report;
}

// Sets the process's locale for a scope and puts "C" back after it.
class GlobalLocale {
 public:
  explicit GlobalLocale(const char* name) : set_(std::setlocale(LC_ALL, name) != nullptr) {}
  ~GlobalLocale() { std::setlocale(LC_ALL, "C"); }
  GlobalLocale(const GlobalLocale&) = delete;
  GlobalLocale& operator=(const GlobalLocale&) = delete;
  bool set() const { return set_; }

 private:
  bool set_;
};

TEST(NumberFormat, FixedAndGeneralMatchPrintfOnEdgeCases) { EXPECT_EQ(EdgeMismatches(), ""); }

TEST(NumberFormat, FixedAndGeneralMatchPrintfOnSeededRandomDoubles) {
  EXPECT_EQ(DoubleMismatches(RandomDoubles()), "");
}

// "%g" keeps the texts of the last values it wrote; values that come back,
// in slots that others have taken in between, give printf's text again.
TEST(NumberFormat, GeneralIsPrintfsAgainWhenAValueComesBack) {
  std::vector<double> values = {0.1, 0.2, 0.3, 0.5, 0.65, 2.5, 3, 3.5, 6, -0.0, 0.0};
  values.insert(values.end(), RandomDoubles().begin(), RandomDoubles().begin() + 3000);
  std::mt19937_64 random(1218);
  MismatchReport report;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double earlier = values[std::uniform_int_distribution<std::size_t>(0, i)(random)];
    for (const double value : {values[i], earlier, values[i]}) {
      report.Check(General(value), Printf("%g", value), [value] { return "%g of " + Describe(value); });
    }
  }
  EXPECT_EQ(report.Text(), "");
}

// Beyond the writers' formats: every precision the formatter takes, so that
// the limits of its exact path (high precisions, tiny values) are covered.
TEST(NumberFormat, EveryPrecisionMatchesPrintf) {
  std::vector<double> values(RandomDoubles().begin(), RandomDoubles().begin() + 20000);
  for (const EdgeCase& c : kEdgeCases) values.push_back(c.value);
  for (double tiny : {1e-10, 3e-15, 7.1e-15, 1e-19, 5e-20, 5.000001e-20, 1e-25}) values.push_back(tiny);
  MismatchReport report;
  for (int precision = 0; precision <= kMaxFixedPrecision; ++precision) {
    const std::string format = "%." + std::to_string(precision) + "f";
    for (double value : values)
      report.Check(Fixed(value, 0, precision), Printf(format.c_str(), value),
                   [&] { return format + " of " + Describe(value); });
  }
  EXPECT_EQ(report.Text(), "");
}

// The padding below and beyond the run of blanks written at once.
TEST(NumberFormat, EveryWidthMatchesPrintf) {
  std::vector<double> values(RandomDoubles().begin(), RandomDoubles().begin() + 2000);
  for (const EdgeCase& c : kEdgeCases) values.push_back(c.value);
  MismatchReport report;
  for (int precision : {0, 3, 7}) {
    for (int width = 0; width <= 40; ++width) {
      const std::string format = "%" + std::to_string(width) + "." + std::to_string(precision) + "f";
      for (double value : values)
        report.Check(Fixed(value, width, precision), Printf(format.c_str(), value),
                     [&] { return format + " of " + Describe(value); });
    }
  }
  EXPECT_EQ(report.Text(), "");
}

TEST(NumberFormat, IntMatchesPrintfFromMinToMax) { EXPECT_EQ(IntMismatches(IntCases()), ""); }

// printf itself is the reference above; these few are worked out by hand, so
// that a C library that rounds otherwise would show here too.
TEST(NumberFormat, RoundsTheExactBinaryValueTiesToEven) {
  EXPECT_EQ(Fixed(0.125, 4, 2), "0.12");
  EXPECT_EQ(Fixed(0.375, 4, 2), "0.38");
  EXPECT_EQ(Fixed(9.9995, 6, 3), " 9.999");  // 9.99949999999999938893...
  EXPECT_EQ(Fixed(0.0005, 4, 3), "0.001");    // 0.00050000000000000001...
  EXPECT_EQ(Fixed(9.99951, 6, 3), "10.000");
  EXPECT_EQ(Fixed(-0.0, 6, 3), "-0.000");
  EXPECT_EQ(Fixed(-std::numeric_limits<double>::quiet_NaN(), 6, 3), "  -nan");
  EXPECT_EQ(Int(-42, 5, true), "-0042");
  EXPECT_EQ(General(0.35), "0.35");
  EXPECT_EQ(General(1e-5), "1e-05");
}

// The files' rule: a value that rounds to zero at the decimals written has
// no minus sign; every other value is written as printf writes it.
TEST(NumberFormat, AFileNumberThatRoundsToZeroHasNoSign) {
  const struct {
    const char* shows;
    double value;
    int width, precision;
    const char* written;
  } cases[] = {
      {"negative zero", -0.0, 6, 3, " 0.000"},
      {"-0.0004 rounds to zero at three decimals", -0.0004, 6, 3, " 0.000"},
      {"-0.00004999 rounds to zero at four", -0.00004999, 0, 4, "0.0000"},
      {"a DXF coordinate a rounding below zero", -3e-14, 9, 7, "0.0000000"},
      {"-0.0006 rounds away from zero", -0.0006, 6, 3, "-0.001"},
      {"-0.0005 is a little above the tie in binary: -0.001", -0.0005, 0, 3, "-0.001"},
      {"-0.4 at no decimals is zero", -0.4, 0, 0, "0"},
      {"-0.6 at no decimals is -1", -0.6, 0, 0, "-1"},
      {"-1.5 keeps its sign", -1.5, 0, 1, "-1.5"},
      {"a positive value is printf's", 0.00004, 0, 4, "0.0000"},
      {"NaN keeps its sign", -std::numeric_limits<double>::quiet_NaN(), 0, 3, "-nan"},
      {"so does -inf", -std::numeric_limits<double>::infinity(), 0, 3, "-inf"},
  };
  for (const auto& c : cases) {
    char text[kMaxNumberChars];
    EXPECT_EQ(std::string(text, AppendFileFixed(text, c.value, c.width, c.precision)), c.written)
        << c.shows;
  }
}

TEST(NumberFormat, OutOfRangeWidthAndPrecisionAreClamped) {
  struct Case {
    const char* shows;
    std::string ours, printf;
  } cases[] = {
      {"a width beyond the limit is the limit", Fixed(1.5, 1000, 3), Printf("%64.3f", 1.5)},
      {"a negative width is none", Fixed(1.5, -8, 3), Printf("%.3f", 1.5)},
      {"a precision beyond the limit is the limit", Fixed(1.0 / 3, 0, 99), Printf("%.20f", 1.0 / 3)},
      {"a negative precision is none", Fixed(2.75, 0, -1), Printf("%.0f", 2.75)},
      {"an integer width beyond the limit is the limit", Int(-5, 500, true), Printf("%064d", -5)},
      {"the longest number fills the room exactly", Fixed(-DBL_MAX, 0, kMaxFixedPrecision),
       Printf("%.20f", -DBL_MAX)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.ours, c.printf) << c.shows;
  EXPECT_EQ(cases[5].ours.size(), kMaxNumberChars);
}

TEST(NumberFormat, TheWholeComparisonHoldsUnderACommaLocale) {
  GlobalLocale german("de_DE.UTF-8");
  ASSERT_TRUE(german.set()) << "the de_DE.UTF-8 locale is generated by scripts/install-deps";
  char native[32];
  std::snprintf(native, sizeof native, "%g", 0.35);
  ASSERT_STREQ(native, "0,35") << "the locale really is in force";
  EXPECT_EQ(General(0.35), "0.35");
  EXPECT_EQ(EdgeMismatches(), "");
  EXPECT_EQ(DoubleMismatches(RandomDoubles()), "");
  EXPECT_EQ(IntMismatches(IntCases()), "");
}

}  // namespace

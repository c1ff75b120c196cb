// Fuzzes the number grammar of typed answers and data files. Any bytes must
// scan without fault; plain decimal text must give the correctly rounded
// double, checked against the C library's strtod in the C locale.
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "numbers/decimal_number.h"

namespace {

using tambro::DecimalNumberScanner;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isExponentMark(char c) {
  return c == 'e' || c == 'E' || c == 'd' || c == 'D';
}

// Sign, digits with at most one point (at least one digit), and an
// exponent with digits after its marker: the text strtod reads whole once
// a 'D' exponent is written with 'e'.
bool isPlainDecimal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && isExponentMark(text[i])) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

// Scans all of `text`, which must be taken whole.
DecimalNumberScanner::Outcome scanWhole(std::string_view text, double* value) {
  DecimalNumberScanner scanner;
  for (char c : text) FUZZ_CHECK(scanner.offer(c));
  return scanner.finish(value);
}

void checkAgainstStrtod(const std::string& text) {
  double value = 0;
  const DecimalNumberScanner::Outcome outcome = scanWhole(text, &value);
  std::string reference = text;
  for (char& c : reference)
    if (c == 'd' || c == 'D') c = 'e';
  errno = 0;
  char* end = nullptr;
  const double expected = std::strtod(reference.c_str(), &end);
  FUZZ_CHECK(end == reference.c_str() + reference.size());
  if (errno == ERANGE && std::isinf(expected)) {
    FUZZ_CHECK(outcome == DecimalNumberScanner::Outcome::OutOfRange);
    return;
  }
  FUZZ_CHECK(outcome == DecimalNumberScanner::Outcome::Number);
  FUZZ_CHECK(std::bit_cast<std::uint64_t>(value) ==
             std::bit_cast<std::uint64_t>(expected));
}

// A plain decimal made of the input: most bytes are digits, so the fuzzer
// reaches long mantissas, halfway points and both ends of the range.
std::string plainDecimalOf(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return "0";
  std::string text;
  if (data[0] & 1) text += '-';
  const std::size_t mantissaDigits = size - 3;
  const std::size_t pointAt = data[1] % (mantissaDigits + 1);
  for (std::size_t i = 0; i < mantissaDigits; ++i) {
    if (i == pointAt) text += '.';
    text += static_cast<char>('0' + data[3 + i] % 10);
  }
  if (mantissaDigits == 0) text += '0';
  const int exponent = static_cast<std::int8_t>(data[2]) * 3;
  if (data[0] & 2) text += "eEdD"[data[0] >> 6] + std::to_string(exponent);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Any bytes: the scanner takes a prefix and finishes without fault, and a
  // typed answer gives a finite value.
  DecimalNumberScanner scanner;
  std::size_t taken = 0;
  while (taken < bytes.size() && scanner.offer(bytes[taken])) ++taken;
  double value = 0;
  if (scanner.finish(&value) == DecimalNumberScanner::Outcome::Number)
    FUZZ_CHECK(std::isfinite(value));
  const std::optional<double> answer =
      tambro::readDecimalAnswer(std::string(bytes));
  FUZZ_CHECK(!answer || std::isfinite(*answer));

  if (isPlainDecimal(bytes)) checkAgainstStrtod(std::string(bytes));
  checkAgainstStrtod(plainDecimalOf(data, size));
  return 0;
}

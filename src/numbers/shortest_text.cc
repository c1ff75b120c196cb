#include "numbers/shortest_text.h"

#include <charconv>
#include <cstring>

namespace tambro {
namespace {

int digitCount(std::uint64_t value) {
  int count = 1;
  while (value >= 10) {
    value /= 10;
    ++count;
  }
  return count;
}

char* writeZeros(char* out, int count) {
  std::memset(out, '0', static_cast<std::size_t>(count));
  return out + count;
}

}  // namespace

char* writeShortest(char* out, const DecimalDigits& number) {
  if (number.negative) *out++ = '-';
  std::uint64_t digits = number.digits;
  if (digits == 0) {
    *out++ = '0';
    return out;
  }
  int decimals = number.decimals;  // may go below 0: trailing zeros of a whole
  while (digits % 10 == 0) {
    digits /= 10;
    --decimals;
  }
  const int count = digitCount(digits);
  const int exponent = count - 1 - decimals;  // of the scientific form
  // "123000", "12.3" or "0.0123" against "1.23e+05" or "1.23e-02".
  const int fixedLength = decimals <= 0      ? count - decimals
                          : count > decimals ? count + 1
                                             : decimals + 2;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  const int scientificLength =
      count + (count > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);

  char text[20];
  std::to_chars(text, text + sizeof text, digits);
  if (fixedLength <= scientificLength) {
    if (decimals <= 0) {
      std::memcpy(out, text, static_cast<std::size_t>(count));
      return writeZeros(out + count, -decimals);
    }
    if (count > decimals) {
      const int whole = count - decimals;
      std::memcpy(out, text, static_cast<std::size_t>(whole));
      out += whole;
      *out++ = '.';
      std::memcpy(out, text + whole, static_cast<std::size_t>(decimals));
      return out + decimals;
    }
    *out++ = '0';
    *out++ = '.';
    out = writeZeros(out, decimals - count);
    std::memcpy(out, text, static_cast<std::size_t>(count));
    return out + count;
  }
  *out++ = text[0];
  if (count > 1) {
    *out++ = '.';
    std::memcpy(out, text + 1, static_cast<std::size_t>(count - 1));
    out += count - 1;
  }
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  if (magnitude < 10) *out++ = '0';
  return std::to_chars(out, out + 3, magnitude).ptr;
}

}  // namespace tambro

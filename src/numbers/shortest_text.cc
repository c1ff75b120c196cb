#include "numbers/shortest_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#include "numbers/decimal_digits.h"

namespace tambro {
namespace {

// The lowest `count` digits of `*value`, written right to left so that
// they end just before `end`, and taken off `*value`; the start of them.
char* writeLowDigits(char* end, std::uint64_t* value, int count) {
  std::uint64_t rest = *value;  // a local: the bytes written cannot touch it
  for (; count >= 4; count -= 4) {
    // Four digits for one wide division; x * 5243 >> 19 is x / 100 for
    // x below 10,000.
    const auto four = static_cast<std::uint32_t>(rest % 10000);
    rest /= 10000;
    const std::uint32_t high = (four * 5243) >> 19;
    const std::size_t highPair = 2 * std::size_t{high};
    const std::size_t lowPair = 2 * std::size_t{four - 100 * high};
    end -= 4;
    end[0] = kDigitPairs[highPair];
    end[1] = kDigitPairs[highPair + 1];
    end[2] = kDigitPairs[lowPair];
    end[3] = kDigitPairs[lowPair + 1];
  }
  for (; count >= 2; count -= 2) {
    const std::size_t pair = 2 * (rest % 100);
    end -= 2;
    end[0] = kDigitPairs[pair];
    end[1] = kDigitPairs[pair + 1];
    rest /= 100;
  }
  if (count == 1) {
    *--end = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  *value = rest;
  return end;
}

// The texts are a few characters long: two copies that overlap where the
// text is shorter than both do better than a call of memcpy.
char* copyShortText(char* out, const char* text, std::size_t length) {
  if (length >= 8 && length <= 16) {
    std::memcpy(out, text, 8);
    std::memcpy(out + length - 8, text + length - 8, 8);
  } else if (length >= 4 && length < 8) {
    std::memcpy(out, text, 4);
    std::memcpy(out + length - 4, text + length - 4, 4);
  } else if (length > 0 && length < 4) {
    out[0] = text[0];
    out[length / 2] = text[length / 2];
    out[length - 1] = text[length - 1];
  } else {
    std::memcpy(out, text, length);
  }
  return out + length;
}

char* writeZeros(char* out, int count) {
  for (; count > 0; --count) *out++ = '0';
  return out;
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

  if (fixedLength <= scientificLength) {
    if (decimals <= 0) {
      writeLowDigits(out + count, &digits, count);
      return writeZeros(out + count, -decimals);
    }
    if (count > decimals) {
      char* const end = out + count + 1;
      char* const point = writeLowDigits(end, &digits, decimals) - 1;
      *point = '.';
      writeLowDigits(point, &digits, count - decimals);
      return end;
    }
    *out++ = '0';
    *out++ = '.';
    out = writeZeros(out, decimals - count);
    writeLowDigits(out + count, &digits, count);
    return out + count;
  }
  char* const mantissaEnd = out + count + (count > 1 ? 1 : 0);
  char* const rest = writeLowDigits(mantissaEnd, &digits, count - 1);
  if (count > 1) rest[-1] = '.';
  *out = static_cast<char>('0' + digits);
  out = mantissaEnd;
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  if (magnitude < 10) *out++ = '0';
  return std::to_chars(out, out + 3, magnitude).ptr;
}

char* writeShortestOfFixed(char* out, std::string_view text) {
  const char* const digits = text.data();
  std::size_t end = text.size();
  // Most texts end in a digit other than 0: they have no zero to take off
  // and stand as they are.
  if (end > 0 && digits[end - 1] != '0') return copyShortText(out, digits, end);
  // The point, if any, stands before the last one to three characters.
  std::size_t point = 0;
  if (end >= 4 && digits[end - 4] == '.')
    point = end - 4;
  else if (end >= 3 && digits[end - 3] == '.')
    point = end - 3;
  else if (end >= 2 && digits[end - 2] == '.')
    point = end - 2;
  if (point > 0) {
    // Trailing decimal zeros go, and the point with the last of them.
    while (digits[end - 1] == '0') --end;
    if (end - 1 > point) {
      // Some decimals are left, at most three: the fixed form is then
      // never longer than the scientific one ("0.001" against "1e-03"),
      // and a tie goes to it.
      return copyShortText(out, digits, end);
    }
    end = point;
  }
  // A whole number is written as it stands until its trailing zeros make
  // the scientific form shorter: five of them after one digit ("1e+05"),
  // six after more. Zero has no digit but its own.
  const std::size_t sign = end > 0 && digits[0] == '-' ? 1 : 0;
  std::size_t significantEnd = end;
  while (significantEnd > sign && digits[significantEnd - 1] == '0')
    --significantEnd;
  const std::size_t zeros = end - significantEnd;
  const std::size_t significant = significantEnd - sign;
  if (significant == 0 || zeros <= (significant > 1 ? 5u : 4u))
    return copyShortText(out, digits, end);
  DecimalDigits number;
  number.negative = sign == 1;
  for (const char c : text.substr(sign, end - sign))
    number.digits = number.digits * 10 + static_cast<std::uint64_t>(c - '0');
  return writeShortest(out, number);
}

}  // namespace tambro

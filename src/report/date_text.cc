#include "report/date_text.h"

#include <algorithm>

#include "numbers/fixed_point_text.h"

namespace tambro {
namespace {

// "%0Nu" written at `out`, N being `width`. A value that fits the width,
// as dates mostly do, is written digit by digit from the right.
char* writeZeroPadded(char* out, unsigned value, int width) {
  // 10^9 is the largest power of ten an unsigned holds; a width of 0
  // still writes the value's digits.
  unsigned limit = 1;
  for (int i = 0; i < width && i < 9; ++i) limit *= 10;
  if (width >= 1 && width <= 9 && value < limit) {
    for (int i = width - 1; i >= 0; --i) {
      out[i] = static_cast<char>('0' + value % 10);
      value /= 10;
    }
    return out + width;
  }
  char digits[kMaxUnsignedLength];
  const char* const end = writeUnsigned(digits, value);
  for (int length = static_cast<int>(end - digits); length < width; ++length)
    *out++ = '0';
  for (const char* digit = digits; digit != end; ++digit) *out++ = *digit;
  return out;
}

}  // namespace

void appendZeroPadded(std::string* text, unsigned value, std::size_t width) {
  const std::size_t start = text->size();
  text->resize(start + std::max(width, kMaxUnsignedLength));
  const char* const end =
      writeZeroPadded(text->data() + start, value, static_cast<int>(width));
  text->resize(static_cast<std::size_t>(end - text->data()));
}

char* writeMonthDayYear(char* out, const CalendarDate& date) {
  out = writeUnsigned(out, date.month);
  *out++ = '-';
  out = writeUnsigned(out, date.day);
  *out++ = '-';
  return writeUnsigned(out, date.year);
}

std::string monthDayYear(const CalendarDate& date) {
  char digits[kMaxMonthDayYearLength];
  return std::string(digits, writeMonthDayYear(digits, date));
}

char* writeIsoDate(char* out, const CalendarDate& date) {
  out = writeZeroPadded(out, date.year, 4);
  *out++ = '-';
  out = writeZeroPadded(out, date.month, 2);
  *out++ = '-';
  return writeZeroPadded(out, date.day, 2);
}

}  // namespace tambro

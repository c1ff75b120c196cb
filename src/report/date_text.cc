#include "report/date_text.h"

#include "numbers/fixed_point_text.h"

namespace tambro {
void appendZeroPadded(std::string* text, unsigned value, std::size_t width) {
  std::string digits;
  appendUnsigned(&digits, value);
  if (digits.size() < width) text->append(width - digits.size(), '0');
  *text += digits;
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

namespace {

// appendZeroPadded's text, written at `out`. A value that fits the width,
// as dates mostly do, is written digit by digit from the right.
char* writeZeroPadded(char* out, unsigned value, int width) {
  unsigned limit = 1;
  for (int i = 0; i < width; ++i) limit *= 10;
  if (value < limit) {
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

char* writeIsoDate(char* out, const CalendarDate& date) {
  out = writeZeroPadded(out, date.year, 4);
  *out++ = '-';
  out = writeZeroPadded(out, date.month, 2);
  *out++ = '-';
  return writeZeroPadded(out, date.day, 2);
}

}  // namespace tambro

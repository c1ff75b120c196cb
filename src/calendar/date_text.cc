/*
 * Formats dates and padded numbers straight into a buffer, each write returning the end where the
 * next begins.
 */
#include "calendar/date_text.h"

#include <algorithm>

#include "numbers/fixed_point_text.h"

namespace tambro {

void appendZeroPadded(std::string* text, unsigned value, std::size_t width) {
  const std::size_t start = text->size();
  // Room for the padding or the value's own digits, whichever is longer: 1991 at width 2 still
  // takes four.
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
  // The returned end bounds the string, so 3-7-1991 takes 8 of the 13 characters.
  return std::string(digits, writeMonthDayYear(digits, date));
}

}  // namespace tambro

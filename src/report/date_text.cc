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

void appendIsoDate(std::string* text, const CalendarDate& date) {
  appendZeroPadded(text, date.year, 4);
  *text += '-';
  appendZeroPadded(text, date.month, 2);
  *text += '-';
  appendZeroPadded(text, date.day, 2);
}

}  // namespace tambro

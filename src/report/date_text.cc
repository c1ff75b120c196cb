#include "report/date_text.h"

#include "numbers/fixed_point_text.h"

namespace tambro {

void appendMonthDayYear(std::string* text, const CalendarDate& date) {
  appendUnsigned(text, date.month);
  *text += '-';
  appendUnsigned(text, date.day);
  *text += '-';
  appendUnsigned(text, date.year);
}

std::string monthDayYear(const CalendarDate& date) {
  std::string text;
  appendMonthDayYear(&text, date);
  return text;
}

}  // namespace tambro

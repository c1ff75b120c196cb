#include "datafile/canonical_record_line.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "datafile/gas_data_file_format.h"
#include "numbers/decimal_number.h"
#include "numbers/fixed_point_text.h"

namespace tambro {
namespace {

// A decimal of at most this many digits reads as a double that rounds back
// to the same digits at any number of decimals (DBL_DIG): the error of the
// nearest double is below a tenth of the last digit's unit.
constexpr std::ptrdiff_t kRoundTripDigits = 15;

// The scans below stop at a line end: it is neither a space, a digit, a
// point nor a dash, so no loop and no test reads past it.

// "%u" of a date field: digits without a sign or a leading zero, at most
// `largest`.
bool scanDateField(const char*& at, std::uint32_t largest,
                   std::uint32_t* value) {
  const char* const start = at;
  std::uint32_t read = 0;
  while (isDecimalDigit(*at) && at - start < 6)
    read = read * 10 + static_cast<std::uint32_t>(*at++ - '0');
  const std::ptrdiff_t digits = at - start;
  // A seventh digit fails the dash or the gap that must follow.
  if (digits == 0 || (digits > 1 && *start == '0') || read > largest)
    return false;
  *value = read;
  return true;
}

bool scanDash(const char*& at) {
  if (*at != '-') return false;
  ++at;
  return true;
}

// The month, day and year as "%u-%u-%u" writes them.
struct DateFields {
  std::uint32_t month = 0;
  std::uint32_t day = 0;
  std::uint32_t year = 0;
};

bool scanDate(const char*& at, DateFields* date) {
  return scanDateField(at, kLargestMonthOrDay, &date->month) && scanDash(at) &&
         scanDateField(at, kLargestMonthOrDay, &date->day) && scanDash(at) &&
         scanDateField(at, kLargestYear, &date->year);
}

// One number with the spaces before it, as "%W.Pf" writes it after its gap:
// the spaces are the gap and the padding to the width, then an optional
// '-', the whole digits (a lone 0, or no leading zero) and, for P > 0, the
// point and exactly P decimals.
bool scanNumberField(const char*& at, const RecordNumberField& field) {
  const char* const spaceStart = at;
  while (*at == ' ') ++at;
  const std::ptrdiff_t spaces = at - spaceStart;
  const char* const text = at;
  if (*at == '-') ++at;
  const char* const whole = at;
  while (isDecimalDigit(*at)) ++at;
  const std::ptrdiff_t wholeDigits = at - whole;
  if (wholeDigits == 0 || (wholeDigits > 1 && *whole == '0')) return false;
  if (field.precision > 0) {
    if (*at != '.') return false;
    ++at;
    for (int i = 0; i < field.precision; ++i, ++at)
      if (!isDecimalDigit(*at)) return false;
  }
  if (wholeDigits + field.precision > kRoundTripDigits) return false;
  const std::ptrdiff_t length = at - text;
  const std::ptrdiff_t padding =
      field.width > length ? field.width - length : 0;
  return spaces ==
         static_cast<std::ptrdiff_t>(field.gapBefore.size()) + padding;
}

// The seven numbers, each field scanned on its own. A field that is not
// the next one's gap ends the line's chance: the next field then finds too
// few spaces, the last one no line end.
bool scanNumbers(const char*& at) {
  for (const RecordNumberField& field : kRecordNumberFields)
    if (!scanNumberField(at, field)) return false;
  return *at == '\n';
}

// Almost every stored line has every number within its width, and then its
// numbers take a fixed stretch after the date: gap, width, gap, width, ...
// That stretch is checked all at once, sixteen characters to a vector
// compare, as bit masks with one bit per character (bit i for the i-th).
struct FixedLayout {
  std::uint64_t gaps = 0;      // the spaces between the fields
  std::uint64_t points = 0;    // the decimal points
  std::uint64_t decimals = 0;  // the digits after them
  // Every field's room of its sign and whole digits, which stand
  // right-aligned in it with spaces before them; and the last place of
  // each room.
  std::uint64_t wholeRooms = 0;
  std::uint64_t wholeRoomEnds = 0;
  // Just past each field's text.
  int fieldEnds[std::size(kRecordNumberFields)] = {};
  int length = 0;
};

constexpr std::uint64_t bitsFrom(int first, int count) {
  return count == 0 ? 0 : ((std::uint64_t{1} << count) - 1) << first;
}

constexpr FixedLayout kFixedLayout = [] {
  FixedLayout layout;
  int at = 0;
  int index = 0;
  for (const RecordNumberField& field : kRecordNumberFields) {
    const int gap = static_cast<int>(field.gapBefore.size());
    const int decimals = field.precision;
    const int wholeRoom = field.width - (decimals > 0 ? decimals + 1 : 0);
    layout.gaps |= bitsFrom(at, gap);
    at += gap;
    layout.wholeRooms |= bitsFrom(at, wholeRoom);
    layout.wholeRoomEnds |= bitsFrom(at + wholeRoom - 1, 1);
    at += wholeRoom;
    if (decimals > 0) {
      layout.points |= bitsFrom(at, 1);
      layout.decimals |= bitsFrom(at + 1, decimals);
      at += 1 + decimals;
    }
    layout.fieldEnds[index++] = at;
  }
  layout.length = at;
  return layout;
}();
// Four loads of sixteen cover the stretch, the last one ending with it.
static_assert(kFixedLayout.length > 48 && kFixedLayout.length <= 64,
              "the fixed stretch takes four loads and fits one mask");
static_assert(
    [] {
      for (const RecordNumberField& field : kRecordNumberFields)
        if (field.width - (field.precision > 0 ? field.precision + 1 : 0) < 1 ||
            field.width > kRoundTripDigits)
          return false;
      return true;
    }(),
    "every field's width has room for a digit and too few for doubt");
// A room's first place follows a gap, so a digit there is the first of its
// room's digits whatever the place before holds.
static_assert(((kFixedLayout.wholeRooms & ~(kFixedLayout.wholeRooms << 1)) >>
                   1 &
               ~kFixedLayout.gaps) == 0,
              "every room follows a gap");

struct Masks {
  std::uint64_t spaces = 0;
  std::uint64_t digits = 0;
  std::uint64_t zeros = 0;
  std::uint64_t points = 0;
  std::uint64_t minuses = 0;
};

#if defined(__SSE2__)
constexpr bool kMasksAtOnce = true;

// The masks of the sixteen characters at `text`, placed from bit `first`.
[[gnu::always_inline]] inline void addMasksOf(const char* text, int first,
                                              Masks* masks) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
  const auto add = [&](std::uint64_t* mask, __m128i matches) {
    *mask |= static_cast<std::uint64_t>(
                 static_cast<unsigned>(_mm_movemask_epi8(matches)))
             << first;
  };
  const __m128i zero = _mm_set1_epi8('0');
  // A digit is a byte whose distance above '0' is at most 9.
  const __m128i aboveZero = _mm_sub_epi8(bytes, zero);
  add(&masks->digits,
      _mm_cmpeq_epi8(_mm_min_epu8(aboveZero, _mm_set1_epi8(9)), aboveZero));
  add(&masks->spaces, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')));
  add(&masks->zeros, _mm_cmpeq_epi8(bytes, zero));
  add(&masks->points, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('.')));
  add(&masks->minuses, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('-')));
}

// The masks of the fixed stretch at `text`. The last load overlaps the one
// before rather than reading past the stretch; where they overlap, both
// give a character the same bits.
Masks masksOf(const char* text) {
  constexpr int kLastLoad = kFixedLayout.length - 16;
  Masks masks;
  addMasksOf(text, 0, &masks);
  addMasksOf(text + 16, 16, &masks);
  addMasksOf(text + 32, 32, &masks);
  addMasksOf(text + kLastLoad, kLastLoad, &masks);
  return masks;
}
#else
// Without SSE2 every line goes through the field scan.
constexpr bool kMasksAtOnce = false;
Masks masksOf(const char*) { return {}; }
#endif

// The numbers in the fixed stretch at `at`, whose line end is right after
// it, every field at once: the stretch holds only spaces, digits, points
// and minuses; the gaps are spaces, the points and decimals in their
// places; and in each room the digits run unbroken to its end, a '-' stands
// right before them if anywhere, and the first digit is no 0 unless it is
// the only one.
bool numbersInFixedLayout(const char* at) {
  const Masks masks = masksOf(at);
  const std::uint64_t stretch = bitsFrom(0, kFixedLayout.length);
  const std::uint64_t rooms = kFixedLayout.wholeRooms;
  const std::uint64_t ends = kFixedLayout.wholeRoomEnds;
  const std::uint64_t roomDigits = masks.digits & rooms;
  const std::uint64_t firstDigits = roomDigits & ~(roomDigits << 1);
  const std::uint64_t faults =
      (~(masks.spaces | masks.digits | masks.points | masks.minuses) &
       stretch) |
      ((masks.points & stretch) ^ kFixedLayout.points) |
      (~masks.spaces & kFixedLayout.gaps) |
      (~masks.digits & (kFixedLayout.decimals | ends)) |
      (((roomDigits & ~ends) << 1) & ~masks.digits) |
      (((masks.minuses & rooms) << 1) & ~masks.digits) |
      (firstDigits & masks.zeros & ~ends);
  return faults == 0;
}

// The numbers from `numbers` to the line end, which `end` lies past: the
// length of the line through its line end when they are the formatter's
// text, else 0.
std::size_t canonicalLength(const char* line, const char* numbers,
                            const char* end) {
  const bool fixed = kMasksAtOnce && end - numbers > kFixedLayout.length &&
                     numbers[kFixedLayout.length] == '\n';
  const char* at = numbers;
  if (fixed && numbersInFixedLayout(numbers)) {
    at = numbers + kFixedLayout.length;
  } else if (!scanNumbers(at)) {
    return 0;
  }
  return static_cast<std::size_t>(at + 1 - line);
}

// Takes `text` at `at` when the line goes on with it.
bool scanText(const char*& at, const char* end, std::string_view text) {
  // A few characters: a loop of its own is cheaper than a call of memcmp.
  if (static_cast<std::size_t>(end - at) < text.size()) return false;
  for (const char c : text)
    if (*at++ != c) return false;
  return true;
}

}  // namespace

std::size_t canonicalRecordLineLength(std::string_view lines,
                                      CalendarDate* date) {
  if (lines.empty() || lines.back() != '\n') return 0;
  const char* at = lines.data();
  DateFields fields;
  if (!scanDate(at, &fields)) return 0;
  const std::size_t length =
      canonicalLength(lines.data(), at, lines.data() + lines.size());
  if (length == 0) return 0;
  date->month = static_cast<std::uint8_t>(fields.month);
  date->day = static_cast<std::uint8_t>(fields.day);
  date->year = static_cast<std::uint16_t>(fields.year);
  return length;
}

std::size_t canonicalRecordLineLength(std::string_view lines,
                                      CalendarDate* date,
                                      RecordNumberTexts* numbers) {
  const std::size_t length = canonicalRecordLineLength(lines, date);
  if (length == 0) return 0;
  // Each number is the text up to the next space or the line end. When the
  // numbers take the fixed stretch, as they take it whenever no field is
  // wider than its width, each one's end is known, and its start is after
  // the last space before that.
  const char* at = lines.data();
  while (*at != ' ') ++at;  // past the date, which holds no space
  const char* const lineEnd = lines.data() + length - 1;
  if (lineEnd - at == kFixedLayout.length) {
    for (std::size_t i = 0; i < numbers->size(); ++i) {
      const char* const end = at + kFixedLayout.fieldEnds[i];
      const char* start = end;
      while (start[-1] != ' ') --start;
      (*numbers)[i] =
          std::string_view(start, static_cast<std::size_t>(end - start));
    }
    return length;
  }
  for (std::string_view& number : *numbers) {
    while (*at == ' ') ++at;
    const char* const start = at;
    while (*at != ' ' && *at != '\n') ++at;
    number = std::string_view(start, static_cast<std::size_t>(at - start));
  }
  return length;
}

MonthText::MonthText(std::uint8_t month, std::uint16_t year) {
  char* end = writeUnsigned(monthAndDash_, month);
  *end++ = '-';
  monthAndDashLength_ = static_cast<std::size_t>(end - monthAndDash_);
  dashAndYear_[0] = '-';
  end = writeUnsigned(dashAndYear_ + 1, year);
  dashAndYearLength_ = static_cast<std::size_t>(end - dashAndYear_);
}

std::size_t canonicalRecordLineLengthIn(std::string_view lines,
                                        const MonthText& month) {
  if (lines.empty() || lines.back() != '\n') return 0;
  const char* at = lines.data();
  const char* const end = lines.data() + lines.size();
  // The month and the year as the formatter writes them, and between them
  // a day as it writes one; a longer year leaves a digit where the gap
  // must start.
  std::uint32_t day = 0;
  if (!scanText(at, end, month.monthAndDash()) ||
      !scanDateField(at, kLargestMonthOrDay, &day) ||
      !scanText(at, end, month.dashAndYear()))
    return 0;
  return canonicalLength(lines.data(), at, end);
}

}  // namespace tambro

#include "report/canonical_record_line.h"

#include <bit>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "numbers/decimal_number.h"
#include "report/gas_data_file_format.h"

namespace tambro {
namespace {

// A decimal of at most this many digits reads as a double that rounds back
// to the same digits at any number of decimals (DBL_DIG): the error of the
// nearest double is below a tenth of the last digit's unit.
constexpr std::ptrdiff_t kRoundTripDigits = 15;

constexpr std::uint32_t kLargestMonthOrDay =
    std::numeric_limits<decltype(CalendarDate::month)>::max();
constexpr std::uint32_t kLargestYear =
    std::numeric_limits<decltype(CalendarDate::year)>::max();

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
  // Per field, the room of its sign and whole digits: right-aligned in it,
  // with spaces before them.
  std::uint64_t wholeRooms[std::size(kRecordNumberFields)] = {};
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
    layout.wholeRooms[index++] = bitsFrom(at, wholeRoom);
    at += wholeRoom;
    if (decimals > 0) {
      layout.points |= bitsFrom(at, 1);
      layout.decimals |= bitsFrom(at + 1, decimals);
      at += 1 + decimals;
    }
  }
  layout.length = at;
  return layout;
}();
static_assert(kFixedLayout.length > 16 && kFixedLayout.length <= 64,
              "the fixed stretch fits one mask and one load is not enough");
static_assert(
    [] {
      for (const RecordNumberField& field : kRecordNumberFields)
        if (field.width - (field.precision > 0 ? field.precision + 1 : 0) < 1 ||
            field.width > kRoundTripDigits)
          return false;
      return true;
    }(),
    "every field's width has room for a digit and too few for doubt");

struct Masks {
  std::uint64_t spaces = 0;
  std::uint64_t digits = 0;
  std::uint64_t zeros = 0;
  std::uint64_t points = 0;
  std::uint64_t minuses = 0;
};

#if defined(__SSE2__)
constexpr bool kMasksAtOnce = true;

// The masks of the `length` characters at `text` (more than 16, at most
// 64), sixteen at a time; the last load overlaps the one before rather
// than reading past them.
Masks masksOf(const char* text, int length) {
  Masks masks;
  const __m128i zero = _mm_set1_epi8('0');
  const __m128i nine = _mm_set1_epi8(9);
  const auto bitsOf = [](__m128i matches) {
    return static_cast<std::uint64_t>(
        static_cast<unsigned>(_mm_movemask_epi8(matches)));
  };
  for (int start = 0; start < length; start += 16) {
    const int from = start + 16 <= length ? start : length - 16;
    const __m128i bytes =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from));
    const int drop = start - from;  // characters already in the masks
    const auto add = [&](std::uint64_t* mask, __m128i matches) {
      *mask |= (bitsOf(matches) >> drop) << start;
    };
    // A digit is a byte whose distance above '0' is at most 9.
    const __m128i aboveZero = _mm_sub_epi8(bytes, zero);
    add(&masks.digits,
        _mm_cmpeq_epi8(_mm_min_epu8(aboveZero, nine), aboveZero));
    add(&masks.spaces, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')));
    add(&masks.zeros, _mm_cmpeq_epi8(bytes, zero));
    add(&masks.points, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('.')));
    add(&masks.minuses, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('-')));
  }
  return masks;
}
#else
// Without SSE2 every line goes through the field scan.
constexpr bool kMasksAtOnce = false;
Masks masksOf(const char*, int) { return {}; }
#endif

// A field's sign and whole digits within its room: spaces, at most one
// '-' right before the digits, and the digits reaching the room's end,
// without a leading zero before another digit.
bool wholeFits(const Masks& masks, std::uint64_t room) {
  const std::uint64_t digits = masks.digits & room;
  const std::uint64_t first = digits & -digits;
  const std::uint64_t pastRoom = std::uint64_t{1}
                                 << (64 - std::countl_zero(room));
  if (digits + first != pastRoom) return false;  // none, or not right-aligned
  // What else the room holds is a space: no point lies outside the
  // points' places, and no other character in the stretch at all.
  if ((masks.minuses & room & ~(first >> 1)) != 0) return false;
  return digits == first || (masks.zeros & first) == 0;
}

// The numbers in the fixed stretch at `at`, whose line end is right after it.
bool numbersInFixedLayout(const char* at) {
  const Masks masks = masksOf(at, kFixedLayout.length);
  const std::uint64_t stretch = bitsFrom(0, kFixedLayout.length);
  if (((masks.spaces | masks.digits | masks.points | masks.minuses) &
       stretch) != stretch ||
      (masks.points & stretch) != kFixedLayout.points ||
      (masks.spaces & kFixedLayout.gaps) != kFixedLayout.gaps ||
      (masks.digits & kFixedLayout.decimals) != kFixedLayout.decimals)
    return false;
  bool fits = true;
  for (std::uint64_t room : kFixedLayout.wholeRooms)
    fits &= wholeFits(masks, room);
  return fits;
}

}  // namespace

std::size_t canonicalRecordLineLength(std::string_view lines,
                                      CalendarDate* date) {
  if (lines.empty() || lines.back() != '\n') return 0;
  const char* at = lines.data();
  DateFields fields;
  if (!scanDate(at, &fields)) return 0;
  const char* const numbers = at;
  const char* const end = lines.data() + lines.size();
  const bool fixed = kMasksAtOnce && end - numbers > kFixedLayout.length &&
                     numbers[kFixedLayout.length] == '\n';
  if (fixed && numbersInFixedLayout(numbers)) {
    at = numbers + kFixedLayout.length;
  } else if (!scanNumbers(at)) {
    return 0;
  }
  date->month = static_cast<std::uint8_t>(fields.month);
  date->day = static_cast<std::uint8_t>(fields.day);
  date->year = static_cast<std::uint16_t>(fields.year);
  return static_cast<std::size_t>(at + 1 - lines.data());
}

}  // namespace tambro

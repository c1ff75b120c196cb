#include "datafile/fixed_record_layout.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tambro {
namespace {

// A decimal of at most this many digits reads as a double that rounds back
// to the same digits at any number of decimals (DBL_DIG): the error of the
// nearest double is below a tenth of the last digit's unit.
constexpr int kRoundTripDigits = 15;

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
static_assert(kFixedLayout.length == static_cast<int>(kFixedStretchLength));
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

// The characters of the stretch as the layout expects them where it
// expects one: a point at each point and a space everywhere else, which a
// room may hold before its number and a decimal place never does.
struct Expected {
  char bytes[64] = {};
};
constexpr Expected kExpected = [] {
  Expected expected;
  for (int i = 0; i < 64; ++i)
    expected.bytes[i] = (kFixedLayout.points >> i & 1) != 0 ? '.' : ' ';
  return expected;
}();

struct Masks {
  std::uint64_t expected = 0;  // the characters kExpected holds
  std::uint64_t digits = 0;
  std::uint64_t zeros = 0;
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
  const __m128i expected = _mm_loadu_si128(
      reinterpret_cast<const __m128i*>(kExpected.bytes + first));
  const __m128i zero = _mm_set1_epi8('0');
  // A digit is a byte whose distance above '0' is at most 9.
  const __m128i aboveZero = _mm_sub_epi8(bytes, zero);
  add(&masks->digits,
      _mm_cmpeq_epi8(_mm_min_epu8(aboveZero, _mm_set1_epi8(9)), aboveZero));
  add(&masks->expected, _mm_cmpeq_epi8(bytes, expected));
  add(&masks->zeros, _mm_cmpeq_epi8(bytes, zero));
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
// Without SSE2 the masks are made one character at a time.
constexpr bool kMasksAtOnce = false;
Masks masksOf(const char*) { return {}; }
#endif

Masks masksOneByOne(const char* text) {
  Masks masks;
  for (int i = 0; i < kFixedLayout.length; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    const char c = text[i];
    if (c >= '0' && c <= '9') masks.digits |= bit;
    if (c == kExpected.bytes[i]) masks.expected |= bit;
    if (c == '0') masks.zeros |= bit;
    if (c == '-') masks.minuses |= bit;
  }
  return masks;
}

// Whether the stretch's masks are the fixed layout's: the gaps are spaces,
// the points and decimals in their places; a room holds spaces, then a '-'
// if any, then digits that run unbroken to its end, the first of them no 0
// unless it is the only one.
bool inFixedLayout(const Masks& masks) {
  const std::uint64_t rooms = kFixedLayout.wholeRooms;
  const std::uint64_t ends = kFixedLayout.wholeRoomEnds;
  const std::uint64_t roomDigits = masks.digits & rooms;
  const std::uint64_t firstDigits = roomDigits & ~(roomDigits << 1);
  const std::uint64_t faults =
      (~masks.expected & (kFixedLayout.gaps | kFixedLayout.points)) |
      (~(masks.expected | masks.digits | masks.minuses) & rooms) |
      (~masks.digits & (kFixedLayout.decimals | ends)) |
      (((roomDigits & ~ends) << 1) & ~masks.digits) |
      (((masks.minuses & rooms) << 1) & ~masks.digits) |
      (firstDigits & masks.zeros & ~ends);
  return faults == 0;
}

}  // namespace

std::uint64_t fixedLayoutStarts(const char* numbers) {
  const Masks masks = kMasksAtOnce ? masksOf(numbers) : masksOneByOne(numbers);
  if (!inFixedLayout(masks)) return 0;
  // In a room that passed, the sign and the digits are one run up to its
  // end, and its first mark is where the number's text starts.
  const std::uint64_t marks =
      (masks.digits | masks.minuses) & kFixedLayout.wholeRooms;
  return marks & ~(marks << 1);
}

void fixedLayoutTexts(const char* numbers, std::uint64_t starts,
                      RecordNumberTexts* texts) {
  // Each text ends where its field ends.
#pragma GCC unroll 7
  for (std::size_t i = 0; i < texts->size(); ++i) {
    const int start = std::countr_zero(starts);
    starts &= starts - 1;
    (*texts)[i] = std::string_view(
        numbers + start,
        static_cast<std::size_t>(kFixedLayout.fieldEnds[i] - start));
  }
}

}  // namespace tambro

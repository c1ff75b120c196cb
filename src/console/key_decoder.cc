#include "console/key_decoder.h"

#include <span>
#include <string_view>

#include "numbers/decimal_number.h"
#include "text/control_codes.h"
#include "text/utf8.h"

namespace tambro {
namespace {

// PC scan codes of the keys a terminal sends as escape sequences.
constexpr std::uint8_t kScanUp = 0x48;
constexpr std::uint8_t kScanDown = 0x50;
constexpr std::uint8_t kScanLeft = 0x4B;
constexpr std::uint8_t kScanRight = 0x4D;
constexpr std::uint8_t kScanHome = 0x47;
constexpr std::uint8_t kScanEnd = 0x4F;
constexpr std::uint8_t kScanPageUp = 0x49;
constexpr std::uint8_t kScanPageDown = 0x51;
constexpr std::uint8_t kScanInsert = 0x52;
constexpr std::uint8_t kScanDelete = 0x53;
constexpr std::uint8_t kScanF1 = 0x3B;  // F1 to F10 run on to 44h
constexpr std::uint8_t kScanF11 = 0x85;
constexpr std::uint8_t kScanF12 = 0x86;

// No key sends a longer sequence; a longer run without a final byte is
// garbage and is taken as one key so the queue cannot grow without end.
constexpr std::size_t kMaxSequenceLength = 32;

DecodedKey characterKey(std::size_t length, std::uint8_t code) {
  // Linux terminals send 7Fh for Backspace; the PC keyboard gives 08h.
  if (code == kDeleteCode) code = kBackspaceKey;
  return DecodedKey{length, code, 0};
}

DecodedKey pcKey(std::size_t length, std::uint8_t scanCode) {
  return DecodedKey{length, 0, scanCode};
}

// A key the PC keyboard has no code for: taken whole, 0 and then 0.
DecodedKey keyWithoutPcCode(std::size_t length) {
  return DecodedKey{length, 0, 0};
}

// Length of the UTF-8 character starting at `start`, or 0 while more of it
// may still arrive. A character cut short by another byte ends there.
std::size_t utf8Length(std::string_view bytes, std::size_t start,
                       bool moreMayCome) {
  const CharacterSpan span = characterSpan(bytes.substr(start));
  if (!span.complete && moreMayCome) return 0;
  return span.length;
}

// The parameters of a key sequence: "", "n" or "n;m", where a modifier m
// of 1 means none.
struct KeyParameters {
  bool wellFormed = false;
  int number = -1;  // -1 when not given
  bool modified = false;
};

// Reads up to three decimal digits; -1 for none, a large value for more.
int parseNumber(std::string_view digits) {
  if (digits.empty()) return -1;
  if (digits.size() > 3) return 1000;
  const LeadingDigits read = leadingDigits(digits, 3);
  if (read.count != digits.size()) return -2;
  return static_cast<int>(read.value);
}

KeyParameters parseParameters(std::string_view text) {
  KeyParameters parameters;
  const std::size_t separator = text.find(';');
  const std::string_view first = text.substr(0, separator);
  parameters.number = parseNumber(first);
  if (parameters.number == -2) return parameters;
  if (separator != std::string_view::npos) {
    const int modifier = parseNumber(text.substr(separator + 1));
    if (modifier == -2) return parameters;
    parameters.modified = modifier != -1 && modifier != 1;
  }
  parameters.wellFormed = true;
  return parameters;
}

struct SequenceKey {
  int sent;  // the final letter, or the number before "~"
  std::uint8_t scanCode;
};

// Cursor and function keys sent as a final letter: xterm's CSI and SS3
// forms.
constexpr SequenceKey kLetterKeys[] = {
    {'A', kScanUp},     {'B', kScanDown},   {'C', kScanRight},
    {'D', kScanLeft},   {'H', kScanHome},   {'F', kScanEnd},
    {'P', kScanF1},     {'Q', kScanF1 + 1}, {'R', kScanF1 + 2},
    {'S', kScanF1 + 3},
};

// Keys sent as "CSI number ~": VT220, rxvt (7 and 8 for Home and End) and
// the Linux console.
constexpr SequenceKey kTildeKeys[] = {
    {1, kScanHome},    {2, kScanInsert},   {3, kScanDelete},  {4, kScanEnd},
    {5, kScanPageUp},  {6, kScanPageDown}, {7, kScanHome},    {8, kScanEnd},
    {11, kScanF1},     {12, kScanF1 + 1},  {13, kScanF1 + 2}, {14, kScanF1 + 3},
    {15, kScanF1 + 4}, {17, kScanF1 + 5},  {18, kScanF1 + 6}, {19, kScanF1 + 7},
    {20, kScanF1 + 8}, {21, kScanF1 + 9},  {23, kScanF11},    {24, kScanF12},
};

// The scan code for what was sent; 0 when it is no PC key.
std::uint8_t scanCodeFor(std::span<const SequenceKey> keys, int sent) {
  for (const SequenceKey& key : keys) {
    if (key.sent == sent) return key.scanCode;
  }
  return 0;
}

bool isFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

// rxvt ends its shifted keys with '$' ("CSI 3 $"), which ECMA-48 counts as
// an intermediate byte; here it ends the sequence.
bool endsSequence(std::uint8_t byte) {
  return isFinalByte(byte) || byte == '$';
}

// Parameter and intermediate bytes run until the final byte.
bool continuesSequence(std::uint8_t byte) {
  return byte >= 0x20 && byte <= 0x3F && byte != '$';
}

// SS3 carries at most a modifier ("ESC O 1;5 P") before its letter.
bool continuesSs3(std::uint8_t byte) {
  return isDecimalDigit(byte) || byte == ';';
}

// Where the bytes after "ESC [" or "ESC O" that `continues` takes end: at
// the byte that ends the sequence, at the end of the queue, or at the
// longest sequence a key sends.
std::size_t sequenceEnd(std::string_view queued,
                        bool (*continues)(std::uint8_t)) {
  std::size_t end = 2;
  while (end < queued.size() && end < kMaxSequenceLength &&
         continues(byteAt(queued, end))) {
    ++end;
  }
  return end;
}

bool isUnfinished(std::string_view queued, std::size_t end) {
  return end == kMaxSequenceLength || end == queued.size();
}

// A sequence without its final byte: garbage too long for any key is taken
// as one; one at the end of the queue waits for the rest while more may
// come, and is taken whole once nothing more will.
std::optional<DecodedKey> unfinishedKey(std::size_t end, bool moreMayCome) {
  if (end < kMaxSequenceLength && moreMayCome) return std::nullopt;
  return keyWithoutPcCode(end);
}

// The Linux console's F1 to F5: "ESC [ [ A" to "ESC [ [ E".
std::optional<DecodedKey> decodeLinuxFunctionKey(std::string_view queued,
                                                 bool moreMayCome) {
  if (queued.size() < 4) {
    if (moreMayCome) return std::nullopt;
    return keyWithoutPcCode(queued.size());
  }
  const std::uint8_t letter = byteAt(queued, 3);
  if (letter >= 'A' && letter <= 'E')
    return pcKey(4, static_cast<std::uint8_t>(kScanF1 + (letter - 'A')));
  if (isFinalByte(letter)) return keyWithoutPcCode(4);
  return keyWithoutPcCode(3);  // broken off: the byte after it is a key
}

// "ESC [ parameters final".
std::optional<DecodedKey> decodeCsi(std::string_view queued, bool moreMayCome) {
  if (queued.size() > 2 && queued[2] == '[')
    return decodeLinuxFunctionKey(queued, moreMayCome);
  const std::size_t end = sequenceEnd(queued, continuesSequence);
  if (isUnfinished(queued, end)) return unfinishedKey(end, moreMayCome);
  const std::uint8_t final = byteAt(queued, end);
  // A control character or another Escape breaks the sequence off; what
  // came so far is swallowed and that byte is the next key.
  if (!endsSequence(final)) return keyWithoutPcCode(end);
  const std::size_t length = end + 1;
  const KeyParameters parameters = parseParameters(queued.substr(2, end - 2));
  if (!parameters.wellFormed || parameters.modified)
    return keyWithoutPcCode(length);
  if (final == '~') {
    const std::uint8_t scanCode = scanCodeFor(kTildeKeys, parameters.number);
    return scanCode ? pcKey(length, scanCode) : keyWithoutPcCode(length);
  }
  const std::uint8_t scanCode = scanCodeFor(kLetterKeys, final);
  if (scanCode == 0 || parameters.number > 1) return keyWithoutPcCode(length);
  return pcKey(length, scanCode);
}

// "ESC O letter", the application-mode form of the cursor keys and F1-F4.
std::optional<DecodedKey> decodeSs3(std::string_view queued, bool moreMayCome) {
  const std::size_t end = sequenceEnd(queued, continuesSs3);
  if (isUnfinished(queued, end)) return unfinishedKey(end, moreMayCome);
  const std::uint8_t final = byteAt(queued, end);
  if (!isFinalByte(final)) return keyWithoutPcCode(end);
  const std::uint8_t scanCode = scanCodeFor(kLetterKeys, final);
  if (scanCode == 0 || end > 2) return keyWithoutPcCode(end + 1);
  return pcKey(end + 1, scanCode);
}

std::optional<DecodedKey> decodeEscape(std::string_view queued,
                                       bool moreMayCome) {
  if (queued.size() == 1) {
    if (moreMayCome) return std::nullopt;
    return characterKey(1, kEscapeKey);  // nothing followed: Escape itself
  }
  const std::uint8_t next = byteAt(queued, 1);
  if (next == kEscapeKey) return characterKey(1, kEscapeKey);
  if (next == '[') return decodeCsi(queued, moreMayCome);
  if (next == 'O') return decodeSs3(queued, moreMayCome);
  if (next < 0x80) return keyWithoutPcCode(2);  // Alt with a key
  const std::size_t length = utf8Length(queued, 1, moreMayCome);
  if (length == 0) return std::nullopt;
  return keyWithoutPcCode(1 + length);
}

}  // namespace

std::optional<DecodedKey> decodeKey(std::string_view queued, bool moreMayCome) {
  if (queued.empty()) return std::nullopt;
  const std::uint8_t first = byteAt(queued, 0);
  if (first == kEscapeKey) return decodeEscape(queued, moreMayCome);
  if (first < 0x80) return characterKey(1, first);
  const std::size_t length = utf8Length(queued, 0, moreMayCome);
  if (length == 0) return std::nullopt;
  return characterKey(length, first);
}

}  // namespace tambro

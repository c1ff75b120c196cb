// Turns the bytes a terminal sends for one key press into the key codes of a
// PC keyboard: a plain character gives its code, a cursor or function key
// gives 0 and then its scan code, and an escape sequence with no PC key
// (Ctrl or Alt with a key) is taken whole and gives 0 and then 0. Pure: the
// caller reads the bytes and says whether more of them may still arrive.
#ifndef TAMBRO_CONSOLE_KEY_DECODER_H_
#define TAMBRO_CONSOLE_KEY_DECODER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tambro {

// One key press as it was decoded.
struct DecodedKey {
  std::size_t length = 0;     // bytes at the head of the queue it took
  std::uint8_t code = 0;      // the first code; 0 for a key without one
  std::uint8_t scanCode = 0;  // the second code when `code` is 0
};

// A key as the console hands it on: what it was decoded as, and the bytes
// the terminal sent for it, which are the character's own when the key
// types one.
struct KeyPress {
  DecodedKey key;
  std::string bytes;
};

// Decodes the key at the head of `queued`. While `moreMayCome`, a sequence
// that has begun but may not be complete yet (an Escape, a CSI without its
// final byte, the lead byte of a UTF-8 character) gives nullopt: the caller
// waits a moment for the rest and asks again, and once nothing more arrives
// asks with `moreMayCome` false, which always decodes what is there. An
// empty queue gives nullopt.
//
// A UTF-8 character is one key: it takes all its bytes and gives its lead
// byte as the code.
std::optional<DecodedKey> decodeKey(std::string_view queued, bool moreMayCome);

}  // namespace tambro

#endif  // TAMBRO_CONSOLE_KEY_DECODER_H_

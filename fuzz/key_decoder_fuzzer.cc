// Fuzzes the key decoder with whatever a terminal or a paste may send.
// Every queue decodes into keys that each take at least one byte and no
// more than there are; a queue always decodes once no more bytes may come;
// and a key the decoder has decided while more bytes might come stays the
// same key when they do come.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/key_decoder.h"
#include "fuzz_check.h"

namespace {

using tambro::DecodedKey;

// Longer than any sequence the decoder waits for.
constexpr std::size_t kLongestWait = 40;

bool sameKey(const DecodedKey& a, const DecodedKey& b) {
  return a.length == b.length && a.code == b.code && a.scanCode == b.scanCode;
}

// Each prefix of the queue that decodes while more may come gives the key
// that every longer queue gives.
void checkDecidedKeysStay(std::string_view queued) {
  const std::size_t longest = std::min(queued.size(), kLongestWait);
  for (std::size_t p = 1; p <= longest; ++p) {
    const std::optional<DecodedKey> decided =
        tambro::decodeKey(queued.substr(0, p), true);
    if (!decided) continue;
    FUZZ_CHECK(decided->length >= 1 && decided->length <= p);
    // One byte more, all that may still matter, and the end of the input.
    for (std::size_t more : {p + 1, longest}) {
      if (more > queued.size()) continue;
      const std::optional<DecodedKey> later =
          tambro::decodeKey(queued.substr(0, more), true);
      FUZZ_CHECK(later && sameKey(*later, *decided));
    }
    const std::optional<DecodedKey> last = tambro::decodeKey(queued, false);
    FUZZ_CHECK(last && sameKey(*last, *decided));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::string_view queued(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(!tambro::decodeKey(queued.substr(0, 0), false));
  while (!queued.empty()) {
    checkDecidedKeysStay(queued);
    const std::optional<DecodedKey> key = tambro::decodeKey(queued, false);
    FUZZ_CHECK(key && key->length >= 1 && key->length <= queued.size());
    queued.remove_prefix(key->length);
  }
  return 0;
}

// The answer to a page's "(y or n)" question, the same on every page.
#ifndef TAMBRO_DIALOGUE_YES_KEY_H_
#define TAMBRO_DIALOGUE_YES_KEY_H_

#include <cstdint>

namespace tambro {

// 'y' or 'Y' is yes; any other key, 'n' or not, is no.
inline bool isYesKey(std::uint8_t key) { return key == 'y' || key == 'Y'; }

}  // namespace tambro

#endif  // TAMBRO_DIALOGUE_YES_KEY_H_

// The field in which the store and listing pages take a file's name.
#ifndef TAMBRO_DIALOGUE_FILE_NAME_FIELD_H_
#define TAMBRO_DIALOGUE_FILE_NAME_FIELD_H_

#include <climits>
#include <cstddef>

namespace tambro {

// The capacity of a typed file name; a longer name is one that cannot be
// opened.
inline constexpr std::size_t kFileNameFieldCapacity = PATH_MAX;

}  // namespace tambro

#endif  // TAMBRO_DIALOGUE_FILE_NAME_FIELD_H_

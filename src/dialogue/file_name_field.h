// The field in which the store and listing pages take a file's name.
#ifndef TAMBRO_DIALOGUE_FILE_NAME_FIELD_H_
#define TAMBRO_DIALOGUE_FILE_NAME_FIELD_H_

#include <cerrno>
#include <climits>
#include <cstddef>

#include "system/system_failure.h"

namespace tambro {

inline constexpr std::size_t kFileNameFieldCapacity = PATH_MAX;

// A name longer than the field is one that cannot be opened: cut to the
// field, it would be the name of another file.
inline SystemFailure nameTooLong() { return callFailed("open", ENAMETOOLONG); }

}  // namespace tambro

#endif  // TAMBRO_DIALOGUE_FILE_NAME_FIELD_H_

/*
 * Compares the C library's codeset name exactly: "UTF-8" gives Utf8, another spelling or no name
 * gives EightBit.
 */
#include "text/character_set.h"

#include <langinfo.h>

#include <cstring>

namespace tambro {

CharacterSet characterSetOfLocale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0
             ? CharacterSet::Utf8
             : CharacterSet::EightBit;
}

}  // namespace tambro

# Writes the README as it is installed: without its section for developers,
# whose guide and licence file stay in the source tree, so the installed
# copy sends the reader to no file that is not installed beside it.
# usage: cmake -DSOURCE=README.md -DOUTPUT=FILE -P installed_readme.cmake
file(READ ${SOURCE} readme)
set(section "\n## For developers\n")
string(FIND "${readme}" "${section}" start)
if(start LESS 0)
  message(FATAL_ERROR "${SOURCE} has no section \"## For developers\"")
endif()
string(SUBSTRING "${readme}" 0 ${start} before)
math(EXPR rest_start "${start} + 1")
string(SUBSTRING "${readme}" ${rest_start} -1 rest)
# The section runs to the next section of the same level, or to the end.
string(FIND "${rest}" "\n## " next)
if(next LESS 0)
  set(after "\n")
else()
  string(SUBSTRING "${rest}" ${next} -1 after)
endif()
file(WRITE ${OUTPUT} "${before}${after}")

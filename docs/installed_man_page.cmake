# Installs the manual page, compressed, with the paths of the installed
# documents it names: @DOCDIR@ becomes the documents' folder under the
# prefix of this install, which is only known now (`cmake --install
# --prefix`, or /usr in the Debian package).
# Run from install(CODE) with MAN_PAGE, WORK_DIR, GZIP_PROGRAM, DOCDIR and
# MANDIR set (DOCDIR and MANDIR relative to the prefix or absolute).
cmake_policy(VERSION 3.25)
foreach(dir DOCDIR MANDIR)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
  endif()
endforeach()
file(READ ${MAN_PAGE} page)
# A hyphen in a path is written as the minus sign groff copies as typed.
string(REPLACE "-" "\\-" docdir_text "${DOCDIR}")
string(REPLACE "@DOCDIR@" "${docdir_text}" page "${page}")
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/tambro.1 "${page}")
# Compressed without a name or time stamp inside, so every install of the
# same page gives the same bytes.
execute_process(COMMAND ${GZIP_PROGRAM} -9 -n -f ${WORK_DIR}/tambro.1
                COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL DESTINATION ${MANDIR}/man1 TYPE FILE FILES ${WORK_DIR}/tambro.1.gz)

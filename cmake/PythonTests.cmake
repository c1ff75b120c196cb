# One CTest test per test_*.py file of the calling folder, run by the
# system's Python (/usr/bin/python3, which has Debian's pexpect and pyte)
# with TAMBRO naming the built program. Extra environment entries, as
# NAME=VALUE, follow the prefix of the tests' names.
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

function(tambro_add_python_tests prefix)
  file(GLOB test_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.py)
  set(environment "TAMBRO=$<TARGET_FILE:tambro>" ${ARGN} PYTHONDONTWRITEBYTECODE=1)
  foreach(test_file ${test_files})
    get_filename_component(test_name ${test_file} NAME_WE)
    add_test(NAME ${prefix}.${test_name}
             COMMAND ${SYSTEM_PYTHON} -m unittest -v ${test_name}
             WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(${prefix}.${test_name} PROPERTIES
      ENVIRONMENT "${environment}" TIMEOUT 300)
  endforeach()
endfunction()

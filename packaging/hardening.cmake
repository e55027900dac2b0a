# The Linux program is built with the hardening Debian builds its packages
# with, as dpkg-buildflags gives it (every hardening feature: stack
# protection, checked string and memory functions, read-only relocations
# bound at start), and stack clash protection, which Debian 12's dpkg does
# not give yet (its compiler already protects control flow by default).
# The optimization and debug flags stay the build type's. Debug builds (the
# sanitizers' among them) take none: the checked functions need an
# optimizing build.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags not found (dpkg-dev): the program is built without Debian's hardening")
  return()
endif()

# mirufea_buildflags(VAR KIND): dpkg-buildflags' KIND flags (CPPFLAGS,
# CXXFLAGS, LDFLAGS) as a list.
function(mirufea_buildflags var kind)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            "DEB_${kind}_MAINT_STRIP=-g -O2" ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${var} ${flags} PARENT_SCOPE)
endfunction()

mirufea_buildflags(hardening_cpp CPPFLAGS)
mirufea_buildflags(hardening_cxx CXXFLAGS)
mirufea_buildflags(hardening_ld LDFLAGS)
message(STATUS "Hardening (dpkg-buildflags, all but Debug builds): ${hardening_cpp} ${hardening_cxx} ${hardening_ld}")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND hardening_cxx -fstack-clash-protection)
endif()
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${hardening_cpp};${hardening_cxx}>")
add_link_options("$<$<NOT:$<CONFIG:Debug>>:${hardening_ld}>")

# Debian's standard hardening flags, as dpkg-buildflags gives them to every package: stack
# protector, fortified C library calls, format-string checks, read-only relocations bound at start.
# The build type keeps choosing optimisation and debug information. Not for the sanitizer and
# fuzz builds, which bring their own instrumentation, nor for unoptimised builds, where the
# fortified calls do not work.
option(ZEM_DEBIAN_BUILDFLAGS "Build with Debian's hardening flags (dpkg-buildflags)" ON)
find_program(ZEM_DPKG_BUILDFLAGS dpkg-buildflags)
if(ZEM_DEBIAN_BUILDFLAGS AND ZEM_DPKG_BUILDFLAGS AND NOT ZEM_SANITIZE AND NOT ZEM_FUZZ
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  function(zem_debian_flags kind out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${ZEM_DPKG_BUILDFLAGS} --get ${kind}
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O[0-9s]?)$")
    list(JOIN flags " " flags)
    set(${out} "${flags}" PARENT_SCOPE)
  endfunction()
  zem_debian_flags(CPPFLAGS cppflags)
  zem_debian_flags(CXXFLAGS cxxflags)
  zem_debian_flags(LDFLAGS ldflags)
  string(APPEND CMAKE_CXX_FLAGS " ${cppflags} ${cxxflags}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${ldflags}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${ldflags}")
endif()

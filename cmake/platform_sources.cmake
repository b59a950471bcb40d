# The sources of the calling folder for the platform being built: name_win.cpp on Windows,
# name_posix.cpp (and the further suffixes given) elsewhere, every other source on both.
function(velmo_platform_sources out)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(suffixes posix ${ARGN})
  list(JOIN suffixes "|" posix)
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_(${posix})\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_win\\.cpp$")
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

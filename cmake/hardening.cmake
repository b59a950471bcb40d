# The hardening Debian asks of its packages (dpkg-buildflags with hardening=+all), for every
# program of the build: checked string and memory calls, stack protection, and relocations bound
# and made read-only at load. Not under the sanitizers, which bring checks of their own.
option(VELMO_HARDENING "Build with Debian's hardening flags" ON)
if(NOT VELMO_HARDENING OR VELMO_SANITIZE OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

# The checked calls need the optimiser; flags that already choose a level (dpkg-buildflags'
# CPPFLAGS) are left as they are.
if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
  add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
add_compile_options(-fstack-protector-strong -fstack-clash-protection)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
  add_compile_options(-fcf-protection)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)

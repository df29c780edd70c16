# One interface target carries the language level, warnings and strict Qt defines,
# so every target links it instead of relying on global flags.
add_library(desk_options INTERFACE)
target_compile_features(desk_options INTERFACE cxx_std_20)
target_compile_options(desk_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wno-missing-field-initializers>)
target_compile_definitions(desk_options INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_STRICT_ITERATORS)

# Sanitizer builds of the whole suite: scripts/test.sh with DESK_CMAKE_ARGS=-DDESK_SANITIZE=ON
# (address and undefined behaviour) or -DDESK_SANITIZE_THREAD=ON, each in a build directory of
# its own (DESK_BUILD_DIR).
option(DESK_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
option(DESK_SANITIZE_THREAD "Build with the thread sanitizer" OFF)
if(DESK_SANITIZE AND DESK_SANITIZE_THREAD)
  message(FATAL_ERROR "DESK_SANITIZE and DESK_SANITIZE_THREAD cannot be combined")
endif()
if(DESK_SANITIZE)
  target_compile_options(desk_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(desk_options INTERFACE -fsanitize=address,undefined)
elseif(DESK_SANITIZE_THREAD)
  target_compile_options(desk_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(desk_options INTERFACE -fsanitize=thread)
endif()

# Settings a firm's build supplies at configure time. The defaults point at the local
# service that scripts/ sets up, so a fresh checkout runs as it is.
set(DESK_SERVICE_HOST "localhost:8443" CACHE STRING "Host (and port) of the sign-in service, which also serves the demo and forum pages")
set(DESK_HOME_PAGE "localhost:8443" CACHE STRING "Home page address, without a scheme")
set(DESK_SCRAMBLE_FACTOR "372519" CACHE STRING "Six-digit factor of the text scrambler; the service must use the same")
set(DESK_EXTRA_CA_FILE "${CMAKE_SOURCE_DIR}/var/pki/ca.crt" CACHE FILEPATH "Extra trusted CA certificate for the service (empty for none)")

if(NOT DESK_SCRAMBLE_FACTOR MATCHES "^[1-9][0-9][0-9][0-9][0-9][0-9]$")
  message(FATAL_ERROR "DESK_SCRAMBLE_FACTOR must be six decimal digits, got '${DESK_SCRAMBLE_FACTOR}'")
endif()
configure_file(${CMAKE_SOURCE_DIR}/app/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)

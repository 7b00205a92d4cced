# Minimal finder for libcups (raw print jobs).
find_path(CUPS_INCLUDE_DIR cups/cups.h)
find_library(CUPS_LIBRARY NAMES cups)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Cups DEFAULT_MSG CUPS_LIBRARY CUPS_INCLUDE_DIR)
if(Cups_FOUND AND NOT TARGET Cups::Cups)
  add_library(Cups::Cups UNKNOWN IMPORTED)
  set_target_properties(Cups::Cups PROPERTIES
    IMPORTED_LOCATION "${CUPS_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${CUPS_INCLUDE_DIR}")
endif()

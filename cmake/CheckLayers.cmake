# Keeps the house layered: a file of a top folder of src/ includes only its
# own folder and the folders below it. From the bottom up:
#
#   platform < foundation < controls < dialogs < printing < reports < efile
#     < framework < backup, browser < shell < forms < app
#
# The backup and the built-in browser sit beside the shell, below it: they
# include nothing of it (the shell opens the backup window; it reaches the
# browser through foundation/BrowserHook.h), nor each other. A lower layer
# that needs a higher one's service calls through a link the start-up
# installs (foundation/MainWindowLink.h, foundation/ClientManagementLink.h).
#
# Run by CTest as a script: cmake -DROOT=<source folder> -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)

# From the bottom up; the folders of one layer are joined by "+".
set(layers platform foundation controls dialogs printing reports efile framework backup+browser shell forms app)

set(rank 0)
foreach(layer ${layers})
  string(REPLACE "+" ";" folders "${layer}")
  foreach(folder ${folders})
    set(rank_${folder} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

file(GLOB_RECURSE sources RELATIVE "${ROOT}/src" "${ROOT}/src/*.h" "${ROOT}/src/*.cpp" "${ROOT}/src/*.inc")
list(SORT sources)
set(faults "")
foreach(source ${sources})
  string(REGEX MATCH "^[^/]+" from "${source}")
  if(NOT DEFINED rank_${from})
    string(APPEND faults "\n  ${source}: src/${from} has no place in the layers of cmake/CheckLayers.cmake")
    continue()
  endif()
  file(STRINGS "${ROOT}/src/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" to "${header}")
    if(to STREQUAL from OR NOT EXISTS "${ROOT}/src/${header}")
      continue()
    endif()
    if(NOT DEFINED rank_${to} OR NOT rank_${to} LESS rank_${from})
      string(APPEND faults "\n  ${source} includes ${header}")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that go up the house or sideways (see cmake/CheckLayers.cmake):${faults}")
endif()

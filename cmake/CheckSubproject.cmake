# Configures tests/data/subproject in a fresh folder: QUILLANT added to
# another build with add_subdirectory. Run by CTest as a script.
file(REMOVE_RECURSE "${WORK}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${ROOT}/tests/data/subproject" -B "${WORK}" -G Ninja "-DQL_ROOT=${ROOT}"
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${WORK}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring QUILLANT as a subdirectory failed:\n${out}\n${err}")
endif()

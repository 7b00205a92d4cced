# Compiles the sources of a target several at a time: the units of one folder
# are included, in name order, into files of `size` units each, which the
# target compiles in their place. Each unit then stops paying for the headers
# every unit of the folder reads, which is most of a unit's compile time.
#
# A folder of N units makes N / size files, rounded to the nearest (at least
# one), of about equal length: a last file of one or two units would pay for
# all the headers again.
#
# The files name their units by paths relative to themselves, so two clones
# (or two build folders at the same depth) write the same bytes and share
# the compiler cache; CMake's own unity build writes absolute paths.
#
# A unit with its own compile definitions or options is compiled alone.
function(ql_unity target size)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/unity/${target})
  set(groups)
  foreach(src ${sources})
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE ${src})
      set(src ${source_dir}/${src})
    endif()
    get_source_file_property(defs ${src} COMPILE_DEFINITIONS)
    get_source_file_property(opts ${src} COMPILE_OPTIONS)
    get_source_file_property(alone ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(defs OR opts OR alone)
      continue()
    endif()
    get_filename_component(dir ${src} DIRECTORY)
    file(RELATIVE_PATH key ${PROJECT_SOURCE_DIR} ${dir})
    string(MAKE_C_IDENTIFIER "${key}" key)
    if(NOT DEFINED members_${key})
      list(APPEND groups ${key})
      set(members_${key})
    endif()
    list(APPEND members_${key} ${src})
  endforeach()

  set(unity_files)
  foreach(key ${groups})
    list(SORT members_${key})
    set(index 0)
    set(count 0)
    set(content "")
    set(batch)
    list(LENGTH members_${key} total)
    math(EXPR files "(${total} + ${size} / 2) / ${size}")
    if(files LESS 1)
      set(files 1)
    endif()
    math(EXPR per_file "(${total} + ${files} - 1) / ${files}")
    foreach(src ${members_${key}})
      file(RELATIVE_PATH rel ${out_dir} ${src})
      string(APPEND content "#include \"${rel}\"\n")
      list(APPEND batch ${src})
      math(EXPR count "${count} + 1")
      math(EXPR total "${total} - 1")
      if(count EQUAL per_file OR total EQUAL 0)
        set(file ${out_dir}/${key}_${index}.cpp)
        # Written again only when its units change, so a new run of CMake
        # recompiles nothing.
        file(CONFIGURE OUTPUT ${file} CONTENT "// Made by the build from cmake/Unity.cmake.\n${content}" @ONLY)
        list(APPEND unity_files ${file})
        set_source_files_properties(${batch} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
        math(EXPR index "${index} + 1")
        set(count 0)
        set(content "")
        set(batch)
      endif()
    endforeach()
  endforeach()
  target_sources(${target} PRIVATE ${unity_files})
endfunction()

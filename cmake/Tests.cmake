# Every folder under tests/ (but common, data and golden) becomes one test
# executable test_<folder>, run by CTest as one test.
find_package(GTest REQUIRED)
find_program(XVFB_RUN xvfb-run)

file(GLOB QL_TEST_COMMON CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/common/*.cpp
     ${PROJECT_SOURCE_DIR}/tests/common/*.h)
# Qt's own test target puts the build and source folders on every compile
# line (for QFINDTESTDATA, which no test uses), and so keeps the compiler
# cache from serving another clone: the tests take the library through a
# target of their own without them.
add_library(ql_qttest INTERFACE)
target_include_directories(ql_qttest SYSTEM INTERFACE $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(ql_qttest INTERFACE QT_TESTLIB_LIB)
target_link_libraries(ql_qttest INTERFACE $<TARGET_LINKER_FILE:Qt6::Test> Qt6::Core)

add_library(qltestmain STATIC ${QL_TEST_COMMON})
target_link_libraries(qltestmain PUBLIC qlapp ql_qttest GTest::gtest GTest::gmock)
target_include_directories(qltestmain PUBLIC ${PROJECT_SOURCE_DIR}/tests)
# Only the unit that answers for them names the folders: on every test unit's
# compile line they would keep the compiler cache from serving another clone.
set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/common/TestSupport.cpp PROPERTIES COMPILE_DEFINITIONS
  "QL_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\";QL_BINARY_DIR=\"${PROJECT_BINARY_DIR}\"")
# The test programs compile without a precompiled header: the tests' header
# (the test framework, Qt's test library and what most tests include) was
# large enough that loading it into each unit cost more than it saved. In
# the test build their own code is not optimised: the time of a test run is
# spent in the program's code, which keeps its optimisation, while the test
# units, thick with assertion templates, compiled a third faster.
if(QL_TEST_BUILD)
  target_compile_options(qltestmain PRIVATE -O0)
endif()

# In the test build the test programs' own units compile with clang where it
# is installed: at no optimisation it compiles their assertion templates in
# little more than half the time GCC takes. The program's code, and the
# tests' common units that speak to it, keep the project's compiler, so the
# tests run the code the program is built from.
set(ql_test_launcher)
if(QL_TEST_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT QL_BUILD_FUZZ)
  find_program(QL_TEST_CLANG NAMES clang++)
  if(QL_TEST_CLANG)
    set(ql_test_launcher ${PROJECT_SOURCE_DIR}/cmake/compile-with.sh)
    if(CCACHE_PROGRAM)
      list(APPEND ql_test_launcher ${CCACHE_PROGRAM})
    endif()
    list(APPEND ql_test_launcher ${QL_TEST_CLANG} --)
  endif()
endif()

# The longest test programs, longest first: they start first, so that a run
# on few cores does not end on one of them alone while the other cores wait.
set(QL_LONG_TESTS respond entry printruns property browser wage retirement income)

file(GLOB QL_TEST_DIRS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*)
foreach(dir ${QL_TEST_DIRS})
  if(NOT IS_DIRECTORY ${dir})
    continue()
  endif()
  get_filename_component(area ${dir} NAME)
  if(area STREQUAL "common" OR area STREQUAL "data" OR area STREQUAL "golden")
    continue()
  endif()
  file(GLOB_RECURSE area_sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT area_sources)
    continue()
  endif()
  add_executable(test_${area} ${area_sources})
  target_link_libraries(test_${area} PRIVATE qltestmain)
  # Most test programs declare no class of their own for moc: their moc
  # step and its generated unit would only cost the build time.
  set(area_moc OFF)
  foreach(src ${area_sources})
    file(STRINGS ${src} moc_lines REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
    if(moc_lines)
      set(area_moc ON)
      break()
    endif()
  endforeach()
  set_target_properties(test_${area} PROPERTIES AUTOMOC ${area_moc})
  # Test files of one folder share most of their headers and templates:
  # compiling them several at a time saves most of the work on a small machine.
  ql_unity(test_${area} 32)
  if(ql_test_launcher)
    set_target_properties(test_${area} PROPERTIES CXX_COMPILER_LAUNCHER "${ql_test_launcher}")
  else()
    # Fixtures in anonymous namespaces meet in one unit there; that is harmless.
    target_compile_options(test_${area} PRIVATE -Wno-subobject-linkage)
  endif()
  if(QL_TEST_BUILD)
    target_compile_options(test_${area} PRIVATE -O0)
  endif()
  if(area STREQUAL "browser" AND XVFB_RUN)
    add_test(NAME ${area} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24 -nolisten tcp" $<TARGET_FILE:test_${area}>)
  elseif(area STREQUAL "respond")
    # Its window thread keeps one core busy: two programs at once, one on the
    # window's own jobs, the TIN-matching files and the W-2 window, the other
    # on the rest (the jobs that copy the returns and the text import's
    # options that change those on file), take half the time.
    set(respond_first "BulkJobResponseTest.EveryJobKeeps*:BulkJobResponseTest.TinMatching*:W2JobResponseTest.*")
    add_test(NAME ${area} COMMAND test_${area} "--ql-part=${respond_first}" "--ql-part=*-${respond_first}")
  else()
    add_test(NAME ${area} COMMAND test_${area})
  endif()
  set_tests_properties(${area} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QL_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT 1200)
  list(FIND QL_LONG_TESTS ${area} long_index)
  if(long_index GREATER -1)
    math(EXPR long_cost "100 - ${long_index}")
    set_tests_properties(${area} PROPERTIES COST ${long_cost})
  endif()
  # The responsiveness tests time the window's answers: no other test program
  # may take the processor they run on. They hold four of the run's slots: on
  # a machine of four cores or fewer they run alone; on a larger one, beside
  # at most four other test programs, with cores to spare.
  if(area STREQUAL "respond")
    set_tests_properties(${area} PROPERTIES PROCESSORS 4)
  endif()
endforeach()

# Only the browser's tests link the web engine. It runs there without its
# sandbox (which refuses to start as root) and without a graphics card, in a
# real X window on a virtual screen where one can be had.
if(TARGET test_browser)
  target_link_libraries(test_browser PRIVATE qlbrowser)
  if(XVFB_RUN)
    set(browser_platform xcb)
  else()
    set(browser_platform offscreen)
  endif()
  set_tests_properties(browser PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=${browser_platform};QL_SOURCE_DIR=${PROJECT_SOURCE_DIR};QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --log-level=3")
endif()

# The entry and import tests queue clicks in the window system's own queue,
# as the X server delivers them: only they see Qt's private window-system
# interface (Qt's Gui package declares its target; the headers come with
# Debian's qt6-base-private-dev).
foreach(area entry imports)
  if(TARGET test_${area})
    target_link_libraries(test_${area} PRIVATE Qt6::GuiPrivate)
  endif()
endforeach()

# Includes run down the house, never up.
add_test(NAME layers COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)

# The project builds as a subdirectory of another build too.
if(PROJECT_IS_TOP_LEVEL)
  add_test(NAME subproject COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR}
           -DWORK=${PROJECT_BINARY_DIR}/subproject-check -P ${PROJECT_SOURCE_DIR}/cmake/CheckSubproject.cmake)
endif()

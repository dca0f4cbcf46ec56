# The build tree holds a copy laid out as an installed program, so it runs in place:
#   dist/zuvuvuz, dist/lib*.so     program, framework libraries and process-module plug-ins
#   dist/data/                     master catalogue, project template, style sheets, graphics, units
#   dist/locale/ dist/fonts/ dist/resources/
set(VN_DIST_DIR      "${CMAKE_BINARY_DIR}/dist")
set(VN_MODULES_DIR   "${VN_DIST_DIR}")
set(VN_DATA_DIR      "${VN_DIST_DIR}/data")
set(VN_LOCALE_DIR    "${VN_DIST_DIR}/locale")
set(VN_FONTS_DIR     "${VN_DIST_DIR}/fonts")
set(VN_RESOURCES_DIR "${VN_DIST_DIR}/resources")
set(VN_TEST_BIN_DIR  "${CMAKE_BINARY_DIR}/tests")
file(MAKE_DIRECTORY ${VN_DIST_DIR} ${VN_MODULES_DIR} ${VN_DATA_DIR} ${VN_LOCALE_DIR} ${VN_FONTS_DIR} ${VN_RESOURCES_DIR})

set(CMAKE_BUILD_RPATH "${VN_DIST_DIR};${VN_MODULES_DIR}")

# vn_shared_library(<target>): a framework library placed beside the program.
function(vn_shared_library target)
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${VN_DIST_DIR}"
    RUNTIME_OUTPUT_DIRECTORY "${VN_DIST_DIR}")
endfunction()

# vn_plugin(<target>): a process-module plug-in placed beside the program.
function(vn_plugin target)
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${VN_MODULES_DIR}")
endfunction()


# Sources listed for a test or benchmark that do not exist yet (work in progress elsewhere in
# the tree) skip that executable with a warning instead of breaking configuration for everyone.
function(_vn_sources_exist out)
  foreach(src ${ARGN})
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
    endif()
    if(NOT EXISTS "${src}")
      set(${out} FALSE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

# vn_add_gtest(<target> SOURCES ... [LIBS ...] [GUI] [SERIAL])
# One test executable; every test case becomes its own CTest test so ctest -j spreads them.
# Each test of a GUI program runs on a virtual display of its own (scripts/on-own-display): on a
# display shared with the tests running beside it, their windows and the one pointer would move
# its keyboard focus and its controls' hover look. SERIAL tests run with no other test beside them:
# they drive the pointer and the keyboard through the display server and wait for the toolkit's
# answer, which a machine busy with other tests delays.
function(vn_add_gtest target)
  if(NOT VN_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "GUI;SERIAL" "" "SOURCES;LIBS" ${ARGN})
  _vn_sources_exist(_ok ${A_SOURCES})
  if(NOT A_SOURCES OR NOT _ok)
    message(WARNING "${target}: sources missing, test executable skipped")
    return()
  endif()
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  # Shared test helpers (header only), such as the toolkit start of the GUI test programs.
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/modules/vngui/tests/include)
  target_compile_definitions(${target} PRIVATE
    VN_DIST_DIR="${VN_DIST_DIR}"
    VN_MODULES_DIR="${VN_MODULES_DIR}"
    VN_DATA_DIR="${VN_DATA_DIR}"
    VN_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VN_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${VN_TEST_BIN_DIR}")
  set(labels unit)
  if(A_GUI)
    set(labels gui)
    # Read by the test discovery below: the programs are listed and run through it.
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/scripts/on-own-display")
  endif()
  set(serial FALSE)
  if(A_SERIAL)
    set(serial TRUE)
  endif()
  # The sanitizers check every memory access and keep freed memory aside: a test runs several
  # times slower, so it is given longer. A normal build keeps its own limits.
  set(timeout 300)
  set(discovery 60)
  if(VN_SANITIZE)
    set(timeout 1200)
    set(discovery 240)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT ${discovery}
    WORKING_DIRECTORY "${VN_TEST_BIN_DIR}"
    PROPERTIES LABELS "${labels}" TIMEOUT ${timeout} RUN_SERIAL ${serial})
endfunction()

# vn_add_benchmark(<target> SOURCES ... [LIBS ...])
# Built always; CTest runs each once, briefly, so benchmarks do not rot. Figures are read by people.
function(vn_add_benchmark target)
  if(NOT VN_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  _vn_sources_exist(_ok ${A_SOURCES})
  if(NOT A_SOURCES OR NOT _ok)
    message(WARNING "${target}: sources missing, benchmark skipped")
    return()
  endif()
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main Threads::Threads)
  target_compile_definitions(${target} PRIVATE
    VN_DIST_DIR="${VN_DIST_DIR}" VN_DATA_DIR="${VN_DATA_DIR}" VN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  if(VN_BUILD_TESTS)
    add_test(NAME ${target}.smoke COMMAND ${target} --benchmark_min_time=0.001)
    set(timeout 300)
    if(VN_SANITIZE)
      set(timeout 1200)
    endif()
    set_tests_properties(${target}.smoke PROPERTIES LABELS bench TIMEOUT ${timeout})
    if(VN_SANITIZE)
      # A benchmark starts the toolkit once for the whole process and leaves it to the exit;
      # the leak check belongs to the tests, which run the same code and end the toolkit.
      set_tests_properties(${target}.smoke PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endif()
  endif()
endfunction()

# vn_add_subdirectories(<dir>...): adds each folder that has a CMakeLists.txt, so folders
# that have no code yet cost nothing.
function(vn_add_subdirectories)
  foreach(d ${ARGN})
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt")
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()

# vn_add_all_subdirectories(): adds every subfolder with a CMakeLists.txt (test folders
# shared by several owners: one executable per subfolder).
function(vn_add_all_subdirectories)
  file(GLOB _dirs LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(d ${_dirs})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${d} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt)
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()

# Helpers that turn folders into targets, so that adding a source file or a
# test file never needs an edit of a CMakeLists.

function(mtw_sources out dirs)
  set(all)
  foreach(d IN LISTS dirs)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${d}/*.cpp)
    # A program's entry point (main.cpp) is not part of the shared library.
    list(FILTER found EXCLUDE REGEX "/main\\.cpp$")
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# The floors, read once from cmake/floors.txt: the floor of every folder and
# the few uses across a floor that stand for now. mtw_library and
# mtw_program refuse a dependency that is not on a lower floor, so the build
# cannot drift from the list that scripts/check-floors and ARCHITECTURE.md
# follow.
function(mtw_read_floors file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(STRINGS ${file} lines)
  set(floor 0)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    if(line MATCHES "^([^ \t]+)[ \t]*->[ \t]*([^ \t]+)$")
      set_property(GLOBAL APPEND PROPERTY MTW_FLOOR_ALLOWED "${CMAKE_MATCH_1}->${CMAKE_MATCH_2}")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" folders "${line}")
    foreach(f IN LISTS folders)
      set_property(GLOBAL PROPERTY MTW_FLOOR_${f} ${floor})
    endforeach()
    math(EXPR floor "${floor} + 1")
  endforeach()
endfunction()

# mtw_floor_of(dir out_folder out_floor): the folder name of floors.txt for a
# directory of the checkout (src/model gives model) and its floor.
function(mtw_floor_of dir out_folder out_floor)
  string(REGEX REPLACE "^src/" "" folder "${dir}")
  get_property(floor GLOBAL PROPERTY MTW_FLOOR_${folder})
  if("${floor}" STREQUAL "")
    message(FATAL_ERROR "Folder ${dir} has no floor: add it to cmake/floors.txt")
  endif()
  set(${out_folder} ${folder} PARENT_SCOPE)
  set(${out_floor} ${floor} PARENT_SCOPE)
endfunction()

# mtw_check_uses(dir libs...): every library of ours that `dir` uses sits on a
# lower floor, or the use is one that floors.txt allows. The folder must have a
# floor at once; the uses are checked when the whole project is read
# (mtw_check_all_uses), so that a library named before it is defined, on its
# floor or above, is refused as well: the order of the CMakeLists does not
# matter.
function(mtw_check_uses dir)
  mtw_floor_of(${dir} me my_floor)
  string(REPLACE ";" "," libs "${ARGN}")
  set_property(GLOBAL APPEND PROPERTY MTW_FLOOR_USES "${dir}:${libs}")
  get_property(scheduled GLOBAL PROPERTY MTW_FLOOR_USES_SCHEDULED)
  if(NOT scheduled)
    set_property(GLOBAL PROPERTY MTW_FLOOR_USES_SCHEDULED TRUE)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL mtw_check_all_uses)
  endif()
endfunction()

# mtw_check_all_uses(): the check of every use that mtw_check_uses noted, run
# at the end of the top directory, when every target is defined. A name that
# is no target then is no library of ours (a system library): it has no floor.
function(mtw_check_all_uses)
  get_property(allowed GLOBAL PROPERTY MTW_FLOOR_ALLOWED)
  get_property(uses GLOBAL PROPERTY MTW_FLOOR_USES)
  foreach(use IN LISTS uses)
    string(REGEX MATCH "^([^:]*):(.*)$" _ "${use}")
    set(dir ${CMAKE_MATCH_1})
    string(REPLACE "," ";" libs "${CMAKE_MATCH_2}")
    mtw_floor_of(${dir} me my_floor)
    foreach(lib IN LISTS libs)
      if(NOT TARGET ${lib})
        continue()
      endif()
      get_target_property(other ${lib} MTW_FOLDER)
      if(NOT other)
        continue()
      endif()
      get_property(other_floor GLOBAL PROPERTY MTW_FLOOR_${other})
      if("${other}" STREQUAL "${me}" OR other_floor LESS my_floor OR "${me}->${other}" IN_LIST allowed)
        continue()
      endif()
      message(FATAL_ERROR "${dir} uses ${lib} (${other}), which is not on a lower floor in cmake/floors.txt")
    endforeach()
  endforeach()
endfunction()

# mtw_library(name dir deps...): a static library of the folder's sources on
# the folder's floor, with its link check. An empty folder still gives a
# target, so dependents link.
function(mtw_library name dir)
  mtw_check_uses(${dir} ${ARGN})
  mtw_floor_of(${dir} folder floor)
  mtw_sources(srcs "${dir}")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  set_target_properties(${name} PROPERTIES MTW_FOLDER ${folder})
  mtw_floor_check(${name})
endfunction()

# mtw_program(name dir libs... [ALL]): an executable of the folder's main.cpp
# linked to the given libraries; with ALL, of every source of the folder (tools
# and examples that are not part of a library).
function(mtw_program name dir)
  set(libs ${ARGN})
  list(REMOVE_ITEM libs ALL)
  if("ALL" IN_LIST ARGN)
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  elseif(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/main.cpp)
    set(srcs ${CMAKE_SOURCE_DIR}/${dir}/main.cpp)
  else()
    set(srcs)
  endif()
  mtw_check_uses(${dir} ${libs})
  if(srcs)
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${libs})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/${dir})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/extra.cmake)
      include(${CMAKE_SOURCE_DIR}/${dir}/extra.cmake)
    endif()
  endif()
endfunction()

# mtw_floor_check(lib): links every object of the library, with only the
# libraries it declares, into a small program. A symbol that the library takes
# from a floor above it (or from a program) is then missing and the build fails.
function(mtw_floor_check lib)
  get_target_property(type ${lib} TYPE)
  if(NOT type STREQUAL "STATIC_LIBRARY")
    return()
  endif()
  set(main ${CMAKE_BINARY_DIR}/floorcheck/main.cpp)
  if(NOT EXISTS ${main})
    file(WRITE ${main} "int main() { return 0; }\n")
  endif()
  add_executable(floorcheck_${lib} ${main})
  set_target_properties(floorcheck_${lib} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/floorcheck)
  target_link_libraries(floorcheck_${lib} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
endfunction()

# Every folder under tests/ that holds sources is one GoogleTest executable,
# named after its path: tests/platform/base gives test_platform_base. The
# folders mirror the tree: tests/<floor>/ for a library, tests/programs/<name>/
# for a program. A folder may hold extra.cmake for what it needs beyond that.
function(mtw_test_dirs root)
  file(GLOB_RECURSE children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${root}/*)
  foreach(child IN LISTS children)
    if(NOT IS_DIRECTORY ${child})
      continue()
    endif()
    file(RELATIVE_PATH area ${root} ${child})
    # The shared fixtures are no test program of their own.
    if(area MATCHES "^support(/|$)")
      continue()
    endif()
    file(GLOB srcs CONFIGURE_DEPENDS ${child}/*.cpp)
    if(NOT srcs)
      continue()
    endif()
    string(REPLACE "/" "_" area ${area})
    set(target test_${area})
    add_executable(${target} ${srcs} ${root}/support/default_environment.cpp
      ${root}/support/per_test_dir.cpp)
    # Tests live apart from the programs, so build/bin holds what a user runs.
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${target} PRIVATE mtw_core GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
    target_include_directories(${target} PRIVATE ${child} ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${target} PRIVATE
      MTW_SOURCE_DIR="${CMAKE_SOURCE_DIR}" MTW_BINARY_DIR="${CMAKE_BINARY_DIR}")
    if(EXISTS ${child}/extra.cmake)
      include(${child}/extra.cmake)
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endforeach()
endfunction()

# Every .cpp under bench/ is one Google Benchmark executable bench_<name>.
function(mtw_bench_dir root)
  file(GLOB srcs CONFIGURE_DEPENDS ${root}/*.cpp)
  foreach(src IN LISTS srcs)
    get_filename_component(n ${src} NAME_WE)
    add_executable(bench_${n} ${src})
    set_target_properties(bench_${n} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    target_link_libraries(bench_${n} PRIVATE mtw_core benchmark::benchmark benchmark::benchmark_main)
  endforeach()
endfunction()

# Every .cpp under fuzz/ is one libFuzzer target fuzz_<name>.
function(mtw_fuzz_dir root)
  file(GLOB srcs CONFIGURE_DEPENDS ${root}/*.cpp)
  foreach(src IN LISTS srcs)
    get_filename_component(n ${src} NAME_WE)
    add_executable(fuzz_${n} ${src})
    set_target_properties(fuzz_${n} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    target_compile_options(fuzz_${n} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${n} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${n} PRIVATE mtw_core)
  endforeach()
endfunction()

# mtw_fuzz_replay_dir(root): without libFuzzer, each fuzz target of `root` is
# built with a driver that replays its kept inputs (root/corpus/<name>), and
# the replay is a test: the ordinary build keeps the targets in step with the
# code they feed.
function(mtw_fuzz_replay_dir root)
  file(GLOB srcs CONFIGURE_DEPENDS ${root}/*.cpp)
  foreach(src IN LISTS srcs)
    get_filename_component(n ${src} NAME_WE)
    add_executable(fuzz_replay_${n} ${src} ${CMAKE_SOURCE_DIR}/tests/support/fuzz_replay.cpp)
    set_target_properties(fuzz_replay_${n} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_include_directories(fuzz_replay_${n} PRIVATE ${root})
    target_link_libraries(fuzz_replay_${n} PRIVATE mtw_core)
    add_test(NAME fuzz_replay_${n} COMMAND fuzz_replay_${n} ${root}/corpus/${n})
  endforeach()
endfunction()

# mtw_help_file(program source name [dir]): compiles a help source with helpc
# into `name` in `dir` of the build (default: beside the programs), before
# `program` is built.
function(mtw_help_file program source name)
  set(dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  if(ARGC GREATER 3)
    set(dir ${ARGV3})
  endif()
  set(out ${dir}/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND helpc ${source} ${out}
    DEPENDS helpc ${source}
    COMMENT "Compiling the help file ${name}")
  add_custom_target(${program}_help ALL DEPENDS ${out})
  add_dependencies(${program} ${program}_help)
endfunction()

# mtw_own_settings(): every test added so far by add_test (the scripts: the
# GoogleTest programs do it themselves, in tests/support) runs with the
# settings of the test alone: the machine's setting file is left out (an
# empty MTW_CONFIG) and no setting comes from the caller's environment. The
# names are those of the settings module, so a new setting is cleared too.
function(mtw_own_settings)
  set(module ${CMAKE_SOURCE_DIR}/src/platform/base/settings.cpp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${module})
  file(READ ${module} text)
  string(REGEX MATCHALL "\"MTW_[A-Z_]+\"" quoted "${text}")
  set(mods "MTW_CONFIG=set:" "NO_COLOR=unset:")
  foreach(q IN LISTS quoted)
    string(REPLACE "\"" "" name ${q})
    if(NOT name STREQUAL "MTW_CONFIG")
      list(APPEND mods "${name}=unset:")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES mods)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(NOT tests)
    return()
  endif()
  if(CMAKE_VERSION VERSION_LESS 3.22)
    # No way to unset a variable before 3.22: the setting file, at least.
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT "MTW_CONFIG=")
  else()
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT_MODIFICATION ${mods})
  endif()
endfunction()

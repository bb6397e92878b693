# SPDX-License-Identifier: GPL-2.0-or-later
# libFuzzer targets (clang only), built in a folder of their own:
#
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DSUITE_FUZZ=ON
#   cmake --build build-fuzz --target fuzz
#
# SUITE_FUZZ builds the fuzz targets of every folder; a folder's own option
# (Z80_FUZZ, GAME_FUZZ, CATALOGUE_FUZZ) builds only its own. scripts/fuzz.sh builds the
# target `fuzz` and runs every target listed in fuzz-targets.txt of the build folder.
#
#   suite_fuzz_target(NAME SOURCES src... [LIBRARIES lib...] [CORPUS dir...]
#                     [DICTIONARY file] [OPTIONS -flag=value...] [DEPENDS target...])
#       An executable linked with -fsanitize=fuzzer,address,undefined, built by
#       `fuzz` and listed for scripts/fuzz.sh. CORPUS: seed folders, made at
#       build time by the DEPENDS targets; OPTIONS: libFuzzer flags of every run.
#   suite_fuzz_instrument()
#       Compiles every later target of the calling folder and its subfolders
#       with the fuzzer's coverage and the sanitizers, so that the libraries a
#       fuzz target links are explored as deeply as its own file.

option(SUITE_FUZZ "Build every libFuzzer target of the suite (clang only)" OFF)
set(SUITE_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
set(SUITE_FUZZ_LIST ${CMAKE_BINARY_DIR}/fuzz-targets.txt)
add_custom_target(fuzz)

macro(suite_fuzz_instrument)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "Fuzz targets need clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endmacro()

function(suite_fuzz_target name)
  cmake_parse_arguments(F "" "DICTIONARY" "SOURCES;LIBRARIES;CORPUS;OPTIONS;DEPENDS" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "Fuzz targets need clang (CC=clang CXX=clang++)")
  endif()
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE ${SUITE_FUZZ_FLAGS})
  target_link_options(${name} PRIVATE ${SUITE_FUZZ_FLAGS})
  target_link_libraries(${name} PRIVATE ${F_LIBRARIES})
  if(F_DEPENDS)
    add_dependencies(${name} ${F_DEPENDS})
  endif()
  add_dependencies(fuzz ${name})
  if(F_DICTIONARY)
    get_filename_component(F_DICTIONARY ${F_DICTIONARY} ABSOLUTE)
  else()
    set(F_DICTIONARY -)
  endif()
  list(JOIN F_OPTIONS " " options)
  list(JOIN F_CORPUS " " corpus)
  if(NOT options)
    set(options -)
  endif()
  if(NOT corpus)
    set(corpus -)
  endif()
  # name, program, dictionary, options, seed folders: one line, tab-separated, "-" for none.
  set_property(GLOBAL APPEND_STRING PROPERTY SUITE_FUZZ_TARGETS
      "${name}\t$<TARGET_FILE:${name}>\t${F_DICTIONARY}\t${options}\t${corpus}\n")
endfunction()

# Called once at the end of the top-level CMakeLists.txt.
function(suite_write_fuzz_list)
  get_property(targets GLOBAL PROPERTY SUITE_FUZZ_TARGETS)
  if(targets)
    file(GENERATE OUTPUT ${SUITE_FUZZ_LIST} CONTENT "${targets}")
  else()
    file(REMOVE ${SUITE_FUZZ_LIST})
  endif()
endfunction()

# SPDX-License-Identifier: GPL-2.0-or-later
# zxrun and pmdrun for Windows: console programs whose Allegro window shows the machine.
set(runtimes ${SUITE_SOURCE_DIR}/runtimes)
# The source lists and the core's compile options of the native build.
include(${runtimes}/frame/sources.cmake)
include(${runtimes}/frame/z80core/sources.cmake)
include(${runtimes}/zxwinf/sources.cmake)
include(${runtimes}/pmdwinf/sources.cmake)
list(TRANSFORM Z80CORE_SOURCES PREPEND ${runtimes}/frame/z80core/)
list(TRANSFORM RUNTIME_FRAME_SOURCES PREPEND ${runtimes}/frame/)
list(TRANSFORM ZXWINF_MACHINE_SOURCES PREPEND ${runtimes}/zxwinf/)
list(TRANSFORM ZX_TAPE_SOURCES PREPEND ${runtimes}/zxwinf/)
list(TRANSFORM ZX_FORMATS_SOURCES PREPEND ${runtimes}/zxwinf/formats/)
list(TRANSFORM PMDWINF_MACHINE_SOURCES PREPEND ${runtimes}/pmdwinf/)

add_library(z80core STATIC ${Z80CORE_SOURCES})
target_include_directories(z80core PUBLIC ${runtimes}/frame)
target_compile_options(z80core PRIVATE ${Z80CORE_COMPILE_OPTIONS})

add_library(runtime_frame STATIC ${RUNTIME_FRAME_SOURCES}
    ${common}/allegro_pacer.cpp ${common}/quit_request.cpp ${common}/allegro_input_pump.cpp ${common}/allegro_window_wake.cpp
    ${common}/window_scale.cpp ${common}/window_identity.cpp ${common}/startup_message.cpp
    ${common}/program_version.cpp)
target_include_directories(runtime_frame PUBLIC ${runtimes}/frame ${common})
# A console program: main() is the entry point and the console shows the start-up line.
target_compile_definitions(runtime_frame PUBLIC ALLEGRO_USE_CONSOLE)
target_compile_options(runtime_frame PUBLIC -O2)
target_link_libraries(runtime_frame PUBLIC z80core allegro)

# zlib's static library, so that the programs need no zlib DLL.
find_library(ZLIB_STATIC NAMES libz.a REQUIRED)
find_path(ZLIB_INCLUDE zlib.h REQUIRED)
set(zx ${runtimes}/zxwinf)
add_library(zxwinf_machine STATIC
    ${ZXWINF_MACHINE_SOURCES} ${ZX_TAPE_SOURCES} ${ZX_FORMATS_SOURCES} ${ZX_ROM_SOURCE})
target_include_directories(zxwinf_machine PUBLIC ${zx} PRIVATE ${ZLIB_INCLUDE})
target_link_libraries(zxwinf_machine PUBLIC runtime_frame ${ZLIB_STATIC})

add_library(pmdwinf_machine STATIC ${PMDWINF_MACHINE_SOURCES} ${PMD_ROM_SOURCE})
target_include_directories(pmdwinf_machine PUBLIC ${runtimes}/pmdwinf)
target_link_libraries(pmdwinf_machine PUBLIC runtime_frame)

# <name>.exe (windowed) and <name>-fullscreen.exe, each checked to hold no snapshot marker.
function(windows_runtime name source machine_lib)
  foreach(variant WINDOWED FULLSCREEN)
    set(exe ${name})
    if(variant STREQUAL FULLSCREEN)
      set(exe ${name}-fullscreen)
    endif()
    add_executable(${exe} ${source})
    target_compile_definitions(${exe} PRIVATE RUNTIME_VARIANT_${variant})
    target_link_libraries(${exe} PRIVATE ${machine_lib})
    add_custom_command(TARGET ${exe} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DIMAGE=$<TARGET_FILE:${exe}>
                -P ${runtimes}/frame/cmake/check_no_marker.cmake
        VERBATIM)
  endforeach()
endfunction()

windows_runtime(zxrun ${runtimes}/zxwinf/zxwinf.cpp zxwinf_machine)
windows_runtime(pmdrun ${runtimes}/pmdwinf/pmdwinf.cpp pmdwinf_machine)

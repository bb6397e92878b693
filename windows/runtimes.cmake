# zxrun and pmdrun for Windows: console programs whose Allegro window shows the machine.
set(runtimes ${SUITE_SOURCE_DIR}/runtimes)

add_library(z80core STATIC ${runtimes}/frame/z80core/z80.cpp)
target_include_directories(z80core PUBLIC ${runtimes}/frame)
target_compile_options(z80core PRIVATE -O2 -fno-tree-vectorize -fno-tree-slp-vectorize -fno-exceptions -fno-rtti)

add_library(runtime_frame STATIC
    ${runtimes}/frame/machine_state.cpp ${runtimes}/frame/runtime.cpp ${runtimes}/frame/runtime_options.cpp
    ${runtimes}/frame/runtime_sound.cpp ${runtimes}/frame/beeper_synth.cpp ${runtimes}/frame/sound_fifo.cpp
    ${runtimes}/frame/screen_mode.cpp ${runtimes}/frame/self_path.cpp ${runtimes}/frame/snapshot_source.cpp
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
    ${zx}/zx_machine.cpp ${zx}/zx_ports.cpp ${zx}/zx_screen.cpp ${zx}/zx_snapshot.cpp ${zx}/zx_tape.cpp
    ${zx}/zx_core_state.cpp ${zx}/formats/zx_format.cpp ${zx}/formats/sna_format.cpp ${zx}/formats/z80_format.cpp
    ${zx}/formats/szx_format.cpp ${zx}/formats/tap_format.cpp ${ZX_ROM_SOURCE})
target_include_directories(zxwinf_machine PUBLIC ${zx} PRIVATE ${ZLIB_INCLUDE})
target_link_libraries(zxwinf_machine PUBLIC runtime_frame ${ZLIB_STATIC})

add_library(pmdwinf_machine STATIC
    ${runtimes}/pmdwinf/pmd_machine.cpp ${runtimes}/pmdwinf/pmd_ports.cpp ${runtimes}/pmdwinf/pmd_screen.cpp
    ${runtimes}/pmdwinf/pmd_snapshot.cpp ${PMD_ROM_SOURCE})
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

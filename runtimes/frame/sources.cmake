# SPDX-License-Identifier: GPL-2.0-or-later
# The runtime frame's sources, shared by the native build and the Windows build.
set(RUNTIME_FRAME_DIR ${CMAKE_CURRENT_LIST_DIR})
set(RUNTIME_FRAME_SOURCES
    machine_state.cpp runtime.cpp runtime_options.cpp runtime_sound.cpp beeper_synth.cpp sound_fifo.cpp
    screen_mode.cpp self_path.cpp snapshot_source.cpp)

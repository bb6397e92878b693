# SPDX-License-Identifier: GPL-2.0-or-later
# The game's sources, shared by the native build and the Windows build.
set(NIRK_GAME_DIR ${CMAKE_CURRENT_LIST_DIR})
set(NIRK_GAME_SOURCES
  ambient.cpp beasts.cpp colour_cycling.cpp command_line.cpp datafile_check.cpp datafile_inflate.cpp
  datafile_objects.cpp debug_mode.cpp game_loop.cpp game_state.cpp hardware.cpp help_and_version.cpp input_state.cpp level_table.cpp
  levels.cpp palette_preparation.cpp player.cpp primitives.cpp resources.cpp screens.cpp sound.cpp status_panel.cpp
  window_scaling.cpp zobraz.cpp)

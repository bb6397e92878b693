# SPDX-License-Identifier: GPL-2.0-or-later
# The JPEG loader's sources, shared by the native build, its fuzz target and the Windows build.
set(JPEGD_DIR ${CMAKE_CURRENT_LIST_DIR})
set(JPEGD_SOURCES load_jpeg.cpp jpeg_packfile_src.cpp)

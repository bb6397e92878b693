# SPDX-License-Identifier: GPL-2.0-or-later
# The Z80 core's sources and compile options, shared by the native build and the Windows build.
set(Z80CORE_SOURCES z80.cpp)
# The instruction loop is the runtimes' hot path: optimise it in every build type.
# Vectorising it packs the register locals into SSE registers on every
# instruction (measured: half the speed), so vectorisation is off.
set(Z80CORE_COMPILE_OPTIONS
    -O2 $<$<CXX_COMPILER_ID:GNU>:-fno-tree-vectorize -fno-tree-slp-vectorize> -fno-exceptions -fno-rtti)

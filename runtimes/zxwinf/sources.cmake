# SPDX-License-Identifier: GPL-2.0-or-later
# The ZX Spectrum machine's sources, shared by the native build and the Windows build.
set(ZXWINF_DIR ${CMAKE_CURRENT_LIST_DIR})
set(ZXWINF_MACHINE_SOURCES zx_machine.cpp zx_ports.cpp zx_screen.cpp zx_snapshot.cpp)
# The tape loader on the Z80 core and the core's state as the snapshot formats hold it.
set(ZX_TAPE_SOURCES zx_tape.cpp zx_core_state.cpp)
# The snapshot and tape files (formats/).
set(ZX_FORMATS_SOURCES zx_format.cpp sna_format.cpp z80_format.cpp szx_format.cpp tap_format.cpp)

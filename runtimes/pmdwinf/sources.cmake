# SPDX-License-Identifier: GPL-2.0-or-later
# The PMD-85 machine's sources, shared by the native build and the Windows build.
set(PMDWINF_MACHINE_SOURCES pmd_machine.cpp pmd_ports.cpp pmd_screen.cpp pmd_snapshot.cpp)

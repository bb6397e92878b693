# SPDX-License-Identifier: GPL-2.0-or-later
# The Windows programs, cross-built by the MinGW-w64 project in windows/ into bin/windows:
# Alleg40.dll, zxrun.exe, zxrun-fullscreen.exe, pmdrun.exe and pmdrun-fullscreen.exe, and the
# game's folder nirk/ (nirkw.exe, nirkf.exe, Alleg40.dll, nirkz.dat). The same sources are also
# built for 64-bit Windows into bin/windows-x86_64, for tests only: 64-bit Wine runs them on
# machines that cannot run 32-bit programs. The packagers carry the 32-bit programs alone.
# Included by runtimes/ once the ROM sources the runtimes embed are defined.
include(ExternalProject)
include(${CMAKE_SOURCE_DIR}/cmake/DebianSource.cmake)

debian_source(allegro4.4 allegro_tarball allegro_sha256)
debian_source(libjpeg-turbo jpeg_tarball jpeg_sha256)

# windows_programs(<target> <toolchain prefix> <toolchain file> <output folder>): the project
# is built in the build folder under the output folder's name.
function(windows_programs target prefix toolchain output_dir)
  get_filename_component(name ${output_dir} NAME)
  foreach(compiler ${prefix}-gcc-posix ${prefix}-g++-posix)
    find_program(found_${compiler} ${compiler})
    if(NOT found_${compiler})
      message(FATAL_ERROR "${compiler} not found: run scripts/install-deps.sh")
    endif()
  endforeach()
  set(products)
  foreach(program zxrun zxrun-fullscreen pmdrun pmdrun-fullscreen)
    list(APPEND products ${output_dir}/${program}.exe)
  endforeach()
  list(APPEND products ${output_dir}/Alleg40.dll)
  foreach(file nirkw.exe nirkf.exe Alleg40.dll nirkz.dat)
    list(APPEND products ${output_dir}/nirk/${file})
  endforeach()
  ExternalProject_Add(${target}
      SOURCE_DIR ${CMAKE_SOURCE_DIR}/windows
      BINARY_DIR ${CMAKE_BINARY_DIR}/${name}
      CMAKE_GENERATOR Ninja
      CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/${toolchain}
                 -DCMAKE_BUILD_TYPE=Release
                 -DSUITE_SOURCE_DIR=${CMAKE_SOURCE_DIR}
                 -DALLEGRO_TARBALL=${allegro_tarball} -DALLEGRO_SHA256=${allegro_sha256}
                 -DJPEG_TARBALL=${jpeg_tarball} -DJPEG_SHA256=${jpeg_sha256}
                 -DZX_ROM_SOURCE=${ZX_ROM_SOURCE} -DPMD_ROM_SOURCE=${PMD_ROM_SOURCE}
                 -DLEVEL_TABLE_DIR=${CMAKE_BINARY_DIR}/game/levels
                 -DNIRKZ_DAT=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/nirkz.dat
                 -DOUTPUT_DIR=${output_dir}
                 -DSUITE_VERSION=${PROJECT_VERSION}
      INSTALL_COMMAND ""
      BUILD_ALWAYS ON
      BUILD_BYPRODUCTS ${products}
      USES_TERMINAL_BUILD ON)
  add_dependencies(${target} runtime_rom_sources nirk_level_table nirkz_dat)
endfunction()

set(WINDOWS_PROGRAMS_DIR ${CMAKE_BINARY_DIR}/bin/windows CACHE INTERNAL "")
set(WINDOWS64_PROGRAMS_DIR ${CMAKE_BINARY_DIR}/bin/windows-x86_64 CACHE INTERNAL "")
windows_programs(windows_programs i686-w64-mingw32 mingw-i686.cmake ${WINDOWS_PROGRAMS_DIR})
windows_programs(windows64_programs x86_64-w64-mingw32 mingw-x86_64.cmake ${WINDOWS64_PROGRAMS_DIR})

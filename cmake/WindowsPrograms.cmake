# The Windows programs, cross-built by the MinGW-w64 project in windows/ into bin/windows:
# Alleg40.dll, zxrun.exe, zxrun-fullscreen.exe, pmdrun.exe and pmdrun-fullscreen.exe, and the
# game's folder nirk/ (nirkw.exe, nirkf.exe, Alleg40.dll, nirkz.dat).
# Included by runtimes/ once the ROM sources the runtimes embed are defined.
include(ExternalProject)
include(${CMAKE_SOURCE_DIR}/cmake/DebianSource.cmake)

foreach(compiler i686-w64-mingw32-gcc-posix i686-w64-mingw32-g++-posix)
  find_program(found_${compiler} ${compiler})
  if(NOT found_${compiler})
    message(FATAL_ERROR "${compiler} not found: run scripts/install-deps.sh")
  endif()
endforeach()
debian_source(allegro4.4 allegro_tarball allegro_sha256)
debian_source(libjpeg-turbo jpeg_tarball jpeg_sha256)

set(WINDOWS_PROGRAMS_DIR ${CMAKE_BINARY_DIR}/bin/windows CACHE INTERNAL "")
set(windows_products)
foreach(name zxrun zxrun-fullscreen pmdrun pmdrun-fullscreen)
  list(APPEND windows_products ${WINDOWS_PROGRAMS_DIR}/${name}.exe)
endforeach()
list(APPEND windows_products ${WINDOWS_PROGRAMS_DIR}/Alleg40.dll)
foreach(file nirkw.exe nirkf.exe Alleg40.dll nirkz.dat)
  list(APPEND windows_products ${WINDOWS_PROGRAMS_DIR}/nirk/${file})
endforeach()

ExternalProject_Add(windows_programs
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/windows
    BINARY_DIR ${CMAKE_BINARY_DIR}/windows
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-i686.cmake
               -DCMAKE_BUILD_TYPE=Release
               -DSUITE_SOURCE_DIR=${CMAKE_SOURCE_DIR}
               -DALLEGRO_TARBALL=${allegro_tarball} -DALLEGRO_SHA256=${allegro_sha256}
               -DJPEG_TARBALL=${jpeg_tarball} -DJPEG_SHA256=${jpeg_sha256}
               -DZX_ROM_SOURCE=${ZX_ROM_SOURCE} -DPMD_ROM_SOURCE=${PMD_ROM_SOURCE}
               -DLEVEL_TABLE_DIR=${CMAKE_BINARY_DIR}/game/levels
               -DNIRKZ_DAT=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/nirkz.dat
               -DOUTPUT_DIR=${WINDOWS_PROGRAMS_DIR}
               -DSUITE_VERSION=${PROJECT_VERSION}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${windows_products}
    USES_TERMINAL_BUILD ON)
add_dependencies(windows_programs runtime_rom_sources nirk_level_table nirkz_dat)

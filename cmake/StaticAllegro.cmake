# SPDX-License-Identifier: GPL-2.0-or-later
# liballeg.a for Linux, built from Debian's Allegro source without driver modules, its ALSA
# sound driver built in, so that the MS-DOS stand-in links Allegro in and runs where the
# library is not installed.
include(ExternalProject)
include(${CMAKE_SOURCE_DIR}/cmake/DebianSource.cmake)
debian_source(allegro4.4 allegro_tarball allegro_sha256)

ExternalProject_Add(allegro_static_build
    URL ${allegro_tarball}
    URL_HASH SHA256=${allegro_sha256}
    PREFIX ${CMAKE_BINARY_DIR}/_deps/allegro-static
    INSTALL_DIR ${CMAKE_BINARY_DIR}/_deps/allegro-static/install
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
               -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DSHARED=off -DWANT_MODULES=off
               -DWANT_OSS=off -DWANT_ALSA=on -DWANT_JACK=off -DWANT_SGIAUDIO=off -DWANT_LINUX_CONSOLE=off
               -DWANT_EXAMPLES=off -DWANT_TOOLS=off -DWANT_TESTS=off -DWANT_ALLEGROGL=off
               -DWANT_LOADPNG=off -DWANT_LOGG=off -DWANT_JPGALLEG=off -DWANT_DOCS=off
    BUILD_BYPRODUCTS <INSTALL_DIR>/lib/liballeg.a)
ExternalProject_Get_Property(allegro_static_build INSTALL_DIR)

# The static library with the X and ALSA libraries it was built against.
find_package(X11 REQUIRED COMPONENTS Xext Xpm Xxf86vm Xcursor)
find_package(ALSA REQUIRED)
find_package(Threads REQUIRED)
add_library(allegro_static INTERFACE)
target_link_libraries(allegro_static INTERFACE ${INSTALL_DIR}/lib/liballeg.a
    X11::X11 X11::Xext X11::Xpm X11::Xxf86vm X11::Xcursor ALSA::ALSA Threads::Threads m dl rt)
add_dependencies(allegro_static allegro_static_build)

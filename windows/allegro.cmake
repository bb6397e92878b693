# SPDX-License-Identifier: GPL-2.0-or-later
# Alleg40.dll and its import library, built from Allegro's source tarball with this toolchain.
set(allegro_dir ${CMAKE_BINARY_DIR}/allegro)
set(allegro_patch ${SUITE_SOURCE_DIR}/cmake/patch_allegro_windows.cmake)
ExternalProject_Add(allegro_build
    URL ${ALLEGRO_TARBALL}
    URL_HASH SHA256=${ALLEGRO_SHA256}
    PREFIX ${allegro_dir}
    INSTALL_DIR ${allegro_dir}/install
    PATCH_COMMAND ${CMAKE_COMMAND} -P ${allegro_patch}
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
               -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
               # The DLL needs no libgcc DLL beside it, and carries no symbols.
               "-DCMAKE_SHARED_LINKER_FLAGS=-static-libgcc -s"
               -DWANT_EXAMPLES=off -DWANT_TOOLS=off -DWANT_TESTS=off -DWANT_ALLEGROGL=off
               -DWANT_LOADPNG=off -DWANT_LOGG=off -DWANT_JPGALLEG=off -DWANT_DOCS=off
    BUILD_BYPRODUCTS <INSTALL_DIR>/lib/libAlleg40.dll.a <INSTALL_DIR>/bin/Alleg40.dll)
# A changed patch unpacks the source anew, so that it is patched from the original.
ExternalProject_Add_StepDependencies(allegro_build download ${allegro_patch})
ExternalProject_Get_Property(allegro_build INSTALL_DIR STAMP_DIR)
set(ALLEGRO_WINDOWS_DLL ${INSTALL_DIR}/bin/Alleg40.dll)
# The DLL is written by the install step, after the build step that declares it: copies of it
# depend on the install step's stamp, so that they follow a rebuilt DLL in the same run.
set(ALLEGRO_WINDOWS_DLL_INSTALLED ${STAMP_DIR}/allegro_build-install)
file(MAKE_DIRECTORY ${INSTALL_DIR}/include)

add_library(allegro INTERFACE)
target_include_directories(allegro INTERFACE ${INSTALL_DIR}/include)
target_link_libraries(allegro INTERFACE ${INSTALL_DIR}/lib/libAlleg40.dll.a)
add_dependencies(allegro allegro_build)

add_custom_command(OUTPUT ${OUTPUT_DIR}/Alleg40.dll
    COMMAND ${CMAKE_COMMAND} -E copy ${ALLEGRO_WINDOWS_DLL} ${OUTPUT_DIR}/Alleg40.dll
    DEPENDS allegro_build ${ALLEGRO_WINDOWS_DLL} ${ALLEGRO_WINDOWS_DLL_INSTALLED})
add_custom_target(alleg40_dll ALL DEPENDS ${OUTPUT_DIR}/Alleg40.dll)

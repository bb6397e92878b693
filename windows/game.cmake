# SPDX-License-Identifier: GPL-2.0-or-later
# The game for Windows: libjpeg from libjpeg-turbo's source, and nirkw.exe and nirkf.exe in a
# folder of their own with Alleg40.dll and nirkz.dat, ready to be zipped.
set(jpeg_dir ${CMAKE_BINARY_DIR}/libjpeg)
ExternalProject_Add(jpeg_build
    URL ${JPEG_TARBALL}
    URL_HASH SHA256=${JPEG_SHA256}
    PREFIX ${jpeg_dir}
    INSTALL_DIR ${jpeg_dir}/install
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
               -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR> -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
               -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
    BUILD_BYPRODUCTS <INSTALL_DIR>/lib/libjpeg.a)
ExternalProject_Get_Property(jpeg_build INSTALL_DIR)
file(MAKE_DIRECTORY ${INSTALL_DIR}/include)
add_library(jpeg INTERFACE)
target_include_directories(jpeg INTERFACE ${INSTALL_DIR}/include)
target_link_libraries(jpeg INTERFACE ${INSTALL_DIR}/lib/libjpeg.a)
add_dependencies(jpeg jpeg_build)

set(game ${SUITE_SOURCE_DIR}/game)
set(game_out ${OUTPUT_DIR}/nirk)
include(${game}/sources.cmake)
include(${game}/jpegd/sources.cmake)
list(TRANSFORM NIRK_GAME_SOURCES PREPEND ${game}/ OUTPUT_VARIABLE game_sources)
list(TRANSFORM JPEGD_SOURCES PREPEND ${game}/jpegd/ OUTPUT_VARIABLE jpegd_sources)
add_library(nirk_game STATIC
    ${jpegd_sources} ${game_sources}
    ${common}/allegro_pacer.cpp ${common}/allegro_window_wake.cpp ${common}/quit_request.cpp ${common}/window_scale.cpp
    ${common}/shipped_data.cpp ${common}/window_identity.cpp ${common}/startup_message.cpp ${common}/program_version.cpp)
target_include_directories(nirk_game PUBLIC ${game} ${game}/jpegd ${common} PRIVATE ${LEVEL_TABLE_DIR})
# The folder is not installed: nirkz.dat is looked up in the working directory or beside the program.
target_compile_definitions(nirk_game PUBLIC ALLEGRO_USE_CONSOLE PRIVATE SUITE_BIN_TO_DATA=".")
target_compile_options(nirk_game PUBLIC -O2)
target_link_libraries(nirk_game PUBLIC allegro jpeg)

foreach(exe nirkw nirkf)
  if(exe STREQUAL nirkw)
    set(initgraph initgraph_windowed.cpp)
  else()
    set(initgraph initgraph_fullscreen.cpp)
  endif()
  add_executable(${exe} ${game}/main.cpp ${game}/${initgraph})
  target_link_libraries(${exe} PRIVATE nirk_game)
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${game_out})
endforeach()

add_custom_command(OUTPUT ${game_out}/Alleg40.dll ${game_out}/nirkz.dat
    COMMAND ${CMAKE_COMMAND} -E copy ${ALLEGRO_WINDOWS_DLL} ${game_out}/Alleg40.dll
    COMMAND ${CMAKE_COMMAND} -E copy ${NIRKZ_DAT} ${game_out}/nirkz.dat
    DEPENDS allegro_build ${ALLEGRO_WINDOWS_DLL} ${ALLEGRO_WINDOWS_DLL_INSTALLED} ${NIRKZ_DAT})
add_custom_target(nirk_folder ALL DEPENDS ${game_out}/Alleg40.dll ${game_out}/nirkz.dat)

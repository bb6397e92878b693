# Patch step of the Windows Allegro build: the DLL and its import library are named Alleg40,
# so that programs linked to it import "Alleg40.dll".
file(READ CMakeLists.txt text)
string(REPLACE "set(allegro_OUTPUT_NAME alleg\${ALLEGRO_DLL_SHORTVER})" "set(allegro_OUTPUT_NAME Alleg40)"
       patched "${text}")
if(patched STREQUAL text)
  message(FATAL_ERROR "Allegro's CMakeLists.txt no longer names its DLL as expected")
endif()
file(WRITE CMakeLists.txt "${patched}")

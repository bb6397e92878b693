# Patch step of the Windows Allegro build, run in Allegro's source folder.
# replace_once(<file> <old> <new>): fails when <old> is not in <file>, so a changed source is noticed.
function(replace_once file old new)
  file(READ ${file} text)
  string(REPLACE "${old}" "${new}" patched "${text}")
  if(patched STREQUAL text)
    message(FATAL_ERROR "${file} no longer holds: ${old}")
  endif()
  file(WRITE ${file} "${patched}")
endfunction()

# The DLL and its import library are named Alleg40, so programs linked to it import "Alleg40.dll".
replace_once(CMakeLists.txt "set(allegro_OUTPUT_NAME alleg\${ALLEGRO_DLL_SHORTVER})" "set(allegro_OUTPUT_NAME Alleg40)")
# The keyboard is the system keyboard device: Wine's DirectInput has no emulated keyboard
# device, so creating GUID_SysKeyboardEm2 fails there and install_keyboard() fails with it.
replace_once(src/win/wkeybd.c "&GUID_SysKeyboardEm2," "&GUID_SysKeyboard,")

# SPDX-License-Identifier: GPL-2.0-or-later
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
# Graphics exit lets go of the graphics lock before restoring the window: restoring it moves and
# restyles the window from this thread, Wine then unmaps it, and the window thread, told it lost
# the focus, waits for that lock in _win_switch_out while this thread waits for the window thread.
replace_once(src/win/wddwin.c "      colorconv_blit = NULL;
   }
   
   gfx_directx_exit(NULL);

   _exit_gfx_critical();
}" "      colorconv_blit = NULL;
   }

   _exit_gfx_critical();

   gfx_directx_exit(NULL);
}")
# The window thread takes each waiting message with PeekMessage alone: under Wine, GetMessage
# after a PeekMessage(PM_NOREMOVE) that saw a message can block, and the thread must stay free
# to answer the main thread's input event registrations (install_keyboard waits for them).
replace_once(src/win/wwnd.c "         while (PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE)) {
            if (GetMessage(&msg, NULL, 0, 0)) {
               DispatchMessage(&msg);
            }
            else {
               goto End;
            }
         }" "         while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
               goto End;
            DispatchMessage(&msg);
         }")

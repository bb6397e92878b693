# SPDX-License-Identifier: GPL-2.0-or-later
# suite_window_icon(<target> <icon>): dist/icons/<icon>.svg rendered at 48 x 48 and compiled into
# <target> as the Qt resource ":/window-icon.png", the icon its windows show.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
function(suite_window_icon target icon)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/${target}-icon/window-icon.png)
  add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${target}-icon
      COMMAND ${RSVG_CONVERT} -w 48 -h 48 -o ${png} ${CMAKE_SOURCE_DIR}/dist/icons/${icon}.svg
      DEPENDS ${CMAKE_SOURCE_DIR}/dist/icons/${icon}.svg
      COMMENT "Rendering the window icon of ${target}")
  qt_add_resources(${target} ${target}_window_icon PREFIX / BASE ${CMAKE_CURRENT_BINARY_DIR}/${target}-icon FILES ${png})
endfunction()

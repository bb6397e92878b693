# SPDX-License-Identifier: GPL-2.0-or-later
# Assembles SOURCE into the binary OUT with pasmo's 8080 check; any warning (a Z80-only
# instruction) fails the build. INCLUDE: folder of the included files; INCBIN files are
# looked up in the folder of OUT.
get_filename_component(out_dir ${OUT} DIRECTORY)
execute_process(COMMAND ${PASMO} --w8080 -I ${INCLUDE} --bin ${SOURCE} ${OUT}
    WORKING_DIRECTORY ${out_dir}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR errors MATCHES "WARNING" OR output MATCHES "WARNING")
  file(REMOVE ${OUT})
  message(FATAL_ERROR "${SOURCE} does not assemble as 8080 code:\n${output}${errors}")
endif()

# SPDX-License-Identifier: GPL-2.0-or-later
# Writes OUT, a C++ file defining `const unsigned char SYMBOL[SIZE]` with the bytes of IMAGE.
file(SIZE ${IMAGE} actual)
if(NOT actual EQUAL SIZE)
  message(FATAL_ERROR "ROM image ${IMAGE} is ${actual} bytes; it must be ${SIZE}")
endif()
file(READ ${IMAGE} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT} "// Generated from ${IMAGE}.\nextern const unsigned char ${SYMBOL}[${SIZE}];\n"
     "const unsigned char ${SYMBOL}[${SIZE}] = {\n${bytes}};\n")

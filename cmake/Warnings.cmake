# SPDX-License-Identifier: GPL-2.0-or-later
# The warnings of every program, library and test of the tree, set once: every target made
# after this links suite_warnings. The libraries built from other projects' sources (Allegro,
# libjpeg-turbo) are external projects of their own and keep their own flags.
add_library(suite_warnings INTERFACE)
target_compile_options(suite_warnings INTERFACE -Wall -Wextra)
link_libraries(suite_warnings)

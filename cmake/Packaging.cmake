# SPDX-License-Identifier: GPL-2.0-or-later
# The Debian package of the whole suite: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME vidrola-suite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vidrola suite developers")
set(CPACK_PACKAGE_CONTACT "Vidrola suite developers <maintainers@vidrola.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "film catalogue, ZX Spectrum and PMD-85 runtimes, platform game")
set(CPACK_PACKAGE_DESCRIPTION [=[
Seven desktop programs:
 - vidrola: a catalogue of a home film collection on CDs (Czech user
   interface) with lending, search, CSV and text exports and printed lists;
 - zxpack, pmdpack: packagers that turn a ZX Spectrum 48K or PMD-85 memory
   snapshot and its runtime into one program;
 - zxrun, pmdrun: the runtimes, emulating both machines around their own
   Z80 core (8080 mode for the PMD-85), each with a free ROM;
 - nirkw, nirkf: a flip-screen platform game, windowed and full screen.

Česky: Sedm programů: vidrola, katalog domácí sbírky filmů na CD s
půjčováním, hledáním, exporty a tiskem seznamů; zxpack a pmdpack, baliče
snímků ZX Spectra 48K a PMD-85 do samostatných programů; zxrun a pmdrun,
emulátory obou počítačů s vlastním jádrem Z80 a volně šiřitelnými ROM;
nirkw a nirkf, plošinová hra v okně a na celé obrazovce.]=])
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Alleg40.dll is the package's own library, found by the runtimes' run path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/vidrola-suite)
# What the programs need beyond their linked libraries: the windows are laid out for the
# Tahoma and MS Sans Serif of fonts-wine, the printed lists for DejaVu Sans. Qt's own Czech
# texts (colour dialog, message box buttons) are welcome but not needed, and so is the
# xmessage of x11-utils, which shows the start-up errors of the runtimes and the game.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, x11-utils")
set(CPACK_STRIP_FILES ON)
# The staged programs lose the sections Debian's own packages drop as well (.comment, .note).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripPackagedPrograms.cmake)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

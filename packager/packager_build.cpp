// SPDX-License-Identifier: GPL-2.0-or-later
// The two builds of the packager: ZX Spectrum 48K and PMD-85.
#include "packager_build.h"

#include "banner.h"
#include "formats/zx_format.h"
#include "zx_convert.h"

namespace {
// zxpack packs a ".SNA" as it is and converts ".z80", ".szx" and ".tap" files to one.
const SnapshotConversion zxConversion = {zx_converts, zx_convert_to_sna, zx_largest_file};
}

const PackagerBuild zxBuild = {
    "Zabalka - ZX Spectrum compiler",
    "Select source ZX spectrum file",
    "ZX snapshot files|*.sna *.z80 *.szx *.tap",
    "*.sna",
    ".SNA",
    "SNAB",
    drawZxBanner,
    &zxConversion,
};

const PackagerBuild pmdBuild = {
    "Zabalka - PMD-85 compiler",
    "Select source PMD-85 file",
    "PMD-85 snapshot files|*.snp",
    "*.snp",
    ".SNP",
    "SNPB",
    drawPmdBanner,
    nullptr,
};

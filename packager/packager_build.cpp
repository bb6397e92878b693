// The two builds of the packager: ZX Spectrum 48K and PMD-85.
#include "packager_build.h"

#include "banner.h"

const PackagerBuild zxBuild = {
    "Zabalka - ZX Spectrum compiler",
    "Select source ZX spectrum file",
    "ZX snapshot files|*.sna",
    "*.sna",
    ".SNA",
    "SNAB",
    drawZxBanner,
};

const PackagerBuild pmdBuild = {
    "Zabalka - PMD-85 compiler",
    "Select source PMD-85 file",
    "PMD-85 snapshot files|*.snp",
    "*.snp",
    ".SNP",
    "SNPB",
    drawPmdBanner,
};

// SPDX-License-Identifier: GPL-2.0-or-later
// The fourteen fields of the film exports in file order, with their CSV and
// TXT headings; the CSV import reads the same columns.
#pragma once

#include <array>

struct FilmColumn {
    const char* field;
    int width;             // TXT column width
    const char* csvTitle;
    const char* txtTitle;
};

inline constexpr std::array<FilmColumn, 14> kFilmColumns{{
    {"CisloCD", 8, "Číslo CD", "Číslo CD"},
    {"TitulCZ", 50, "Český název filmu", "Český název filmu"},
    {"TitulEN", 50, "Originální název filmu", "Originální název filmu"},
    {"Zanr", 15, "Žánr", "Źánr filmu"},
    {"Delka", 9, "Délka", "Délka"},
    {"PocetCD", 4, "Počet CD", "CD"},
    {"Jazykfilmu", 13, "Jazyk filmu", "Jazyk filmu"},
    {"Produkce", 16, "Produkce", "Produkce"},
    {"Roknatoceni", 7, "Rok natočení", "Rok"},
    {"Kvalitafilmu", 9, "Kvalita nahrávky", "Kvalita"},
    {"TitulkyCZ", 9, "Titulky", "Titulky"},
    {"DubbingCZ", 9, "Dubbing", "Dubbing"},
    {"Stereo", 8, "Stereo", "Stereo"},
    {"Dolby", 7, "Dolby Surround", "Dolby"},
}};

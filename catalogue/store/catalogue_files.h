// SPDX-License-Identifier: GPL-2.0-or-later
// The catalogue's files: the four table files with their fields and orders,
// creation of a new empty catalogue with its starting data, and "lang.lst".
#pragma once

#include "table_def.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace store::catalogue {

// File names in the working directory.
inline constexpr const char* kFilmFile = "vidrolfm.db";
inline constexpr const char* kLoanFile = "pujcovna.db";
inline constexpr const char* kQualityFile = "quality.db";
inline constexpr const char* kGenreFile = "zanr.db";
inline constexpr const char* kLanguageFile = "lang.lst";

// Named orders.
inline constexpr const char* kIndexCD = "Index_CD";        // vidrolfm by CisloCD
inline constexpr const char* kIndexTitle = "Index_Titul";  // vidrolfm by TitulCZ
inline constexpr const char* kIndexGenre = "Index_Zanr";   // zanr by Zanr (unique)
inline constexpr const char* kIndexQuality = "Index_IDkvalita"; // quality by IDkvalita (unique)

// vidrolfm, pujcovna, quality, zanr.
const QList<TableDef>& tableDefs();

struct GenreRow { QString name; int colour; };   // colour 0x00BBGGRR
struct QualityRow { int grade; QString description; };
const QList<GenreRow>& startingGenres();
const QList<QualityRow>& startingQualities();
const QStringList& startingLanguages();

// Creates `folder` when needed and writes a complete empty catalogue there:
// empty vidrolfm.db and pujcovna.db, zanr.db and quality.db with the starting
// rows, lang.lst with the starting languages. Refuses (StoreError) when any
// of these files exists already; then nothing is written.
void createCatalogue(const QString& folder);

// "lang.lst": one language per line, Windows-1250, CR LF line ends. Reading
// accepts LF too and drops a trailing empty line; lines may be of any length,
// a file of more than kLargestLanguageList bytes is refused unread. Errors
// throw StoreError naming the file.
inline constexpr qint64 kLargestLanguageList = 1 << 20;
QStringList readLanguageList(const QString& path);
void writeLanguageList(const QString& path, const QStringList& languages);

// Saves the list a user edited from `opened` (the lines read when the editing
// began) as `edited`, merged with what another program changed in the file
// since: languages it added are kept after the user's, those it removed stay
// removed. The folder is locked against other programs that save the list
// meanwhile, so neither loses the other's change. Errors throw StoreError
// naming the file.
void saveLanguageList(const QString& path, const QStringList& opened, const QStringList& edited);

} // namespace store::catalogue

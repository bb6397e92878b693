// A small catalogue in a private folder made the working directory, with the
// settings file kept there too, and the windows started on it.
#pragma once

#include "window_fixture.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

struct FilmRow {
    int cd;
    QString titleCz;
    QString titleEn;
    QString genre;
    QString borrower;    // empty: at home
    bool subtitles = false;
    bool dubbing = false;
    bool stereo = false;
    bool dolby = false;
};

class CatalogueFixture : public WindowFixture {
protected:
    // Writes a catalogue: the starting data, a genre "Rudý" of colour 255,
    // the films and a loan row for each lent film.
    void writeCatalogue(const QList<FilmRow>& films);
    // The three films most tests use: 1 at home in "Rudý", 2 lent, 7 at home.
    void writeStandardCatalogue();
    // Resizes the main window to an outer (frame) size.
    static void resizeOuter(int width, int height);
};

// A small catalogue in a private folder made the working directory, with the
// settings file kept there too, and the windows started on it.
#pragma once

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

class CatalogueFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a catalogue: the starting data, a genre "Rudý" of colour 255,
    // the films and a loan row for each lent film.
    void writeCatalogue(const QList<FilmRow>& films);
    // The three films most tests use: 1 at home in "Rudý", 2 lent, 7 at home.
    void writeStandardCatalogue();
    bool startWindows();
    // Resizes the main window to an outer (frame) size.
    static void resizeOuter(int width, int height);
    // Messages the default error display showed since SetUp.
    static QStringList& errors();

    QTemporaryDir folder_;
    QString previousDir_;
};

// SPDX-License-Identifier: GPL-2.0-or-later
// One font face as HarfBuzz sees it, made from the tables of the face Qt
// draws with, so that shaping, metrics and subsets use the very outlines and
// glyph numbers of the preview.
#pragma once

#include <QByteArray>
#include <QRawFont>

#include <hb.h>

namespace report {

// The tag of the sfnt table `name` ("OS/2").
inline hb_tag_t tableTag(const char* name) { return hb_tag_from_string(name, 4); }

class FontFace {
public:
    enum class Outlines { TrueType, Cff, Cff2, None };

    explicit FontFace(const QRawFont& raw);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    hb_face_t* face() const { return face_; }
    // Scaled to font units: positions and advances come in font units.
    hb_font_t* font() const { return font_; }
    double unitsPerEm() const { return unitsPerEm_; }

    Outlines outlines() const { return outlines_; }
    // The face's licence (OS/2 fsType) lets a document carry its outlines.
    bool embeddable() const { return embeddable_; }
    // The licence lets a document carry the whole face only, not a subset.
    bool wholeOnly() const { return wholeOnly_; }
    // Qt draws bold text in this face by widening the outlines: the face is
    // not bold itself and not of fixed pitch.
    bool widensForBold() const { return widensForBold_; }

    // The nominal glyph of `character`, 0 when the face has none.
    quint32 glyph(char32_t character) const;
    double advance(quint32 glyph) const;  // in font units
    // The PostScript name, letters, digits and '-' only.
    QByteArray postScriptName() const;

private:
    QRawFont raw_;
    hb_face_t* face_ = nullptr;
    hb_font_t* font_ = nullptr;
    double unitsPerEm_ = 1000;
    Outlines outlines_ = Outlines::None;
    bool embeddable_ = true;
    bool wholeOnly_ = false;
    bool widensForBold_ = false;
};

} // namespace report

// SPDX-License-Identifier: GPL-2.0-or-later
// QRawFont gives a face's tables but not its file: HarfBuzz's face builder
// puts the tables together again into one font blob.
#include "font_face.h"

#include <hb-ot.h>

#include <cctype>

namespace report {
namespace {

// The tables shaping, metrics, outlines and the PDF readers use.
constexpr const char* kTables[] = {"head", "hhea", "maxp", "OS/2", "hmtx", "cmap", "post", "name", "glyf",
                                   "loca", "cvt ", "fpgm", "prep", "gasp", "CFF ", "CFF2", "VORG", "vhea",
                                   "vmtx", "GDEF", "GSUB", "GPOS", "kern", "morx", "kerx", "trak", "fvar",
                                   "avar", "gvar", "HVAR", "MVAR", "STAT"};

// Reads a big-endian 16-bit value: bytes 0x02 0xBC give 700. A position past the end of the table
// gives 0, so a face without OS/2 or post reads as having no restrictions, no weight and no fixed
// pitch.
quint16 u16(hb_blob_t* blob, unsigned at)
{
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    return at + 2 <= length ? quint16(quint8(data[at]) << 8 | quint8(data[at + 1])) : 0;
}

hb_blob_t* blobOf(const QByteArray& bytes)
{
    // The blob holds its own copy of the implicitly shared array.
    auto* kept = new QByteArray(bytes);
    // HarfBuzz runs the deleter when the last reference to the blob goes, so the bytes stay valid
    // after the caller's array is gone.
    return hb_blob_create(kept->constData(), unsigned(kept->size()), HB_MEMORY_MODE_READONLY, kept,
                          [](void* data) { delete static_cast<QByteArray*>(data); });
}

} // namespace

FontFace::FontFace(const QRawFont& raw) : raw_(raw)
{
    hb_face_t* builder = hb_face_builder_create();
    for (const char* name : kTables) {
        const QByteArray table = raw.fontTable(name);
        if (table.isEmpty())
            continue;
        hb_blob_t* blob = blobOf(table);
        // The builder takes its own reference, so the one held here can be dropped at once.
        hb_face_builder_add_table(builder, tableTag(name), blob);
        hb_blob_destroy(blob);
    }
    // Referencing the builder's blob is what joins the added tables into one font. The new face
    // keeps that blob alive, so both the builder and the local reference can go.
    hb_blob_t* font = hb_face_reference_blob(builder);
    hb_face_destroy(builder);
    face_ = hb_face_create(font, 0);
    hb_blob_destroy(font);
    unitsPerEm_ = hb_face_get_upem(face_);
    // No scale is set, so HarfBuzz's default of the face's units per em applies; glyph advances
    // and positions rely on this.
    font_ = hb_font_create(face_);

    const auto has = [this](const char* name) {
        hb_blob_t* blob = hb_face_reference_table(face_, tableTag(name));
        const bool found = hb_blob_get_length(blob) > 0;
        hb_blob_destroy(blob);
        return found;
    };
    outlines_ = has("glyf") ? Outlines::TrueType : has("CFF ") ? Outlines::Cff : has("CFF2") ? Outlines::Cff2
                                                                                           : Outlines::None;
    hb_blob_t* os2 = hb_face_reference_table(face_, tableTag("OS/2"));
    // fsType: 0x0002 alone forbids embedding, 0x0200 allows bitmaps only,
    // 0x0100 forbids subsets; 0x0004 and 0x0008 lift the first.
    const quint16 fsType = u16(os2, 8);
    // The mask keeps the three licence bits together: 0x0002 fails, while 0x0006 masks to 6 and
    // passes.
    embeddable_ = (fsType & 0x000e) != 0x0002 && !(fsType & 0x0200);
    wholeOnly_ = fsType & 0x0100;
    const bool bold = u16(os2, 4) >= 700 || (u16(os2, 62) & 0x0020);
    hb_blob_destroy(os2);
    hb_blob_t* post = hb_face_reference_table(face_, tableTag("post"));
    // The fixed pitch field of post is 32 bits wide; it is read as two halves, and either one
    // being non-zero counts.
    const bool fixedPitch = u16(post, 12) || u16(post, 14);
    hb_blob_destroy(post);
    widensForBold_ = !bold && !fixedPitch;
}

FontFace::~FontFace()
{
    hb_font_destroy(font_);
    hb_face_destroy(face_);
}

quint32 FontFace::glyph(char32_t character) const
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(font_, character, &glyph) ? glyph : 0;
}

double FontFace::advance(quint32 glyph) const { return hb_font_get_glyph_h_advance(font_, glyph); }

QByteArray FontFace::postScriptName() const
{
    char name[128];
    unsigned length = sizeof name;
    // `length` goes in as the buffer's size and comes back as the number of bytes written, without
    // the terminator.
    hb_ot_name_get_utf8(face_, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &length, name);
    QByteArray text(name, int(length));
    if (text.isEmpty())
        text = (raw_.familyName() + QLatin1Char('-') + raw_.styleName()).toLatin1();
    QByteArray clean;
    // "Open Sans-Bold" becomes "OpenSans-Bold". The cast matters because isalnum() is undefined
    // for negative values, which Latin-1 letters are where char is signed.
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-')
            clean.append(c);
    return clean.isEmpty() ? QByteArray("Font") : clean;
}

} // namespace report

// SPDX-License-Identifier: GPL-2.0-or-later
// Directions come from ICU's bidi, scripts from HarfBuzz's Unicode data; a
// character of no script of its own (blanks, digits, marks) goes with the
// run it stands in.
#include "line_shaper.h"

#include "font_face.h"

#include <hb.h>
#include <unicode/ubidi.h>

#include <algorithm>
#include <memory>

namespace report {
namespace {

// Shapes one line in three steps. directionRuns() cuts the text into runs of one direction in
// visual order, items() cuts each run where face or script changes, and shapeItem() has HarfBuzz
// shape each item and appends its glyphs to the line. The line's width, kept in ems, carries the
// pen from one item to the next, so items must be shaped from left to right. Character positions
// are UTF-16 units of the whole text throughout.
struct DirectionRun {
    int from = 0, to = 0;
    bool rightToLeft = false;
};

// The runs of one direction in visual order; text without right-to-left
// characters (none below U+0590) is one run.
QList<DirectionRun> directionRuns(const QString& text)
{
    const int size = int(text.size());
    // Czech or other accented Latin text skips ICU here. The test is coarse: a dash such as U+2013
    // or a surrogate also takes the full path, which gives the right result as well.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0590; }))
        return {{0, size, false}};
    UErrorCode error = U_ZERO_ERROR;
    std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_openSized(size, 0, &error), ubidi_close);
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(text.utf16()), size, 0, nullptr, &error);
    const int count = ubidi_countRuns(bidi.get(), &error);
    // ICU calls do nothing once `error` holds a failure, so one check after the last call covers
    // all three. The text is then treated as a single left-to-right run.
    if (U_FAILURE(error))
        return {{0, size, false}};
    QList<DirectionRun> runs;
    for (int i = 0; i < count; ++i) {
        int start = 0, length = 0;
        // Run i counts from the left of the line, but `start` is its logical position in the text.
        const bool rightToLeft = ubidi_getVisualRun(bidi.get(), i, &start, &length) == UBIDI_RTL;
        runs.append({start, start + length, rightToLeft});
    }
    return runs;
}

// Covers the characters from `from` up to but not including `to`. The script stays invalid until a
// character with a script of its own turns up.
struct Item {
    int from = 0, to = 0;
    int face = 0;
    hb_script_t script = HB_SCRIPT_INVALID;
};

bool ownScript(hb_script_t script)
{
    return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN
           && script != HB_SCRIPT_INVALID;
}

// A direction run split where the face or the script changes, in logical order.
QList<Item> items(const QString& text, const DirectionRun& run, const FaceFor& faceFor)
{
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    QList<Item> items;
    for (int at = run.from; at < run.to;) {
        char32_t c = text[at].unicode();
        int length = 1;
        // A surrogate pair is looked up as one character and never split between items; an
        // unpaired half counts as one unit.
        if (QChar::isHighSurrogate(c) && at + 1 < run.to && text[at + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[at], text[at + 1]);
            length = 2;
        }
        const int face = faceFor(at);
        const hb_script_t script = hb_unicode_script(unicode, c);
        // In "abc 12 где" with one face, the blanks and digits stay with the Latin item, and a new
        // one begins at "г".
        if (items.isEmpty() || items.last().face != face
            || (ownScript(script) && ownScript(items.last().script) && items.last().script != script))
            items.append({at, at, face, HB_SCRIPT_INVALID});
        Item& item = items.last();
        // In "12 abc" the item starts without a script and takes Latin when it reaches "a".
        if (!ownScript(item.script) && ownScript(script))
            item.script = script;
        item.to = at + length;
        at += length;
    }
    return items;
}

struct BufferDeleter {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

void shapeItem(const QString& text, const Item& item, bool rightToLeft, const FontFace& face, ShapedLine& line)
{
    // One buffer per thread is reused to save allocations; its contents are cleared and its
    // properties set again for each item.
    thread_local const std::unique_ptr<hb_buffer_t, BufferDeleter> kept(hb_buffer_create());
    hb_buffer_t* buffer = kept.get();
    hb_buffer_clear_contents(buffer);
    // The whole text is passed with the item's range, so HarfBuzz sees the neighbouring characters
    // as context, which joining scripts need, and cluster values index the whole text.
    hb_buffer_add_utf16(buffer, text.utf16(), int(text.size()), item.from, item.to - item.from);
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // An item of digits or blanks alone has no script to give.
    hb_buffer_set_script(buffer, ownScript(item.script) ? item.script : HB_SCRIPT_LATIN);
    hb_buffer_set_language(buffer, hb_language_get_default());
    hb_buffer_set_flags(buffer, hb_buffer_flags_t((item.from == 0 ? HB_BUFFER_FLAG_BOT : 0)
                                                  | (item.to == text.size() ? HB_BUFFER_FLAG_EOT : 0)
                                                  | HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES));
    hb_shape(face.font(), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    // A cluster ends where the next one (in logical order) begins.
    QList<int> starts;
    for (unsigned i = 0; i < count; ++i)
        starts.append(int(infos[i].cluster));
    // Right-to-left glyphs come with descending clusters, and the search below needs ascending
    // ones.
    std::sort(starts.begin(), starts.end());
    const auto clusterEnd = [&](int start) {
        // upper_bound skips glyphs of the same cluster: with starts 0, 0, 2 and an item ending at
        // 3, cluster 0 ends at 2 and cluster 2 at 3.
        const auto next = std::upper_bound(starts.begin(), starts.end(), start);
        return next == starts.end() ? item.to : *next;
    };
    const double em = face.unitsPerEm();
    // Faces may differ in units per em, so the width so far is converted to this face's units: 1.5
    // em at 2048 units puts the pen at 3072.
    double pen = line.width * em;
    line.glyphs.reserve(line.glyphs.size() + count);
    for (unsigned i = 0; i < count; ++i) {
        const int from = int(infos[i].cluster);
        // Offsets shift only the glyph itself; the pen moves by the advance alone.
        line.glyphs.append({item.face, infos[i].codepoint, (pen + positions[i].x_offset) / em,
                            positions[i].y_offset / em, positions[i].x_advance / em, from, clusterEnd(from),
                            rightToLeft});
        pen += positions[i].x_advance;
    }
    line.width = pen / em;
}

} // namespace

ShapedLine shapeLine(const QString& text, const FaceFor& faceFor, const FaceOf& face)
{
    ShapedLine line;
    for (const DirectionRun& run : directionRuns(text)) {
        const QList<Item> logical = items(text, run, faceFor);
        for (qsizetype i = 0; i < logical.size(); ++i) {
            // Items are in logical order, so those of a right-to-left run are taken from last to
            // first, which puts the leftmost one first.
            const Item& item = logical[run.rightToLeft ? logical.size() - 1 - i : i];
            shapeItem(text, item, run.rightToLeft, face(item.face), line);
        }
    }
    return line;
}

} // namespace report

// SPDX-License-Identifier: GPL-2.0-or-later
// HarfBuzz draws the outline; quadratic curves reach us as cubic ones.
#include "glyph_outline.h"

#include "font_face.h"
#include "pdf_file.h"

#include <hb.h>

namespace report {
namespace {

// Turns one glyph into PDF path operators. HarfBuzz walks the outline and calls back for each
// move, line, curve and close; the callbacks append operands first, then the operator, to one byte
// array. That array belongs to glyphOutline(), which hands its address through as the draw data,
// so the callback table holds no state and serves every call.
QByteArray& pathOf(void* data) { return *static_cast<QByteArray*>(data); }

void point(QByteArray& path, float x, float y)
{
    appendNumber(path, x, 2);
    appendNumber(path, y, 2);
}

hb_draw_funcs_t* pathFuncs()
{
    // Built once, on the first call, and kept for the life of the program.
    static hb_draw_funcs_t* const funcs = [] {
        hb_draw_funcs_t* f = hb_draw_funcs_create();
        hb_draw_funcs_set_move_to_func(
            f, [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
                point(pathOf(data), x, y);
                pathOf(data) += "m\n";
            }, nullptr, nullptr);
        hb_draw_funcs_set_line_to_func(
            f, [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*) {
                point(pathOf(data), x, y);
                pathOf(data) += "l\n";
            }, nullptr, nullptr);
        // No quadratic callback is set, so HarfBuzz's default converts those curves and delivers
        // them here; PDF has no quadratic operator.
        hb_draw_funcs_set_cubic_to_func(
            f, [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x1, float y1, float x2, float y2, float x,
                  float y, void*) {
                // Both control points come before the end point, the order the c operator takes.
                point(pathOf(data), x1, y1);
                point(pathOf(data), x2, y2);
                point(pathOf(data), x, y);
                pathOf(data) += "c\n";
            }, nullptr, nullptr);
        hb_draw_funcs_set_close_path_func(
            f, [](hb_draw_funcs_t*, void* data, hb_draw_state_t*, void*) { pathOf(data) += "h\n"; }, nullptr,
            nullptr);
        hb_draw_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

} // namespace

QByteArray glyphOutline(const FontFace& face, quint32 glyph)
{
    QByteArray path;
    hb_font_get_glyph_shape(face.font(), glyph, pathFuncs(), &path);
    return path;
}

} // namespace report

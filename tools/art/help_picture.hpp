// The help picture: how the board works, drawn on a white sheet with excerpts of the real board.
#pragma once

#include "canvas.hpp"
#include "session/catalog.hpp"

namespace kintrel::art {

inline constexpr int help_picture_width = 530;
inline constexpr int help_picture_height = 520;

// The sheet is help_picture_width by help_picture_height times scale; at scale 2 the texts,
// pointers and board excerpts are drawn twice as large. The texts are the language's
// (session::help_picture_texts through the catalog), laid out to fit the sheet: a language whose
// texts run longer than the English gets smaller gaps, then a smaller type, the same at both
// scales. Throws if the language's catalog lacks a text, or if the texts fit in no type size.
void draw_help_picture(canvas& sheet, int scale, session::language lang);

} // namespace kintrel::art

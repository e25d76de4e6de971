// The paint pass of the game window: the whole client area drawn from the game state.
#pragma once

#include "gfx/draw_context.hpp"
#include "kintrel_version.hpp"
#include "model/puzzle.hpp"
#include "view/board_geometry.hpp"

#include <cstdint>
#include <string>

namespace kintrel::view {

namespace palette {
inline constexpr gfx::color background = gfx::rgb(0, 0, 0);
inline constexpr gfx::color grid = gfx::rgb(64, 111, 64);
inline constexpr gfx::color yellow = gfx::rgb(255, 255, 0);
inline constexpr gfx::color cyan = gfx::rgb(0, 255, 255);
inline constexpr gfx::color column = gfx::rgb(128, 128, 128);
inline constexpr gfx::color error_bar = gfx::rgb(224, 128, 128);
inline constexpr gfx::color baseline = gfx::rgb(0, 128, 0);
inline constexpr gfx::color banner = gfx::rgb(0, 96, 0);
inline constexpr gfx::color square = gfx::rgb(255, 255, 255);
inline constexpr gfx::color text = gfx::rgb(255, 255, 255);
} // namespace palette

inline constexpr int grid_pen_width = 2;
inline constexpr int factor_pen_width = 5;
inline constexpr int column_pen_width = 1;
inline constexpr int error_pen_width = 5;
inline constexpr int baseline_pen_width = 5;
// The dotted columns' gaps are black, as the background under them.
namespace pens {
inline constexpr gfx::pen grid{gfx::pen_style::solid, grid_pen_width, palette::grid};
inline constexpr gfx::pen yellow{gfx::pen_style::solid, factor_pen_width, palette::yellow};
inline constexpr gfx::pen cyan{gfx::pen_style::solid, factor_pen_width, palette::cyan};
inline constexpr gfx::pen column{gfx::pen_style::dot, column_pen_width, palette::column,
                                 palette::background};
inline constexpr gfx::pen error_bar{gfx::pen_style::solid, error_pen_width, palette::error_bar};
inline constexpr gfx::pen baseline{gfx::pen_style::solid, baseline_pen_width, palette::baseline};
} // namespace pens

inline constexpr int congratulations_tenths = 150;
inline constexpr int title_tenths = 200;
// The solved banner's first line; a space parts it from the trophy's place.
inline constexpr const char* congratulations_text = "Congratulations";
// The words by the board's rows.
inline constexpr const char* total_label = "Total";
inline constexpr const char* error_label = "Error";
inline constexpr const char* target_label = "Target";
inline constexpr const char* title_text = "Kintrel  v " KINTREL_VERSION_SHORT_TEXT;

// The English solved line, "seconds" after every count: the whole number, however many digits it
// has.
std::string solved_in_text(std::int32_t elapsed_seconds);

// The words the board shows, in the player's language (the session fills them from its catalog).
struct board_words {
    std::string total = total_label;
    std::string error = error_label;
    std::string target = target_label;
    std::string congratulations = congratulations_text;
    std::string solved_in; // the banner's second line, the clock's count in it
    // The title's size in tenths of a point (0: the stock font of the rows' words), and whether
    // it lies under the blobs rather than over everything, so that it never hides one.
    int title_size = title_tenths;
    bool title_under_blobs = false;
};

// The board's words in English, as the Win32 dialog shows them.
board_words english_words(std::int32_t elapsed_seconds);

// Every drawing step of the paint pass, in layer order. The caller has brought the Total row and
// the solved flag up to date and chosen the cell size of g.
void paint_board(gfx::draw_context& dc, const model::puzzle& game, const board_geometry& g,
                 int client_width, int client_height, const board_words& words);
// The same in English.
void paint_board(gfx::draw_context& dc, const model::puzzle& game, const board_geometry& g,
                 int client_width, int client_height);

} // namespace kintrel::view

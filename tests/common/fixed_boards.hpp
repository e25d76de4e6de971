// The fixed boards that every front end renders for the cross-platform pixel comparison, and a
// drawing-context wrapper that paints each text cell in a sentinel colour to mark it.
#pragma once

#include "gfx/draw_context.hpp"
#include "model/puzzle.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kintrel::testing {

struct fixed_board {
    std::string name;
    int degree;
    std::uint32_t yellow_bits;
    std::uint32_t cyan_bits;
    bool solved;
    int client_width;
    int client_height;
};

// Degrees 8, 10 and 12, each unsolved (few lines, bars both ways), solved (with the banner) and
// busy (most lines set, far off target).
inline std::vector<fixed_board> fixed_boards() {
    return {
        {"d8-unsolved", 8, 0b000011010, 0b000110100, false, 800, 900},
        {"d8-solved", 8, 0b101100111, 0b110001011, true, 800, 900},
        {"d8-busy", 8, 0b111101111, 0b110111111, false, 800, 900},
        {"d10-unsolved", 10, 0b00001100010, 0b00100000110, false, 800, 900},
        {"d10-solved", 10, 0b10010110101, 0b11000101011, true, 800, 900},
        {"d10-busy", 10, 0b11110111101, 0b11111011111, false, 800, 900},
        {"d12-unsolved", 12, 0b0000010011010, 0b0000100010110, false, 1000, 1100},
        {"d12-solved", 12, 0b1001011010111, 0b1100010101101, true, 1000, 1100},
        {"d12-busy", 12, 0b1111110111111, 0b1111011111101, false, 1000, 1100},
    };
}

// The game state of a fixed board: a target the masks meet when solved, else one that sends
// bars both above and below the baseline.
inline model::puzzle fixed_game(const fixed_board& b) {
    model::puzzle game([] { return std::optional<std::uint32_t>(7); });
    game.degree = b.degree;
    game.yellow_bits = b.yellow_bits;
    game.cyan_bits = b.cyan_bits;
    game.target_coeffs = model::product_coeffs(b.cyan_bits, b.yellow_bits, b.degree);
    if (!b.solved) {
        game.target_coeffs[static_cast<std::size_t>(b.degree)] = 0;
        game.target_coeffs[static_cast<std::size_t>(2 * b.degree - 2)] += 3;
        game.target_coeffs[3] += 1;
    }
    game.elapsed_seconds = 42;
    game.update_total();
    return game;
}

// A colour the board never uses.
inline constexpr gfx::color text_cell_sentinel = gfx::rgb(255, 0, 255);

// Forwards every call, but draws each text in the sentinel colour on a sentinel cell: a board
// painted through it shows exactly where the platform's text cells lie.
class text_cell_marker final : public gfx::draw_context {
  public:
    explicit text_cell_marker(gfx::draw_context& real) : real_(real) {}

    void fill_rect(const gfx::rect& r, gfx::color fill) override { real_.fill_rect(r, fill); }
    bool pen_ready(const gfx::pen& p) override { return real_.pen_ready(p); }
    void polyline(std::span<const gfx::point> points, const gfx::pen& p) override {
        real_.polyline(points, p);
    }
    void text(gfx::point at, std::string_view text, int point_tenths, gfx::color,
              gfx::color) override {
        real_.text(at, text, point_tenths, text_cell_sentinel, text_cell_sentinel);
    }

  private:
    gfx::draw_context& real_;
};

} // namespace kintrel::testing

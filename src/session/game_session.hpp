// The game window's behaviour without a window: start, commands, keys, clock, pointer, layout,
// paint and the level-setting rules. A front end turns its events into these calls and their
// answers into drawing and controls.
#pragma once

#include "gfx/draw_context.hpp"
#include "input/key_table.hpp"
#include "model/puzzle.hpp"
#include "view/board_geometry.hpp"
#include "view/hover_arrows.hpp"

#include <cstdint>
#include <optional>

namespace kintrel::session {

// The clock ticks once a second while the game runs, also while the help picture is open.
inline constexpr int clock_period_ms = 1000;
// A start that cannot draw a puzzle tries this often before it gives up.
inline constexpr int start_draw_attempts = 3;
// The level buttons, Easy, Medium and Hard, stand for levels 0, 1 and 2.
inline constexpr int level_button_count = 3;
// The level radio group's value when no button is checked.
inline constexpr std::int32_t no_level_checked = -1;

inline constexpr const char* start_failure_text =
    "kintrel could not draw a puzzle: the system's random number source failed.";

// What the front end does after a call.
struct response {
    // A full repaint of the board, finished before the next event is handled.
    bool repaint = false;
    // Check level_button() again: the player's click checked a level that did not come into force.
    bool show_level = false;
    friend bool operator==(const response&, const response&) = default;
};

class game_session;

// Keeps the help picture marked open for as long as it lives. False when the picture was already
// open: the caller then opens nothing, so the picture never stacks.
class help_visit {
  public:
    explicit help_visit(game_session& session);
    ~help_visit();
    help_visit(const help_visit&) = delete;
    help_visit& operator=(const help_visit&) = delete;
    explicit operator bool() const { return owner_ != nullptr; }

  private:
    game_session* owner_;
};

class game_session {
  public:
    explicit game_session(model::random_source source = model::system_random);

    // --- start and end ---

    // The value read from the settings store becomes the level in force, whatever it is; a value
    // outside 0..2 plays as Easy with no level button checked.
    void load_level(std::int32_t stored);
    // Sets the degree from the level and draws the first puzzle. False when no puzzle could be
    // drawn: the front end tells the player (start_failure_text) and closes, and nothing is stored.
    bool start();
    // The level button to check, 0..2, or no_level_checked for a level outside them.
    std::int32_t level_button() const;
    // Exit reads the level radio group back: the checked button, or no_level_checked.
    void read_back_level(std::int32_t checked_button);
    // What to write to the settings store at the end: the level in force (Escape keeps an
    // out-of-range stored value; Exit has read the buttons back first). None after a failed start.
    std::optional<std::int32_t> level_to_store() const;

    // --- commands ---

    response new_game();
    response reset();
    response hint();
    // level is 0, 1 or 2.
    response choose_level(std::int32_t level);
    // A game key's command; GAME_KEY_NONE only repaints.
    response game_key(input::game_key_code code);
    // A typed character: the command of H, R or N in either case, none for any other character.
    std::optional<response> character(std::uint64_t code);
    // The clock's tick: counts while unsolved; nothing is repainted.
    void tick();

    // --- pointer ---

    // Flips the bit of the blob under the point, if any; every press repaints.
    response press(int x, int y);
    // Draws the hover arrows for the point, straight onto the window outside painting. The
    // front end shows the hand cursor for 'arrows'.
    view::hover_result hover(gfx::draw_context& dc, int x, int y) const;

    // --- layout and paint ---

    // The cell-size rule for the client size, then the push buttons' places on the row under the
    // board, for the widths the Reset and New buttons were made with.
    view::button_row_layout layout(int client_width, int client_height, int reset_width,
                                   int new_width);
    // The whole paint pass: the Total row and the solved flag, the cell size, then the board.
    void paint(gfx::draw_context& dc, int client_width, int client_height);
    view::board_geometry geometry() const { return {origin_x, origin_y, cell_size, game.degree}; }

    bool help_open() const { return help_open_; }

    model::puzzle game;
    int origin_x = 50;
    int origin_y = 30;
    // As the last paint or layout left it.
    int cell_size = 40;

  private:
    friend class help_visit;
    bool started_ = false;
    bool help_open_ = false;
};

} // namespace kintrel::session

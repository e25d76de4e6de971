// The game window's behaviour without a window: start and end, commands, the key table, the
// clock, pointer, layout, paint, the notice and the level-setting rules.
#include "session/game_session.hpp"

#include "input/pointer.hpp"
#include "view/board_cursor.hpp"
#include "view/board_painter.hpp"

#include <algorithm>
#include <chrono>
#include <climits>

namespace kintrel::session {

namespace {

const response repaint_board{.repaint = true};

using input::whole_pixel;

model::factor other_factor(model::factor which) {
    return which == model::factor::yellow ? model::factor::cyan : model::factor::yellow;
}

// Tests the six ASCII blanks directly, so the answer does not hang on the locale and a char with a
// negative value is simply not blank.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

// A steady clock does not jump when the system's time is set, so differences between two readings
// are real elapsed time. A single reading has no meaning as a date.
std::int64_t steady_milliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Reads optional blanks, one optional sign and decimal digits. Empty text, a stray character, a
// sign with nothing or a blank after it, and a value beyond 32 bits give 0. The result is not
// checked against the level table: "-5" gives -5 and " +12 " gives 12.
std::int32_t parse_stored_level(std::string_view text) {
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return 0;
    // Built as a negative number, whose range reaches one further than the positive one.
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 - (c - '0');
        // Leaving at the first digit that passes the 32-bit range keeps value small enough that
        // the next multiplication by ten cannot overflow 64 bits, however long the text is.
        if (value < std::int64_t{INT32_MIN})
            return 0;
    }
    // The loop lets -2147483648 through for both signs. Without a minus it stands for 2147483648,
    // which is one more than an int32_t holds, so it is refused here before the negation.
    if (!negative && value == std::int64_t{INT32_MIN})
        return 0;
    return static_cast<std::int32_t>(negative ? value : -value);
}

// The visit that finds help closed becomes the owner and opens it. One made while help is open
// gets a null owner_, so its end leaves the flag alone and the outer visit stays in charge. The
// session must outlive an owning visit, whose destructor writes to it.
help_visit::help_visit(game_session& session) : owner_(session.help_open_ ? nullptr : &session) {
    if (owner_ != nullptr)
        owner_->help_open_ = true;
}

help_visit::~help_visit() {
    if (owner_ != nullptr)
        owner_->help_open_ = false;
}

// An empty clock is replaced by the steady one, so later calls of clock_() need no check. There is
// no board to play until start() succeeds.
game_session::game_session(model::random_source source, clock_source clock,
                           session::front_end which)
    : game_(std::move(source)),
      clock_(clock ? std::move(clock) : clock_source(steady_milliseconds)), front_end_(which) {}

// Once started, a further call returns true and ignores its level. If no attempt draws a puzzle,
// started_ stays false, the commands and pointer calls go on doing nothing, and start() may be
// called again.
bool game_session::start(std::int32_t stored_level) {
    if (started_)
        return true;
    game_.current_level = stored_level;
    game_.degree = model::degree_for_level(stored_level);
    for (int attempt = 0; attempt < start_draw_attempts && !started_; ++attempt)
        // An empty target would count as solved by two empty masks; never show that.
        started_ = game_.new_puzzle() == model::draw_status::drawn;
    if (!started_)
        return false;
    settle();
    fresh_board();
    cursor_ = {model::factor::yellow, game_.degree};
    // Read after the drawing, so that time spent on the attempts is not counted as playing time.
    clock_origin_ms_ = clock_();
    seconds_counted_ = 0;
    return true;
}

// Confirming stores the checked level; dismissing keeps the current one. Either stops the clock
// and reports a played, unsolved board. Suspending does neither. A second end before resume() does
// not move the stopping time, and a board already reported is not reported again. The answer is
// the level to keep, or none if the game was not started.
std::optional<std::int32_t> game_session::end_game(ending how, std::int32_t checked_level) {
    if (!started_)
        return std::nullopt;
    if (how == ending::confirmed)
        game_.current_level = checked_level;
    if (how != ending::suspended && !ended_at_ms_) {
        // tick() returns at once when ended_at_ms_ is set, so the seconds still due must be
        // counted before that.
        tick();
        ended_at_ms_ = clock_();
        report(unsolved_result());
    }
    return game_.current_level;
}

void game_session::resume() {
    if (!ended_at_ms_)
        return;
    // Moving the origin by the length of the pause makes it count for nothing. With origin 0, an
    // end at 5400 and a resume at 65400, the origin becomes 60000 and the time since it is 5400
    // again, so seconds_counted_ stays right.
    clock_origin_ms_ += clock_() - *ended_at_ms_;
    ended_at_ms_.reset();
}

// Brings the totals up to date and reports a solve at most once per board: undoing the last line
// and setting it again finds reported_ set. A change must be recorded by played() before this
// runs, or a solve by the first move would go unreported.
void game_session::settle() {
    game_.update_total();
    if (game_.solved && played_ && !reported_)
        report(game_result{puzzle().level, true, game_.elapsed_seconds, hints_used_, daily_});
}

// Clears what belongs to one board. The old board's result has to be taken before this, because
// unsolved_result() reads these same fields.
void game_session::fresh_board() {
    history_.clear();
    hints_used_ = 0;
    daily_.reset();
    played_ = false;
    reported_ = false;
}

// Call it after the change, with the lines as they were before it. When nothing differs, as on
// resetting a board with no lines set, no undo step is added and the board does not become played.
void game_session::played(board_lines before) {
    if (before == lines())
        return;
    history_.changed(before, lines());
    played_ = true;
}

// The result left by abandoning the board, or none if it was never changed or is already reported.
// puzzle() reads the level and answers in play, so callers take this before a draw or a level
// change replaces them.
std::optional<game_result> game_session::unsolved_result() const {
    if (!played_ || reported_)
        return std::nullopt;
    return game_result{puzzle().level, false, 0, hints_used_, daily_};
}

void game_session::report(const std::optional<game_result>& result) {
    if (!result)
        return;
    // Set before the sink runs, so that a call from the sink back into the session finds the board
    // already reported. It is set even when there is no sink.
    reported_ = true;
    if (result_sink_)
        result_sink_(*result);
}

// A level outside the table is named as level 0, the same substitution daily_puzzle() makes. The
// cyan answer comes first in the pair and the yellow one second.
puzzle_name game_session::puzzle() const {
    const std::int32_t level = level_button() == no_level ? 0 : level_button();
    return {level,
            {static_cast<std::uint32_t>(game_.answer_cyan),
             static_cast<std::uint32_t>(game_.answer_yellow)}};
}

// A daily reference may leave out its day, which then is today, or its level, which then is that
// of the board in play. That level is read here before set_puzzle() replaces the board.
response game_session::open(const puzzle_reference& reference) {
    if (!started_)
        return {};
    std::optional<day_number> daily;
    puzzle_name name;
    if (const auto* day = std::get_if<daily_reference>(&reference)) {
        daily = day->day.value_or(today());
        name = daily_puzzle(day->level.value_or(puzzle().level), *daily);
    } else {
        name = std::get<puzzle_name>(reference);
    }
    report(unsolved_result());
    game_.set_puzzle(name.level, name.primes);
    fresh_board();
    // Set after fresh_board(), which clears it.
    daily_ = daily;
    settle();
    clamp_cursor();
    announce_board();
    return {.repaint = true, .show_level = true};
}

// The seconds are those already counted by tick(); time due since then is not added here.
std::optional<saved_game> game_session::saved() const {
    if (!started_)
        return std::nullopt;
    return saved_game{puzzle(), daily_,    lines(),         game_.elapsed_seconds, hints_used_,
                      played_,  reported_, history_.past(), history_.future()};
}

// Puts a saved game in place of the board, which is not reported, unlike in open(). fresh_board()
// runs first so that the saved fields overwrite its cleared ones. played_ and reported_ are back
// before settle(), so a solved game that was reported before saving is not reported twice.
response game_session::restore(const saved_game& game) {
    if (!started_)
        return {};
    game_.set_puzzle(game.board.level, game.board.primes);
    fresh_board();
    daily_ = game.daily;
    game_.yellow_bits = game.lines.yellow;
    game_.cyan_bits = game.lines.cyan;
    game_.elapsed_seconds = game.seconds;
    hints_used_ = game.hints;
    played_ = game.played;
    reported_ = game.reported;
    history_.restore(game.past, game.future);
    // The clock counts on from the saved seconds.
    clock_origin_ms_ = clock_();
    seconds_counted_ = 0;
    settle();
    clamp_cursor();
    announce_board();
    return {.repaint = true, .show_level = true};
}

// Without a base address the link is the bare fragment. share_text() passes an empty string in
// that case instead.
std::string game_session::link() const {
    return link_base_.empty() ? fragment() : link_base_ + "#" + fragment();
}

std::string game_session::share_text() const {
    return texts::share_text(language_, puzzle(), daily_, game_.elapsed_seconds, hints_used_,
                             link_base_.empty() ? std::string() : link());
}

// A reference that cannot be read returns its problem before anything changes, so the board in
// play stays.
std::variant<response, puzzle_id_problem> game_session::open(std::string_view reference) {
    const auto read = read_puzzle_reference(reference, today());
    if (const auto* problem = std::get_if<puzzle_id_problem>(&read))
        return *problem;
    return open(std::get<puzzle_reference>(read));
}

// A new level may have a lower degree than the old one: a cursor on bit 8 moves to bit 5 when the
// degree becomes 5.
void game_session::clamp_cursor() {
    cursor_.bit = std::clamp(cursor_.bit, 0, game_.degree);
}

texts::seconds_wording game_session::seconds_wording() const {
    return front_end_ == front_end::win32 ? texts::seconds_wording::dialog
                                          : texts::seconds_wording::plural_rule;
}

// The counter rises even when the text is the same as the last one, so a repeated announcement can
// still be told from no announcement.
void game_session::announce(std::string text) {
    announcement_ = std::move(text);
    ++announcements_;
}

void game_session::announce_board() {
    announce(game_.solved ? status_text()
                          : texts::wrong_columns_text(language_, wrong_columns()) + ".");
}

response game_session::new_game() {
    if (!started_)
        return {};
    // A failed draw changes nothing: the player keeps the puzzle on the board, and its history.
    const std::optional<game_result> left = unsolved_result();
    if (game_.new_puzzle() == model::draw_status::drawn) {
        report(left);
        fresh_board();
    }
    settle();
    announce_board();
    return repaint_board;
}

response game_session::reset() {
    if (!started_)
        return {};
    const board_lines before = lines();
    game_.reset_puzzle();
    played(before);
    settle();
    announce_board();
    return repaint_board;
}

response game_session::hint() {
    if (!started_)
        return {};
    const board_lines before = lines();
    const bool changed = game_.give_hint();
    if (changed) {
        // Counted before settle(), so that a hint which solves the board is included in the
        // reported result.
        ++hints_used_;
        played(before);
    }
    settle();
    if (changed)
        announce_board();
    return {.repaint = changed};
}

response game_session::run(command what) {
    if (!started_ || !offers(front_end_, what))
        return {};
    switch (what) {
    case command::reset:
        return reset();
    case command::new_game:
        return new_game();
    case command::exit:
        return {.end = ending::confirmed, .handled = true};
    case command::undo:
        return undo();
    case command::redo:
        return redo();
    case command::hint:
        return hint();
    case command::help:
        return {.open_help = true, .handled = true};
    case command::puzzle_menu:
        return {.handled = true}; // the front end's own menu
    case command::copy_puzzle:
        return {.handled = true, .copy = link()};
    case command::paste_puzzle:
        return {.handled = true, .paste = true};
    case command::daily: {
        // open() knows nothing of keys and leaves handled unset, so it is added here. The empty
        // reference means today's puzzle at the current level.
        response answer = open(daily_reference{});
        answer.handled = true;
        return answer;
    }
    case command::share:
        if (!game_.solved)
            return {};
        return {.handled = true, .copy = share_text(), .share = true};
    case command::statistics:
        return {.handled = true, .open_statistics = true};
    }
    return {};
}

bool game_session::available(command what) const {
    if (!offers(front_end_, what))
        return false;
    if (what == command::undo)
        return can_undo();
    if (what == command::redo)
        return can_redo();
    if (what == command::share)
        return game_.solved;
    return true;
}

response game_session::undo() {
    if (!started_ || !offers(front_end_, command::undo))
        return {};
    return show_lines(history_.undo(lines()));
}

response game_session::redo() {
    if (!started_ || !offers(front_end_, command::redo))
        return {};
    return show_lines(history_.redo(lines()));
}

// Shows lines taken from the history, or does nothing when there was no step to take. It sets
// played_ directly, since going through played() would record the undo itself as a new change.
// hints_used_ stays, so an undone hint still counts.
response game_session::show_lines(std::optional<board_lines> to) {
    if (!to)
        return {};
    // The seconds due so far belong to the board as it was, solved or not.
    tick();
    game_.yellow_bits = to->yellow;
    game_.cyan_bits = to->cyan;
    played_ = true;
    settle();
    announce_board();
    return repaint_board;
}

response game_session::choose_level(std::int32_t level) {
    if (!started_)
        return {};
    const std::optional<game_result> left = unsolved_result();
    if (game_.set_level(level) != model::draw_status::drawn)
        // The level stays as it was, but the player's choice already shows the new one.
        return {.repaint = true, .show_level = true};
    report(left);
    // By now the old board is either unplayed or reported, so this cannot report the new board
    // under the old board's flags, which fresh_board() clears next.
    settle();
    fresh_board();
    clamp_cursor();
    announce_board();
    return repaint_board;
}

// Turns a key into a response according to where the focus is. An empty response, with handled
// unset, leaves the key to the front end.
response game_session::key(const key_event& k, focus_place focus) {
    if (!started_)
        return {};
    // Alt without Ctrl makes F1, Enter and Escape system keys, which belong to the window
    // manager; with Ctrl too (as AltGr is), they are ordinary keys again.
    const bool system_key = k.alt && !k.ctrl;
    response answer;
    switch (k.name) {
    case key_name::f1:
        if (system_key)
            return {};
        // Whatever other modifiers are held: the help command is the key's only meaning here.
        answer.open_help = true;
        answer.handled = true;
        return answer;
    case key_name::character:
        if (k.character == ' ')
            return focus == focus_place::board ? cursor_key(key_name::space, k) : response{};
        // Ctrl, Alt and the system key with a plain letter type no letter: no command.
        if (const std::optional<command> what =
                command_for_letter(front_end_, k.character, k.shift, k.ctrl, k.alt, k.meta)) {
            answer = run(*what);
            // The letter is taken even when its command does nothing, such as sharing an unsolved
            // board or undoing with an empty history.
            answer.handled = true;
            return answer;
        }
        return {};
    case key_name::enter:
        // On a push button it is that button's own activation.
        if (system_key || focus == focus_place::push_button || focus == focus_place::help_picture)
            return {};
        // On the board it toggles the cursor's line: a keyboard player never ends the game by
        // the key that plays it.
        if (focus == focus_place::board) {
            answer = toggle_cursor_line();
            answer.handled = true;
            return answer;
        }
        return {.end = ending::confirmed, .handled = true};
    case key_name::escape:
        if (system_key || focus == focus_place::help_picture)
            return {};
        return {.end = ending::dismissed, .handled = true};
    case key_name::left:
    case key_name::right:
    case key_name::up:
    case key_name::down:
    case key_name::home:
    case key_name::end:
    case key_name::space:
        return focus == focus_place::board ? cursor_key(k.name, k) : response{};
    case key_name::other:
        break;
    }
    return {};
}

response game_session::cursor_key(key_name name, const key_event& k) {
    if (k.ctrl || k.alt || k.meta)
        return {};
    const std::int32_t first = game_.degree;
    board_cursor to = cursor_;
    switch (name) {
    case key_name::left:
        // Bits run from the highest power at the left to 0 at the right, so left adds one and
        // stops at the degree. With degree 5, left on bit 5 gives min(5, 6) = 5.
        to.bit = std::min(first, to.bit + 1);
        break;
    case key_name::right:
        to.bit = std::max(0, to.bit - 1);
        break;
    case key_name::up:
    case key_name::down:
        // There are just two factors, so up and down do the same and wrap round.
        to.which = other_factor(to.which);
        break;
    case key_name::home:
        to.bit = first;
        break;
    case key_name::end:
        to.bit = 0;
        break;
    case key_name::space: {
        response answer = toggle_cursor_line();
        answer.handled = true;
        return answer;
    }
    default:
        return {};
    }
    response answer = place_cursor(to);
    answer.handled = true;
    return answer;
}

response game_session::focus_board(bool focused) {
    if (focused == board_focused_)
        return {};
    board_focused_ = focused;
    return repaint_board;
}

response game_session::place_cursor(board_cursor line) {
    if (!started_)
        return {};
    cursor_ = line;
    clamp_cursor();
    announce(cursor_description());
    // paint() draws the cursor only while the board has the focus, so without it there is nothing
    // to redraw.
    return {.repaint = board_focused_};
}

response game_session::toggle_cursor_line() {
    if (!started_)
        return {};
    return toggle(cursor_.which, cursor_.bit);
}

// The order matters: played() compares with the lines from before the toggle and marks the board
// played, settle() then updates the totals and reports a solve, and the announcement reads those
// fresh totals.
response game_session::toggle(model::factor which, std::int32_t bit) {
    const board_lines before = lines();
    game_.toggle_bit(which, bit);
    played(before);
    settle();
    announce(texts::toggled_text(language_, which, bit, line_on({which, bit}), wrong_columns(),
                                 game_.solved, game_.elapsed_seconds, seconds_wording()));
    return repaint_board;
}

// Counts whole periods since the origin instead of calls, so late or missed timer calls are caught
// up and no drift builds up. With 3 counted and 7 due, one call adds 4. Nothing is added before
// the start, after an end, or when the clock yields no new period.
void game_session::tick() {
    if (!started_ || ended_at_ms_)
        return;
    const std::int64_t due = (clock_() - clock_origin_ms_) / clock_period_ms;
    if (due <= seconds_counted_)
        return;
    game_.count_seconds(due - seconds_counted_);
    seconds_counted_ = due;
}

response game_session::press(double x, double y) {
    if (!started_)
        return {};
    if (const std::optional<input::blob_hit> hit =
            input::find_blob(geometry(), whole_pixel(x), whole_pixel(y)))
        return toggle(hit->which, hit->bit);
    settle();
    return repaint_board;
}

// Passes the position unrounded to a search of its own for touches, where press() rounds to whole
// pixels first. A miss still settles and repaints, as it does there.
response game_session::touch(double x, double y) {
    if (!started_)
        return {};
    if (const std::optional<input::blob_hit> hit = input::find_touched_blob(geometry(), x, y))
        return toggle(hit->which, hit->bit);
    settle();
    return repaint_board;
}

view::hover_result game_session::hover(gfx::draw_context& dc, double x, double y) const {
    if (!started_)
        return view::hover_result::nothing;
    const view::board_geometry g = geometry();
    std::optional<view::hover_target> target;
    if (const std::optional<input::blob_hit> hit =
            input::find_blob(g, whole_pixel(x), whole_pixel(y)))
        target = view::hover_target{hit->which, hit->t};
    std::optional<view::hover_target> resting;
    // The cursor's column is counted from the left while bits count from the right: with degree 5,
    // bit 5 is column 0 and bit 0 is column 5.
    if (board_focused_)
        resting = view::hover_target{cursor_.which, game_.degree - cursor_.bit};
    return view::paint_hover(dc, game_, g, target, resting);
}

// The first size reported is only remembered. The first later size that differs from it hides the
// notice and returns true; after that the answer is false for as long as the notice stays hidden.
bool game_session::resized(int client_width, int client_height) {
    const std::pair<int, int> size{client_width, client_height};
    if (!first_size_) {
        first_size_ = size;
        return false;
    }
    if (!notice_visible_ || size == *first_size_)
        return false;
    notice_visible_ = false;
    return true;
}

// If cells fitted to the whole viewport are large enough to touch, the board takes it all.
// Otherwise it tries the controls above the board, which costs height, and beside it, which costs
// width, and keeps whichever allows the larger cell. A tie goes to above.
page_layout game_session::touch_layout(int viewport_width, int viewport_height,
                                       page_controls controls) const {
    const int degree = game_.degree;
    if (view::cell_size_rule(viewport_width, viewport_height, degree, origin_x_, origin_y_) >=
        touch_target_size)
        return {true, viewport_width, viewport_height};
    // The rows reach this far below the board's top, and the board is this wide, with no cell.
    const int rows =
        view::board_geometry{origin_x_, origin_y_, 0, degree}.target_row_y() + page_text_height;
    const int margins = 3 * origin_x_;
    // The largest whole cell that fits, with 2 * degree cells each way: at degree 5, 330 pixels
    // across and 250 down give 250 / 10 = 25. Space too small even for the margins or rows gives 0
    // rather than a negative size.
    const auto cell_in = [&](int width, int height) {
        const int across = width - margins;
        const int down = height - rows;
        return across < 0 || down < 0 ? 0 : std::min(across, down) / (2 * degree);
    };
    const int above = cell_in(viewport_width - 2 * page_gap,
                              viewport_height - 2 * page_gap - controls.row_height);
    const int beside =
        cell_in(viewport_width - 3 * page_gap - controls.column_width, viewport_height - page_gap);
    // The cell is held to least_page_cell even when neither arrangement has room for it, so the
    // board may then be larger than the space it was measured for.
    const view::client_size own = view::client_size_for_cell(
        std::max(least_page_cell, std::max(above, beside)), degree, origin_x_, origin_y_);
    return {false, own.width, own.height, beside > above};
}

view::button_row_layout game_session::layout(int client_width, int client_height,
                                             const std::vector<int>& button_widths) {
    cell_size_ =
        view::cell_size_rule(client_width, client_height, game_.degree, origin_x_, origin_y_);
    const view::button_row_layout row =
        view::layout_button_row(client_width, game_.degree, cell_size_, origin_y_, button_widths);
    // The windows keep the dialog's rule at every size; the page keeps its row inside.
    return front_end_ == front_end::web
               ? view::fit_button_row(row, client_width, button_widths, page_row_gap)
               : row;
}

void game_session::paint(gfx::draw_context& dc, int client_width, int client_height) {
    ++paints_;
    // Only the totals are refreshed, not settle(), so painting cannot report a result.
    if (started_)
        game_.update_total();
    cell_size_ =
        view::cell_size_rule(client_width, client_height, game_.degree, origin_x_, origin_y_);
    view::board_words words =
        texts::board_words(language_, game_.elapsed_seconds, seconds_wording());
    if (front_end_ == front_end::web && cell_size_ < touch_target_size) {
        // The page's own layout: the window's title would run past a small board's right edge
        // and hide its upper-right blobs. It takes the rows' text size and lies under the blobs.
        words.title_size = 0;
        words.title_under_blobs = true;
    }
    view::paint_board(dc, game_, geometry(), client_width, client_height, words);
    if (started_ && board_focused_)
        view::paint_cursor(dc, game_, geometry(),
                           view::hover_target{cursor_.which, game_.degree - cursor_.bit});
}

std::int32_t game_session::level_button() const {
    const std::int32_t level = game_.current_level;
    return level >= 0 && level < level_count ? level : no_level;
}

// Two factors of degree n multiply to powers 0 to 2n, hence 2n + 1 entries, lowest power first: 11
// of them at degree 5. target_row() has the same order, while columns() runs from the highest
// power down.
std::vector<std::int32_t> game_session::total_row() const {
    return {game_.total_coeffs.begin(), game_.total_coeffs.begin() + 2 * game_.degree + 1};
}

std::vector<std::int32_t> game_session::target_row() const {
    return {game_.target_coeffs.begin(), game_.target_coeffs.begin() + 2 * game_.degree + 1};
}

std::string game_session::status_text() const {
    return game_.solved ? texts::solved_status(language_, game_.elapsed_seconds, seconds_wording())
                        : std::string();
}

// Compares against the totals as update_total() last left them, so it follows settle() after a
// change of lines.
int game_session::wrong_columns() const {
    int wrong = 0;
    for (int power = 0; power <= 2 * game_.degree; ++power)
        if (game_.total_coeffs[power] != game_.target_coeffs[power])
            ++wrong;
    return wrong;
}

bool game_session::line_on(board_cursor line) const {
    return model::bit_set(line.which == model::factor::yellow ? game_.yellow_bits : game_.cyan_bits,
                          line.bit);
}

// A line at bit b multiplies each set bit j of the other factor into power b + j. For bit 2
// against a factor with bits 3 and 0 set, the answer is 5, 2, highest first. It is empty when the
// other factor has no lines.
std::vector<std::int32_t> game_session::changed_powers(board_cursor line) const {
    const std::uint32_t other =
        line.which == model::factor::yellow ? game_.cyan_bits : game_.yellow_bits;
    std::vector<std::int32_t> powers;
    for (int j = game_.degree; j >= 0; --j)
        if (model::bit_set(other, j))
            powers.push_back(line.bit + j);
    return powers;
}

std::string game_session::cursor_description() const {
    return texts::cursor_text(language_, cursor_.which, cursor_.bit, line_on(cursor_),
                              changed_powers(cursor_));
}

std::string game_session::board_description() const {
    const std::string state =
        game_.solved ? status_text() : texts::wrong_columns_text(language_, wrong_columns()) + ".";
    return state + " " + texts::rows_text(language_, target_row(), total_row()) + " " +
           cursor_description();
}

std::vector<column_state> game_session::columns() const {
    std::vector<column_state> out;
    for (int power = 2 * game_.degree; power >= 0; --power) {
        const std::int32_t target = game_.target_coeffs[power];
        const std::int32_t total = game_.total_coeffs[power];
        // The last field is positive where the column has too much and negative where it has too
        // little: a total of 3 against a target of 2 gives 1.
        out.push_back({power, target, total, total - target});
    }
    return out;
}

} // namespace kintrel::session

// The board's keyboard cursor: its keys on the board and elsewhere, how far any line is, its
// place through New, Reset and level changes, the touch rule, and the board's state in words.
#include "session/game_session.hpp"

#include "board_moves.hpp"
#include "input/pointer.hpp"
#include "model/levels.hpp"
#include "session/texts.hpp"
#include "test_names.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <queue>
#include <string>
#include <vector>

namespace {

// The texts functions take a language, and the expected strings in these tests are spelled out in
// English, so every call passes this one.
constexpr auto english = kintrel::session::language::en;

using kintrel::input::blob_hit;
using kintrel::input::find_touched_blob;
using kintrel::input::target_shape;
using kintrel::input::touch_target;
using kintrel::input::touch_target_of;
using kintrel::model::factor;
using kintrel::session::board_cursor;
using kintrel::session::focus_place;
using kintrel::session::game_session;
using kintrel::session::key_event;
using kintrel::session::key_name;
using kintrel::session::response;
using kintrel::view::blob_row;
using kintrel::view::board_geometry;
namespace texts = kintrel::session::texts;

// A repeatable source in place of real randomness: each call of counting() starts a fresh run of
// 7, 8, 9 and so on. Sessions built from it therefore begin with the same numbers, and a failing
// test fails the same way on the next run.
kintrel::model::random_source counting() {
    // The lambda must be mutable because it advances its own captured counter. It hands back a
    // filled optional on every draw, so the source never reports a failure to the session.
    return [next = std::uint32_t{7}]() mutable { return std::optional<std::uint32_t>(next++); };
}

// Builds an event for a key without a character. Shift is not among the parameters, so cases that
// need shift or a typed character write out the key_event with named fields instead.
key_event named(key_name name, bool ctrl = false, bool alt = false, bool meta = false) {
    return {.name = name, .ctrl = ctrl, .alt = alt, .meta = meta};
}

// The reach search below tries exactly these keys from each line. A new moving key has to be added
// here before the search counts the shorter ways it opens.
const key_name moves[] = {key_name::left, key_name::right, key_name::up,
                          key_name::down, key_name::home,  key_name::end};

// --- the cursor keys ---

struct cursor_case {
    // Used unchanged as the GoogleTest case name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    board_cursor from;
    key_event key;
    // Where the key press arrives. It is passed with the key and is separate from focus_board(),
    // which the test sets to true in all cases.
    focus_place focus;
    // Where the cursor is after the key; none: the key is not the game's.
    std::optional<board_cursor> to;
};

// Carries nothing but the parameter; each test builds its own session, so no case sees the cursor
// or bits another one left.
class cursor_keys : public ::testing::TestWithParam<cursor_case> {};

// Puts the cursor at the case's start, sends one key and compares everything the key could have
// touched: the response, the cursor and both factors.
TEST_P(cursor_keys, move_the_cursor_on_the_board_only) {
    const cursor_case& c = GetParam();
    game_session session(counting());
    ASSERT_TRUE(session.start(0)); // degree 8
    // Needed for the repaint check below: on a board without focus a cursor move asks for no
    // repaint, so a handled key could not be told from an ignored one that way.
    session.focus_board(true);
    session.place_cursor(c.from);
    const std::uint32_t cyan = session.cyan_bits();
    const std::uint32_t yellow = session.yellow_bits();
    const response answer = session.key(c.key, c.focus);
    EXPECT_EQ(answer.handled, c.to.has_value());
    EXPECT_EQ(answer.end, std::nullopt) << "no cursor key ends the game";
    EXPECT_EQ(answer.open_help, false);
    // With no expected target the cursor has to be exactly where it started, so a key that is not
    // the game's must not move it either.
    EXPECT_EQ(session.cursor(), c.to.value_or(c.from));
    // This also holds at the edges. Right on bit 0 leaves the cursor on bit 0, yet the key counts
    // as handled and asks for a repaint.
    EXPECT_EQ(answer.repaint, c.to.has_value()) << "a handled key repaints the focused board";
    EXPECT_EQ(session.cyan_bits(), cyan) << "moving toggles nothing";
    EXPECT_EQ(session.yellow_bits(), yellow);
}

constexpr board_cursor yellow_at(std::int32_t bit) {
    return {factor::yellow, bit};
}
constexpr board_cursor cyan_at(std::int32_t bit) {
    return {factor::cyan, bit};
}

// Moving right lowers the bit by one, from 8 to 7, and moving left raises it, from 3 to 4. Up and
// down both switch to the other factor and keep the bit, so either key leaves yellow for cyan. All
// bits here must lie in 0 to 8, because the test starts at degree 8.
const cursor_case cursor_cases[] = {
    // Screen order runs left to right, from bit 8 (line 0) to bit 0 (line 8), for both factors.
    {"right_goes_to_the_next_line", yellow_at(8), named(key_name::right), focus_place::board,
     yellow_at(7)},
    {"left_goes_to_the_line_before", cyan_at(3), named(key_name::left), focus_place::board,
     cyan_at(4)},
    {"right_stops_at_the_last_line", yellow_at(0), named(key_name::right), focus_place::board,
     yellow_at(0)},
    {"left_stops_at_the_first_line", cyan_at(8), named(key_name::left), focus_place::board,
     cyan_at(8)},
    {"up_goes_across_to_cyan", yellow_at(5), named(key_name::up), focus_place::board, cyan_at(5)},
    {"down_goes_across_to_yellow", cyan_at(2), named(key_name::down), focus_place::board,
     yellow_at(2)},
    {"down_goes_across_to_cyan", yellow_at(0), named(key_name::down), focus_place::board,
     cyan_at(0)},
    {"home_goes_to_the_first_line", cyan_at(2), named(key_name::home), focus_place::board,
     cyan_at(8)},
    {"end_goes_to_the_last_line", yellow_at(6), named(key_name::end), focus_place::board,
     yellow_at(0)},
    {"shift_right_still_moves",
     yellow_at(4),
     {.name = key_name::right, .shift = true},
     focus_place::board,
     yellow_at(3)},
    // Modified arrows belong to the system or the window manager.
    {"ctrl_right", yellow_at(4), named(key_name::right, true), focus_place::board, std::nullopt},
    {"alt_left", yellow_at(4), named(key_name::left, false, true), focus_place::board,
     std::nullopt},
    {"meta_home", yellow_at(4), named(key_name::home, false, false, true), focus_place::board,
     std::nullopt},
    // Off the board the arrows are the controls' own (the level group moves its check).
    {"right_on_levels", yellow_at(4), named(key_name::right), focus_place::levels, std::nullopt},
    {"up_on_a_push_button", yellow_at(4), named(key_name::up), focus_place::push_button,
     std::nullopt},
    {"home_elsewhere", yellow_at(4), named(key_name::home), focus_place::other, std::nullopt},
    {"end_in_the_help_picture", yellow_at(4), named(key_name::end), focus_place::help_picture,
     std::nullopt},
    {"space_on_a_push_button", yellow_at(4), named(key_name::space), focus_place::push_button,
     std::nullopt},
    {"space_typed_on_levels",
     yellow_at(4),
     {.name = key_name::character, .character = ' '},
     focus_place::levels,
     std::nullopt},
};

// The last argument names each case after its name field; without it GoogleTest would number the
// cases, and a failure would have to be counted out in the table.
INSTANTIATE_TEST_SUITE_P(keys, cursor_keys, ::testing::ValuesIn(cursor_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every line from every line, over the moving keys alone: the fewest presses, by search.
TEST(cursor_reach, every_line_is_at_most_degree_plus_two_presses_from_any_line_at_every_level) {
    // For each level and each starting line this runs a breadth-first search, with the session
    // itself as the graph: placing the cursor picks a node and pressing a key follows an edge.
    for (int level = 0; level < kintrel::session::level_count; ++level) {
        game_session session(counting());
        ASSERT_TRUE(session.start(level));
        session.focus_board(true);
        const int n = session.degree();
        // Gives each line its own number: the bit doubled, plus one for cyan. Yellow bit 3 becomes
        // 6 and cyan bit 3 becomes 7, so degree n fills 0 to 2n + 1 without gaps.
        const auto index = [](board_cursor c) { return c.bit * 2 + (c.which == factor::cyan); };
        for (const factor which : {factor::yellow, factor::cyan})
            for (int bit = 0; bit <= n; ++bit) {
                // Holds the fewest presses to each line found so far and also serves as the set of
                // visited lines. The starting line is in it from the outset with 0 presses.
                std::map<int, int> presses{{index({which, bit}), 0}};
                std::queue<board_cursor> next;
                next.push({which, bit});
                while (!next.empty()) {
                    const board_cursor at = next.front();
                    next.pop();
                    for (const key_name k : moves) {
                        // Set again before each key, because the key before it has moved the
                        // cursor away from the line being expanded.
                        session.place_cursor(at);
                        ASSERT_TRUE(session.key(named(k), focus_place::board).handled);
                        const board_cursor to = session.cursor();
                        // A bit outside 0 to n would give the search nodes that are no lines, so
                        // the test stops here rather than walk on from one.
                        ASSERT_GE(to.bit, 0);
                        ASSERT_LE(to.bit, n);
                        // emplace() inserts only when the line is new, and second tells whether it
                        // did. The queue hands out lines in order of distance, so the first count
                        // stored is the smallest, and each line is queued once.
                        if (presses.emplace(index(to), presses[index(at)] + 1).second)
                            next.push(to);
                    }
                }
                // Both factors have n + 1 lines, which makes 18 at degree 8. A smaller count means
                // that some line cannot be reached by the moving keys; without this check the loop
                // below would pass over it silently.
                EXPECT_EQ(presses.size(), static_cast<std::size_t>(2 * (n + 1)))
                    << "level " << level << " from bit " << bit;
                // The arrows alone stay within the limit: from yellow bit 8 to cyan bit 0 at
                // degree 8 they take 8 steps along and 1 across, 9 in all against a limit of 10.
                for (const auto& [line, count] : presses)
                    EXPECT_LE(count, n + 2) << "level " << level << " line " << line;
            }
    }
}

// --- toggling from the keyboard ---

TEST(cursor_toggle, space_and_enter_on_the_board_toggle_the_cursors_line_and_never_end) {
    // Space is tried both as a named key and as a typed character, since both must toggle. Enter
    // keeps toggling with shift or ctrl held.
    for (const key_event k : {named(key_name::space), named(key_name::enter),
                              key_event{.name = key_name::character, .character = ' '},
                              key_event{.name = key_name::enter, .shift = true},
                              key_event{.name = key_name::enter, .ctrl = true}}) {
        // A new session for each key keeps the bits at zero before the first press, whatever the
        // previous key did.
        game_session session(counting());
        ASSERT_TRUE(session.start(1)); // degree 10
        session.focus_board(true);
        session.place_cursor({factor::cyan, 3});
        response answer = session.key(k, focus_place::board);
        // Comparing the whole response covers end and open_help too, so an Enter that toggled the
        // line and also ended the game would fail here.
        EXPECT_EQ(answer, (response{.repaint = true, .handled = true}));
        // Exactly the cursor's bit is set, which makes the factor 8, and the check after it makes
        // sure the other factor stayed empty.
        EXPECT_EQ(session.cyan_bits(), 1u << 3);
        EXPECT_EQ(session.yellow_bits(), 0u);
        answer = session.key(k, focus_place::board);
        EXPECT_EQ(session.cyan_bits(), 0u) << "a second press turns the line off again";
    }
}

TEST(cursor_toggle, modified_space_and_alt_enter_on_the_board_do_nothing) {
    game_session session(counting());
    ASSERT_TRUE(session.start(0));
    session.focus_board(true);
    // Ctrl with Enter is missing from this list because the test above expects it to toggle; only
    // alt takes Enter away from the board.
    for (const key_event k : {named(key_name::space, true), named(key_name::space, false, true),
                              named(key_name::enter, false, true)}) {
        // An empty response means the key is not even reported as handled, which is more than
        // toggling nothing.
        EXPECT_EQ(session.key(k, focus_place::board), response{});
        // The two factors are joined with OR, which is zero only when both are zero, so one check
        // covers them both.
        EXPECT_EQ(session.cyan_bits() | session.yellow_bits(), 0u);
    }
}

TEST(cursor_toggle, hint_reset_new_and_f1_keep_their_meaning_on_the_board) {
    game_session session(counting());
    ASSERT_TRUE(session.start(0));
    session.focus_board(true);
    // Kept as a copy, so that the row after the new game can be compared with the one from before
    // it.
    const std::vector<std::int32_t> target = session.target_row();
    EXPECT_TRUE(
        session.key({.name = key_name::character, .character = 'h'}, focus_place::board).handled);
    // The hint comes first for a reason: it leaves a bit set, so the reset that follows has
    // something to clear and its check cannot pass by doing nothing.
    EXPECT_NE(session.cyan_bits() | session.yellow_bits(), 0u) << "a hint set a bit";
    EXPECT_TRUE(
        session.key({.name = key_name::character, .character = 'R'}, focus_place::board).handled);
    EXPECT_EQ(session.cyan_bits() | session.yellow_bits(), 0u);
    EXPECT_TRUE(session.key(named(key_name::f1), focus_place::board).open_help);
    EXPECT_TRUE(
        session.key({.name = key_name::character, .character = 'n'}, focus_place::board).handled);
    // The random source has moved on since the start, and the new draw has to give another target
    // row.
    EXPECT_NE(session.target_row(), target);
    // Escape stands last because it is the key that ends the game; the checks before it need a
    // running one.
    EXPECT_EQ(session.key(named(key_name::escape), focus_place::board).end,
              kintrel::session::ending::dismissed);
}

// --- the cursor's place and the focus ---

TEST(cursor_place, starts_on_the_first_yellow_line_and_stays_valid_through_every_change) {
    // One session goes through all the changes in turn, so each expectation also rests on the
    // cursor the steps before it left behind.
    game_session session(counting());
    ASSERT_TRUE(session.start(2)); // degree 12
    EXPECT_EQ(session.cursor(), (board_cursor{factor::yellow, 12}));
    session.place_cursor({factor::cyan, 11});
    // The level drops from degree 12 to degree 8. Bit 11 no longer exists there, so the cursor
    // falls to bit 8 and stays on cyan.
    session.choose_level(0);
    EXPECT_EQ(session.cursor(), (board_cursor{factor::cyan, 8})) << "clamped to the degree";
    // Neither a new game nor a reset sends the cursor back to its starting line; it stays on cyan
    // bit 8 through both.
    session.new_game();
    session.reset();
    EXPECT_EQ(session.cursor(), (board_cursor{factor::cyan, 8}));
    session.choose_level(1);
    EXPECT_EQ(session.cursor(), (board_cursor{factor::cyan, 8})) << "a larger degree keeps it";
    // Out-of-range bits are pulled to the nearest line instead of being refused: at degree 10, bit
    // 40 becomes 10 and bit -3 becomes 0.
    session.place_cursor({factor::yellow, 40});
    EXPECT_EQ(session.cursor(), (board_cursor{factor::yellow, 10}));
    session.place_cursor({factor::yellow, -3});
    EXPECT_EQ(session.cursor(), (board_cursor{factor::yellow, 0}));
}

TEST(cursor_place, focus_changes_repaint_and_moves_repaint_only_while_focused) {
    game_session session(counting());
    ASSERT_TRUE(session.start(0));
    EXPECT_FALSE(session.board_focused());
    // The empty response speaks of painting only. The test above places the cursor without focus
    // as well, and there it does move.
    EXPECT_EQ(session.place_cursor({factor::cyan, 2}), response{}) << "no ring to move";
    EXPECT_EQ(session.focus_board(true), response{.repaint = true});
    EXPECT_TRUE(session.board_focused());
    // Setting the focus the board already has is no change, so it asks for no repaint.
    EXPECT_EQ(session.focus_board(true), response{}) << "no change";
    EXPECT_EQ(session.place_cursor({factor::cyan, 3}), response{.repaint = true});
    EXPECT_EQ(session.focus_board(false), response{.repaint = true});
    EXPECT_FALSE(session.board_focused());
    // Losing the focus hides the ring but leaves the position alone, so the player comes back to
    // the same line.
    EXPECT_EQ(session.cursor(), (board_cursor{factor::cyan, 3})) << "kept for the next visit";
}

// The session is built but neither started nor laid out. Keys, the direct toggle and a touch must
// all give an empty response, so callers may pass input on before the game begins.
TEST(cursor_place, before_the_start_nothing_moves_or_toggles) {
    game_session session(counting());
    session.focus_board(true);
    EXPECT_EQ(session.key(named(key_name::right), focus_place::board), response{});
    EXPECT_EQ(session.key(named(key_name::space), focus_place::board), response{});
    EXPECT_EQ(session.toggle_cursor_line(), response{});
    EXPECT_EQ(session.touch(35, 335), response{});
}

// --- the touch rule ---

// degree 8, c = 40: N = 320, B = 670; the upper-left yellow blob of line 5 covers 230..239 x
// 130..139, its centre 235, 135.
const board_geometry worked{50, 30, 40, 8};

// One point tried against one geometry. When row is empty the point must hit nothing, and t is
// then a filler that the test does not read.
struct touch_case {
    // Free text with spaces and punctuation; the suite turns it into a valid test name with
    // identifier().
    const char* what;
    board_geometry g;
    double x;
    double y;
    std::optional<blob_row> row;
    int t;
};

class touch_rule : public ::testing::TestWithParam<touch_case> {};

TEST_P(touch_rule, takes_the_blob_whose_target_holds_the_point) {
    const touch_case& c = GetParam();
    const std::optional<blob_hit> hit = find_touched_blob(c.g, c.x, c.y);
    // An assertion rather than an expectation: once both sides agree on whether there is a hit,
    // the code below may read hit and c.row without a further check.
    ASSERT_EQ(hit.has_value(), c.row.has_value());
    if (!hit)
        return;
    EXPECT_EQ(hit->row, *c.row);
    EXPECT_EQ(hit->t, c.t);
    EXPECT_EQ(hit->bit, c.g.degree - c.t);
}

// At 40-pixel cells the target reaches 12 from the centre 235, 135: x from 223 up to but not
// including 247, y from 123 up to 147. At 16-pixel cells the two distances are added instead: 7 +
// 7.5 = 14.5 lies within the reach of 15, 8 + 7.5 = 15.5 does not. The point 60, 118 is 9 + 9 = 18
// from blob 1 but 7 + 7 = 14 from blob 2 at 67, 111, so blob 2 takes it.
INSTANTIATE_TEST_SUITE_P(
    points, touch_rule,
    ::testing::Values(
        touch_case{"on the blob", worked, 232, 137, blob_row::upper_left_yellow, 5},
        touch_case{"target's low corner", worked, 223, 123, blob_row::upper_left_yellow, 5},
        touch_case{"target's last pixel", worked, 246.99, 146.99, blob_row::upper_left_yellow, 5},
        touch_case{"past the high x edge", worked, 247, 135, std::nullopt, 0},
        touch_case{"past the high y edge", worked, 235, 147, std::nullopt, 0},
        touch_case{"before the low x edge", worked, 222.99, 135, std::nullopt, 0},
        touch_case{"lower-right yellow", worked, 378, 692, blob_row::lower_right_yellow, 0},
        touch_case{"upper-right cyan", worked, 414, 44, blob_row::upper_right_cyan, 1},
        touch_case{"lower-left cyan", worked, 43, 358, blob_row::lower_left_cyan, 0},
        // Between the lower-left cyan blob of line 0 and the upper-left yellow one above it.
        touch_case{"between two rows", worked, 35, 350, std::nullopt, 0},
        // At c = 16 the targets are turned squares reaching 15: the neighbouring blobs of a
        // line, 16 apart along x and along y, never share one. Blob 1's centre is 51, 127.
        touch_case{"small cells, own target", board_geometry{50, 30, 16, 8}, 51 - 7, 127 + 7.5,
                   blob_row::upper_left_yellow, 1},
        touch_case{"small cells, past the own target's edge", board_geometry{50, 30, 16, 8}, 51 - 8,
                   127 + 7.5, std::nullopt, 0},
        touch_case{"small cells, next target", board_geometry{50, 30, 16, 8}, 51 + 9, 127 - 9,
                   blob_row::upper_left_yellow, 2},
        // At c = 7 the blobs' squares overlap: the nearest centre takes a point on both.
        // Blob 3's centre is 35 + 21, 30 + 56 - 21 - 15 = 56, 50; blob 4's is 63, 43.
        touch_case{"overlapping blobs, toward the next", board_geometry{50, 30, 7, 8}, 56 + 2.9,
                   50 - 2.9, blob_row::upper_left_yellow, 3},
        touch_case{"overlapping blobs, toward the last", board_geometry{50, 30, 7, 8}, 56 - 2.9,
                   50 + 2.9, blob_row::upper_left_yellow, 3},
        touch_case{"overlapping blobs, the next's side", board_geometry{50, 30, 7, 8}, 56 + 4,
                   50 - 4, blob_row::upper_left_yellow, 4},
        touch_case{"no cells", board_geometry{50, 30, 0, 8}, 35, 335, std::nullopt, 0},
        touch_case{"no number", worked, std::nan(""), 135, std::nullopt, 0}),
    [](const auto& info) { return kintrel::testing::identifier(info.param.what); });

struct centre {
    // Doubles, because a blob with an odd side has its centre on a half pixel.
    double x, y;
};

// Collects the centres of the blobs of all lines in each row of hit_test_order, so the overlap
// checks see neighbours in other rows as well as those along the same one.
std::vector<centre> blob_centres(const board_geometry& g) {
    std::vector<centre> all;
    for (const blob_row row : kintrel::view::hit_test_order)
        for (int t = 0; t < g.line_count(); ++t) {
            const kintrel::view::rect b = g.blob(row, t);
            // Dividing by 2.0 keeps the half that whole-number division would drop. A blob at 230
            // with a width of 10 has its centre at 235.
            all.push_back({b.x + b.w / 2.0, b.y + b.h / 2.0});
        }
    return all;
}

// Whether two targets of this shape and reach, around these centres, share a point.
bool overlap(target_shape shape, int reach, centre a, centre b) {
    const double dx = std::abs(a.x - b.x);
    const double dy = std::abs(a.y - b.y);
    // Turned squares meet when the two distances add up to twice the reach, upright ones when the
    // larger distance equals it. The comparison is strict, so targets that only touch do not
    // overlap: with reach 12 and centres 24 apart along both axes, 24 < 24 is false.
    return shape == target_shape::turned ? dx + dy < 2 * reach : dx < 2 * reach && dy < 2 * reach;
}

// Tries each pair once and stops at the first overlap. The inner loop starts at i + 1, since a
// target compared with itself would count as an overlap at any reach above 0.
bool any_overlap(const board_geometry& g, target_shape shape, int reach) {
    const std::vector<centre> all = blob_centres(g);
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (overlap(shape, reach, all[i], all[j]))
                return true;
    return false;
}

// The widest reach of a shape that overlaps no other target, found by growing it.
int widest_reach(const board_geometry& g, target_shape shape, int limit) {
    int reach = 0;
    // Stopping at the first reach that overlaps is enough, because a larger target still covers
    // all the smaller one did. The limit ends the loop when no neighbour stops the growth.
    while (reach < limit && !any_overlap(g, shape, reach + 1))
        ++reach;
    return reach;
}

// Reach is half the side of an upright square but half the diagonal of a turned one, hence the
// different factors. At 16-pixel cells a turned reach of 15 covers 450 square pixels, while an
// upright reach of 8 covers 256.
double area(touch_target t) {
    return t.shape == target_shape::turned ? 2.0 * t.reach * t.reach : 4.0 * t.reach * t.reach;
}

// From 24-pixel cells every target is the 24-pixel upright square; below, the larger of the
// widest upright square and the widest turned one that overlap no other target.
TEST(touch_targets, are_the_largest_squares_that_overlap_no_other) {
    // The cell sizes lie close together around 15 and 24, where the expected shape or reach
    // changes, and the degrees are those of the three levels the other tests use.
    for (const int degree : {8, 10, 12})
        for (const int c :
             {1, 6, 7, 8, 9, 10, 11, 14, 15, 16, 21, 22, 23, 24, 25, 30, 31, 40, 64}) {
            const board_geometry g{50, 30, c, degree};
            const touch_target target = touch_target_of(g);
            // This alone would accept targets that are far too small; the comparison with the
            // searched reaches below demands the largest ones too.
            EXPECT_FALSE(any_overlap(g, target.shape, target.reach))
                << "degree " << degree << " c " << c;
            // The limit of 12 keeps the upright square at 24 pixels, however much room larger
            // cells leave.
            const touch_target upright{target_shape::upright,
                                       widest_reach(g, target_shape::upright, 12)};
            // A limit of 1000 is never met here: neighbours a cell apart on both axes stop a
            // turned square at a reach of one cell, at most 64.
            const touch_target turned{target_shape::turned,
                                      widest_reach(g, target_shape::turned, 1000)};
            // The turned square has to be strictly larger to be chosen, so on equal areas the
            // upright one is expected.
            EXPECT_EQ(target, area(turned) > area(upright) ? turned : upright)
                << "degree " << degree << " c " << c;
            if (c >= 24) {
                EXPECT_EQ(target, (touch_target{target_shape::upright, 12})) << "c " << c;
            }
            // Up to 15-pixel cells the turned square reaches a whole cell: twice the cell's
            // square, the most a square around the blob can have beside a neighbour a cell away
            // along x and y.
            if (c <= 15) {
                EXPECT_EQ(target, (touch_target{target_shape::turned, c})) << "c " << c;
            }
        }
    // Without cells the reach is 0, which leaves no area for a touch to land in.
    EXPECT_EQ(touch_target_of(board_geometry{50, 30, 0, 8}),
              (touch_target{target_shape::upright, 0}));
}

TEST(touch_targets, hold_every_pixel_that_a_press_takes) {
    // Both target shapes take part: cells of 10 and 16 pixels have turned targets, cells of 24 and
    // 40 pixels upright ones.
    for (const int c : {10, 16, 24, 40}) {
        const board_geometry g{50, 30, c, 10};
        for (const blob_row row : kintrel::view::hit_test_order)
            for (int t = 0; t < g.line_count(); ++t) {
                const kintrel::view::rect b = g.blob(row, t);
                for (int y = b.y; y < b.y + b.h; ++y)
                    for (int x = b.x; x < b.x + b.w; ++x) {
                        const auto press = kintrel::input::find_blob(g, x, y);
                        // A press names a whole pixel while a touch is a point, so half a pixel is
                        // added to aim at the middle of the same pixel.
                        const auto touch = find_touched_blob(g, x + 0.5, y + 0.5);
                        // Both results are read right after this, so the test has to stop here if
                        // either is empty.
                        ASSERT_TRUE(press && touch);
                        EXPECT_EQ(press->row, touch->row);
                        EXPECT_EQ(press->t, touch->t);
                    }
            }
    }
}

TEST(touch_targets, a_touch_beside_a_blob_toggles_its_line_where_a_press_does_not) {
    game_session session(counting());
    ASSERT_TRUE(session.start(0));
    // The blob's position is read from the session's geometry below, so the layout has to come
    // first.
    session.layout(800, 900, {75, 75, 0});
    // The offsets below count on the upright target with a reach of 12, which needs cells of at
    // least 24 pixels.
    ASSERT_GE(session.geometry().cell_size, 24);
    const kintrel::view::rect b = session.geometry().blob(blob_row::upper_right_cyan, 2);
    // The point is off the blob but inside its target. For a blob 10 pixels wide it lies 5 + 3.5 =
    // 8.5 to the right of the centre and 5 + 4.25 = 9.25 above it, both less than 12.
    const double x = b.x + b.w + 3.5;
    const double y = b.y - 4.25;
    // The press asks for a repaint just as the touch does, so the responses cannot tell them
    // apart; the bits checked after each call do.
    EXPECT_EQ(session.press(x, y), response{.repaint = true});
    EXPECT_EQ(session.cyan_bits(), 0u);
    EXPECT_EQ(session.touch(x, y), response{.repaint = true});
    EXPECT_EQ(session.cyan_bits(), 1u << 6);
}

// --- the board's state in words ---

struct text_case {
    const char* name;
    // Built by the texts functions while the table is set up, before the test body runs; the test
    // itself only compares two finished strings.
    std::string text;
    std::string expected;
};

class board_texts : public ::testing::TestWithParam<text_case> {};

TEST_P(board_texts, read_as_written) {
    EXPECT_EQ(GetParam().text, GetParam().expected);
}

// The row vectors are indexed by power, lowest first, but read aloud from the highest: {1, 0, 2}
// becomes "2 0 1". Changed powers keep the order they are given in, with "and" before the last.
// The seconds passed to toggled_text are spoken only when the solved flag is set, so the 9 in the
// unsolved cases must not appear.
INSTANTIATE_TEST_SUITE_P(
    texts, board_texts,
    ::testing::Values(
        text_case{"no_column_wrong", texts::wrong_columns_text(english, 0), "No column is wrong"},
        text_case{"one_column_wrong", texts::wrong_columns_text(english, 1), "1 column is wrong"},
        text_case{"columns_wrong", texts::wrong_columns_text(english, 13), "13 columns are wrong"},
        text_case{"line_on", texts::line_text(english, factor::yellow, 5, true),
                  "yellow line, bit 5, on"},
        text_case{"line_off", texts::line_text(english, factor::cyan, 0, false),
                  "cyan line, bit 0, off"},
        text_case{"changes_none", texts::changes_text(english, {}), "a toggle changes no column"},
        text_case{"changes_one", texts::changes_text(english, {5}), "a toggle changes power 5"},
        text_case{"changes_two", texts::changes_text(english, {9, 4}),
                  "a toggle changes powers 9 and 4"},
        text_case{"changes_three", texts::changes_text(english, {12, 9, 4}),
                  "a toggle changes powers 12, 9 and 4"},
        text_case{"cursor", texts::cursor_text(english, factor::cyan, 3, false, {11, 3}),
                  "Cursor on cyan line, bit 3, off; a toggle changes powers 11 and 3."},
        text_case{"toggled_on", texts::toggled_text(english, factor::yellow, 2, true, 4, false, 9),
                  "Yellow line, bit 2, now on. 4 columns are wrong."},
        text_case{"toggled_off", texts::toggled_text(english, factor::cyan, 7, false, 1, false, 9),
                  "Cyan line, bit 7, now off. 1 column is wrong."},
        text_case{"toggled_to_solved",
                  texts::toggled_text(english, factor::cyan, 7, true, 0, true, 42),
                  "Cyan line, bit 7, now on. Congratulations! Solved in 42 seconds."},
        text_case{"rows", texts::rows_text(english, {1, 0, 2}, {1, 1, 0}),
                  "Target, powers 2 to 0: 2 0 1. Total: 0 1 1."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(board_state, the_description_and_announcements_follow_every_change) {
    game_session session(counting());
    ASSERT_TRUE(session.start(0));
    session.layout(800, 900, {75, 75, 0});
    EXPECT_EQ(session.announcement(), "");
    // Kept for the reset near the end, which has to bring back this same count.
    const int wrong = session.wrong_columns();
    EXPECT_GT(wrong, 0);
    const std::string before = session.board_description();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the description begins with this text.
    EXPECT_EQ(
        before.rfind(texts::wrong_columns_text(english, wrong) + ". Target, powers 16 to 0: ", 0),
        0u)
        << before;
    // Two factors of degree 8 give powers 16 down to 0, so the total has 17 entries. The toggle
    // changes no column because the other factor is still empty and the product stays zero.
    EXPECT_NE(before.find(" Total: 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0. Cursor on yellow line, "
                          "bit 8, off; a toggle changes no column."),
              std::string::npos)
        << before;

    // The cyan line of bit 0 first, then the yellow line of bit 8 over it: power 8 gets one.
    session.focus_board(true);
    // End takes the cursor from yellow bit 8 to yellow bit 0, and up then crosses to cyan bit 0.
    session.key(named(key_name::end), focus_place::board);
    session.key(named(key_name::up), focus_place::board);
    EXPECT_EQ(session.announcement(),
              "Cursor on cyan line, bit 0, off; a toggle changes no column.");
    // Read before the key so that the check can demand exactly one new announcement; a second one
    // for the same toggle would fail.
    std::uint64_t count = session.announcements();
    session.key(named(key_name::space), focus_place::board);
    EXPECT_EQ(session.announcements(), count + 1);
    EXPECT_EQ(session.announcement(),
              "Cyan line, bit 0, now on. " +
                  texts::wrong_columns_text(english, session.wrong_columns()) + ".");
    session.key(named(key_name::home), focus_place::board);
    session.key(named(key_name::down), focus_place::board);
    // Cyan has only bit 0 set, so adding yellow bit 8 changes the one power 8 + 0 = 8.
    EXPECT_EQ(session.changed_powers(session.cursor()), std::vector<std::int32_t>{8});
    EXPECT_EQ(session.announcement(),
              "Cursor on yellow line, bit 8, off; a toggle changes power 8.");
    session.key(named(key_name::enter), focus_place::board);
    EXPECT_TRUE(session.line_on(session.cursor()));
    // The total is indexed by power, while the description lists it from power 16 down, so this 1
    // stands ninth in the text below.
    EXPECT_EQ(session.total_row()[8], 1);
    EXPECT_NE(session.board_description().find(" Total: 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0."),
              std::string::npos)
        << session.board_description();
    EXPECT_EQ(session.announcement(),
              "Yellow line, bit 8, now on. " +
                  texts::wrong_columns_text(english, session.wrong_columns()) + ".");

    count = session.announcements();
    session.reset();
    EXPECT_EQ(session.announcements(), count + 1);
    // Reset empties both factors, so the number of wrong columns is back at the value taken at the
    // start.
    EXPECT_EQ(session.announcement(), texts::wrong_columns_text(english, wrong) + ".");
    kintrel::test::hint_to_solution(session);
    EXPECT_EQ(session.wrong_columns(), 0);
    // Once solved, the congratulation takes the place of the count of wrong columns, both here and
    // at the start of the description.
    EXPECT_EQ(session.announcement(), "Congratulations! Solved in 0 seconds.");
    EXPECT_EQ(session.board_description().rfind("Congratulations! Solved in 0 seconds. Target", 0),
              0u);
}

} // namespace

// Fuzz target: any text as a puzzle reference and as a saved game. What reads as a board is a
// board of the game and names itself again, what reads as a saved game reads the same once
// written again; nothing else crashes, hangs or reads past the text.
#include "fuzz_check.hpp"
#include "model/levels.hpp"
#include "model/prime_table.hpp"
#include "session/daily.hpp"
#include "session/puzzle_id.hpp"
#include "session/saved_game.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <variant>

namespace {

using namespace kintrel::session;

bool in_pool(std::uint32_t prime, std::int32_t level) {
    const auto* first = kintrel::model::prime_table.data();
    const auto* last = first + kintrel::model::levels[level].prime_pool;
    return std::find(first, last, prime) != last;
}

void check_board(const puzzle_name& board) {
    FUZZ_CHECK(board.level >= 0 && board.level < kintrel::model::level_count);
    FUZZ_CHECK(in_pool(board.primes.first, board.level));
    FUZZ_CHECK(in_pool(board.primes.second, board.level));
    const auto again = read_puzzle_id(puzzle_id(board));
    FUZZ_CHECK(std::holds_alternative<puzzle_name>(again) && std::get<puzzle_name>(again) == board);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    constexpr day_number today = 20805;

    if (const auto id = read_puzzle_id(text); std::holds_alternative<puzzle_name>(id))
        check_board(std::get<puzzle_name>(id));

    const auto read = read_puzzle_reference(text, today);
    if (const auto* reference = std::get_if<puzzle_reference>(&read)) {
        if (const auto* named = std::get_if<puzzle_name>(reference)) {
            check_board(*named);
        } else {
            const auto& daily = std::get<daily_reference>(*reference);
            FUZZ_CHECK(!daily.day || (*daily.day >= first_day && *daily.day <= today));
            FUZZ_CHECK(!daily.level || (*daily.level >= 0 && *daily.level < 3));
            const puzzle_name board =
                daily_puzzle(daily.level.value_or(0), daily.day.value_or(today));
            check_board(board);
            const auto again =
                read_puzzle_reference(puzzle_fragment(board, daily.day.value_or(today)), today);
            FUZZ_CHECK(std::holds_alternative<puzzle_reference>(again));
        }
    }
    const auto saved = read_saved_game(text);
    if (const auto* game = std::get_if<saved_game>(&saved)) {
        check_board(game->board);
        const auto again = read_saved_game(write_saved_game(*game));
        FUZZ_CHECK(std::holds_alternative<saved_game>(again) &&
                   std::get<saved_game>(again) == *game);
    }
    return 0;
}

// The statistics' texts: the figures as a player reads them, the chart with its scale and its
// numbers as one sentence for a screen reader, and what a front end says about its stored record.
#pragma once

#include "gfx/draw_context.hpp"
#include "session/catalog.hpp"
#include "session/record_problem.hpp"
#include "session/statistics.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kintrel::session::texts {

// The statistics window's title, its reset button and the question that button asks first.
inline constexpr const char* statistics_title = "Game statistics";
inline constexpr const char* reset_statistics = "Reset statistics";
inline constexpr const char* reset_question =
    "Reset the statistics of every level? This cannot be undone.";
// The question's answer that keeps every figure.
inline constexpr const char* keep_statistics = "Keep statistics";
inline constexpr const char* close_statistics = "Close";
// The table's column headers; each row is a level, named by the level table.
inline constexpr const char* statistics_headers[] = {
    "Played",      "Solved",         "Solved without hints", "Best time",
    "Median time", "Current streak", "Longest streak"};
// The chart of a level's latest solve times, as a screen reader names it, and the chooser of its
// level.
inline constexpr const char* solve_chart_name = "Latest solve times";
inline constexpr const char* chart_level_label = "Chart of level";

// A figure the player has none of yet (no solve, no best time).
inline constexpr const char* no_figure = "\u2013";

// "31 s"; a median in tenths that falls on a half second as "11.5 s", with the language's decimal
// mark; no_figure for none.
std::string seconds_figure(language lang, std::optional<std::int64_t> tenths);
// "1 day", "3 days".
std::string days_figure(language lang, std::int32_t days);

// A level's row of the statistics table, a cell per header of statistics_headers.
std::vector<std::string> figure_cells(language lang, const level_figures& f);
// The chart's scale, the slowest of the times as the player reads it; empty for none.
std::string chart_scale_label(language lang, std::span<const std::int32_t> seconds);
// The chart's numbers read aloud, oldest first: "The last 3 solve times in seconds, oldest first:
// 40, 52 and 31."; "No solve times yet." for none.
std::string solve_times_text(language lang, std::span<const std::int32_t> seconds);

// Paints the chart of these solve times, in seconds oldest first, in the area: their median and
// their scale as the player reads it, on every front end.
void paint_solve_chart(gfx::draw_context& dc, gfx::rect area, language lang,
                       std::span<const std::int32_t> seconds);

// What a front end says, in one line, about a stored record it could not use or keep. The first
// %s is the record's file, the second where it was kept aside.
inline constexpr const char* record_kept_corrupt =
    "kintrel: the statistics in %s were damaged; they are kept as %s and counting starts afresh";
inline constexpr const char* record_kept_newer =
    "kintrel: the statistics in %s are from a newer version; they are kept as %s and counting "
    "starts afresh";
inline constexpr const char* record_kept_not_ours =
    "kintrel: %s holds no statistics; it is kept as %s and counting starts afresh";
inline constexpr const char* record_unusable =
    "kintrel: the statistics in %s cannot be read or kept aside; this game's statistics are not "
    "saved";
// What the page says, in one line, about the statistics it keeps in the browser's storage: a
// record it could not use, kept aside, and storage that would not keep them.
const char* stored_statistics_problem(record_problem why);
inline constexpr const char* statistics_not_kept =
    "The statistics could not be saved in this browser. The game goes on without them.";
inline constexpr const char* record_not_saved = "kintrel: the statistics could not be saved to %s";

} // namespace kintrel::session::texts

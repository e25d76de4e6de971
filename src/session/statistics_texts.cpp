// The statistics' figures, the chart and its sentence, put together from the catalog's texts in
// the player's language.
#include "session/statistics_texts.hpp"

#include "session/texts.hpp"
#include "view/solve_chart.hpp"

#include <algorithm>

namespace kintrel::session::texts {

std::string seconds_figure(language lang, std::optional<std::int64_t> tenths) {
    if (!tenths)
        return no_figure;
    const std::string whole = std::to_string(*tenths / 10);
    // A whole number of seconds skips the decimal pattern: 310 tenths give "31", while 115 split
    // into 11 and 5 and read "11.5". The mark sits in the catalog's "%s.%s", so a language can use
    // a comma there.
    const std::string number = *tenths % 10 == 0 ? whole
                                                 : fill_in(translate(lang, "%s.%s"),
                                                           {whole, std::to_string(*tenths % 10)});
    return fill_in(translate(lang, "%s s"), {number});
}

// The count is used twice: as a number it selects the plural form, as text it fills that form's
// "%d".
std::string days_figure(language lang, std::int32_t days) {
    return fill_in(translate_plural(lang, "%d day", "%d days", days), {std::to_string(days)});
}

std::vector<std::string> figure_cells(language lang, const level_figures& f) {
    // seconds_figure takes tenths, so whole seconds are multiplied by ten. They are widened to 64
    // bits first, because a 32-bit product would overflow above 214748364 seconds.
    const std::optional<std::int64_t> best_tenths =
        f.best_seconds ? std::optional<std::int64_t>(std::int64_t{*f.best_seconds} * 10)
                       : std::nullopt;
    // Only position ties a figure to its header, so these cells must stay in the order of
    // statistics_headers.
    return {std::to_string(f.played),
            std::to_string(f.solved),
            std::to_string(f.solved_without_hints),
            seconds_figure(lang, best_tenths),
            seconds_figure(lang, f.median_tenths),
            days_figure(lang, f.current_streak),
            days_figure(lang, f.longest_streak)};
}

std::string chart_scale_label(language lang, std::span<const std::int32_t> seconds) {
    // For an empty span max_element returns the end, which must not be dereferenced. Times 40, 52
    // and 31 give 520 tenths, "52 s".
    const auto slowest = std::max_element(seconds.begin(), seconds.end());
    return slowest == seconds.end() ? std::string()
                                    : seconds_figure(lang, std::int64_t{*slowest} * 10);
}

void paint_solve_chart(gfx::draw_context& dc, gfx::rect area, language lang,
                       std::span<const std::int32_t> seconds) {
    view::paint_solve_chart(dc, area, seconds, median_tenths(seconds),
                            chart_scale_label(lang, seconds));
}

const char* stored_statistics_problem(record_problem why) {
    switch (why) {
    case record_problem::newer_version:
        return "The statistics kept in this browser come from a newer version of Kintrel. They "
               "are kept aside, and counting starts afresh.";
    case record_problem::not_ours:
        return "Something else was stored where Kintrel keeps its statistics. It is kept aside, "
               "and counting starts afresh.";
    // Damage shares the sentence after the switch, which also answers a value outside the
    // enumeration.
    case record_problem::corrupt:
        break;
    }
    return "The statistics kept in this browser could not be read. They are kept aside, and "
           "counting starts afresh.";
}

std::string solve_times_text(language lang, std::span<const std::int32_t> seconds) {
    // Must come first: back() below needs at least one time.
    if (seconds.empty())
        return translate(lang, "No solve times yet.");
    std::string list;
    for (std::size_t i = 0; i + 1 < seconds.size(); ++i)
        list += (i > 0 ? ", " : "") + std::to_string(seconds[i]);
    const std::string last = std::to_string(seconds.back());
    // For 40, 52 and 31 the loop leaves "40, 52" and this join gives "40, 52 and 31". A single
    // time leaves the list empty and stands alone.
    list = list.empty() ? last : fill_in(translate(lang, "%s and %s"), {list, last});
    // The list comes first among the arguments: the one-time form names no count.
    return fill_in(translate_plural(lang, "The last solve time, in seconds: %s.",
                                    "The last %2$d solve times in seconds, oldest first: %1$s.",
                                    static_cast<long>(seconds.size())),
                   {list, std::to_string(seconds.size())});
}

} // namespace kintrel::session::texts

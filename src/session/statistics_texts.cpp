// The statistics' figures and the chart's sentence, put together from the catalog's texts in the
// player's language.
#include "session/statistics_texts.hpp"

#include "session/texts.hpp"

namespace kintrel::session::texts {

std::string seconds_figure(language lang, std::optional<std::int64_t> tenths) {
    if (!tenths)
        return no_figure;
    const std::string whole = std::to_string(*tenths / 10);
    const std::string number = *tenths % 10 == 0 ? whole
                                                 : fill_in(translate(lang, "%s.%s"),
                                                           {whole, std::to_string(*tenths % 10)});
    return fill_in(translate(lang, "%s s"), {number});
}

std::string days_figure(language lang, std::int32_t days) {
    return fill_in(translate_plural(lang, "%d day", "%d days", days), {std::to_string(days)});
}

std::string solve_times_text(language lang, std::span<const std::int32_t> seconds) {
    if (seconds.empty())
        return translate(lang, "No solve times yet.");
    std::string list;
    for (std::size_t i = 0; i + 1 < seconds.size(); ++i)
        list += (i > 0 ? ", " : "") + std::to_string(seconds[i]);
    const std::string last = std::to_string(seconds.back());
    list = list.empty() ? last : fill_in(translate(lang, "%s and %s"), {list, last});
    // The list comes first among the arguments: the one-time form names no count.
    return fill_in(translate_plural(lang, "The last solve time, in seconds: %s.",
                                    "The last %2$d solve times in seconds, oldest first: %1$s.",
                                    static_cast<long>(seconds.size())),
                   {list, std::to_string(seconds.size())});
}

} // namespace kintrel::session::texts

// The texts that read the board's state aloud, built from the same words the board shows.
#include "session/texts.hpp"

namespace kintrel::session::texts {

namespace {

std::string row_digits(const std::vector<std::int32_t>& row) {
    std::string digits;
    for (auto power = row.size(); power-- > 0;) {
        if (!digits.empty())
            digits += ' ';
        digits += std::to_string(row[power]);
    }
    return digits;
}

std::string capitalised(std::string text) {
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return text;
}

} // namespace

const char* factor_name(model::factor which) {
    return which == model::factor::yellow ? "yellow" : "cyan";
}

std::string wrong_columns_text(int wrong) {
    if (wrong <= 0)
        return "No column is wrong";
    if (wrong == 1)
        return "1 column is wrong";
    return std::to_string(wrong) + " columns are wrong";
}

std::string line_text(model::factor which, std::int32_t bit, bool on) {
    return std::string(factor_name(which)) + " line, bit " + std::to_string(bit) +
           (on ? ", on" : ", off");
}

std::string changes_text(const std::vector<std::int32_t>& powers) {
    if (powers.empty())
        return "a toggle changes no column";
    std::string text = powers.size() == 1 ? "a toggle changes power " : "a toggle changes powers ";
    for (std::size_t i = 0; i < powers.size(); ++i) {
        if (i > 0)
            text += i + 1 == powers.size() ? " and " : ", ";
        text += std::to_string(powers[i]);
    }
    return text;
}

std::string cursor_text(model::factor which, std::int32_t bit, bool on,
                        const std::vector<std::int32_t>& powers) {
    return "Cursor on " + line_text(which, bit, on) + "; " + changes_text(powers) + ".";
}

std::string toggled_text(model::factor which, std::int32_t bit, bool on, int wrong, bool solved,
                         std::int32_t seconds) {
    const std::string line = capitalised(std::string(factor_name(which))) + " line, bit " +
                             std::to_string(bit) + (on ? ", now on. " : ", now off. ");
    return line + (solved ? solved_status(seconds) : wrong_columns_text(wrong) + ".");
}

std::string rows_text(const std::vector<std::int32_t>& target,
                      const std::vector<std::int32_t>& total) {
    const std::string top = target.empty() ? "0" : std::to_string(target.size() - 1);
    return "Target, powers " + top + " to 0: " + row_digits(target) +
           ". Total: " + row_digits(total) + ".";
}

} // namespace kintrel::session::texts

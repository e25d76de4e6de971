// The cell-size rule and the button row, the two geometry formulas that read the client size.
#include "view/board_geometry.hpp"

#include <algorithm>

namespace kintrel::view {

int cell_size_rule(int client_width, int client_height, int degree, int origin_x, int origin_y) {
    const int width_term = (client_width - 3 * origin_x) / (2 * degree);
    const int height_term = (client_height - 3 * origin_y - 200) / (2 * degree);
    return std::min(width_term, height_term);
}

client_size client_size_for_cell(int cell_size, int degree, int origin_x, int origin_y) {
    const int board = 2 * degree * cell_size;
    return {3 * origin_x + board, 3 * origin_y + 200 + board};
}

button_row_layout layout_button_row(int client_width, int degree, int cell_size, int origin_y,
                                    const std::vector<int>& widths) {
    const int step = client_width / 8;
    button_row_layout row{origin_y + 2 * degree * cell_size + 200, {}};
    int x = step;
    for (const int width : widths) {
        row.x.push_back(x);
        x += width / 2 + step;
    }
    return row;
}

button_row_layout fit_button_row(button_row_layout row, int client_width,
                                 const std::vector<int>& widths, int gap) {
    if (widths.empty() || row.x.back() + widths.back() <= client_width - gap)
        return row;
    // Each button's left edge lies a step right of the centre of the one before it: the last
    // one's is the step times the count plus the half widths before it.
    const int count = static_cast<int>(widths.size());
    int halves = 0;
    int least = 0;
    for (int i = 0; i + 1 < count; ++i) {
        halves += widths[i] / 2;
        least = std::max(least, widths[i] - widths[i] / 2 + gap);
    }
    const int step = std::max({0, least, (client_width - gap - widths.back() - halves) / count});
    int x = step;
    for (int i = 0; i < count; ++i) {
        row.x[i] = x;
        x += widths[i] / 2 + step;
    }
    return row;
}

} // namespace kintrel::view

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

} // namespace kintrel::view

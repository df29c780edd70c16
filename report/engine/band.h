#pragma once
// A band stacked on the page (a section, a grid row), and how it is cut where it does not fit.
#include "report/engine/report_layout.h"

#include <utility>

namespace gregn6 {

struct Band {
    double height = 0;
    std::vector<TextRun> texts;  // from the band's own top left corner
    std::vector<QLineF> rules;
    // A grid row: where it is cut, a rule this wide closes the piece above and opens the one below.
    double cut_rule_width = 0;
};

// The height, at most `limit`, at which the band can be cut without cutting a line of text;
// 0 when its first line already reaches below `limit`.
double cut_height(const Band& band, double limit);

// The band's piece above `cut` and the rest below it, moved up to start at 0. A line of text
// goes with the piece it starts in.
std::pair<Band, Band> split_band(const Band& band, double cut);

}  // namespace gregn6

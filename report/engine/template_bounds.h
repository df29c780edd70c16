#pragma once
// What a template may ask of the engine. A template beyond these bounds is refused when it is
// loaded, so that laying it out and painting it takes bounded time and memory whatever the
// text holds. The delivery note's template stays far inside every one of them.
#include <cstddef>

namespace gregn6::bounds {

// Paper: 1 cm to 500 cm a side (a PDF page holds at most 508 cm). Margins are never
// negative, and opposite margins together take at most half the paper.
constexpr double kMinPaper = 1.0;
constexpr double kMaxPaper = 500.0;
constexpr double kMaxMarginShare = 0.5;

// Every other length lies within the paper: a position (Left, Top) at most the paper's width
// or length from the corner either way; a size (a box, a column, a row, a section) never
// negative and never larger than the paper in its direction.

// Fonts: 1 pt to 500 pt.
constexpr double kMinFontPoints = 1.0;
constexpr double kMaxFontPoints = 500.0;

// Counts and lengths of texts.
constexpr std::size_t kMaxTemplateLength = 1 << 20;  // characters of the whole template
constexpr std::size_t kMaxColumns = 256;
constexpr std::size_t kMaxFields = 1024;
constexpr std::size_t kMaxParameters = 1024;
constexpr std::size_t kMaxBoxes = 1024;  // in all sections and at report level together
constexpr std::size_t kMaxSections = 16;  // report headers and footers together
constexpr std::size_t kMaxTextLength = 65536;  // characters of one name, caption or fixed text

}  // namespace gregn6::bounds

/*
 * Finds where a band may be cut and cuts it there: cut_height merges the vertical spans of the
 * text lines and raises the cut to the top of the span that straddles the limit, and split_band
 * gives each text run and rule to the piece above or below the cut, moving the lower piece up by
 * the cut.
 */
#include "report/engine/band.h"

#include <algorithm>

namespace gregn6 {

namespace {

constexpr double kEpsilon = 1e-6;

void split_rule(const QLineF& rule, double cut, Band& head, Band& tail)
{
    // Rules are ordered top to bottom so the tests compare upper and lower ends; a rule ending
    // within kEpsilon of the cut stays whole.
    const QLineF downward = rule.y1() <= rule.y2() ? rule : QLineF(rule.p2(), rule.p1());
    if (downward.y2() <= cut + kEpsilon) {
        head.rules.push_back(rule);
    } else if (downward.y1() >= cut - kEpsilon) {
        tail.rules.push_back(rule.translated(0, -cut));
    } else {
        // A rule from y 10 to 30 cut at 20 is split at fraction 0.5, its midpoint.
        const QPointF at_cut = downward.pointAt((cut - downward.y1()) / (downward.y2() - downward.y1()));
        head.rules.emplace_back(downward.p1(), at_cut);
        tail.rules.push_back(QLineF(at_cut, downward.p2()).translated(0, -cut));
    }
}

}  // namespace

double cut_height(const Band& band, double limit)
{
    // The spans the text lines cover, merged where they overlap; the cut may not fall inside one.
    std::vector<std::pair<double, double>> spans;
    spans.reserve(band.texts.size());
    // Runs starting at or below the limit, and runs of no height, cannot hold the cut and are
    // skipped.
    for (const TextRun& run : band.texts)
        if (run.rect.top() < limit - kEpsilon && run.rect.bottom() > run.rect.top() + kEpsilon)
            spans.emplace_back(run.rect.top(), run.rect.bottom());
    std::sort(spans.begin(), spans.end());
    double cut = limit;
    double start = 0;
    double end = -1;
    for (const auto& [top, bottom] : spans) {
        if (top >= end - kEpsilon) {
            start = top;
            end = bottom;
        } else {
            end = std::max(end, bottom);
        }
        // Spans 5–15 and 12–25 merge into 5–25; with limit 20 that span straddles it, so the cut
        // moves up to 5.
        if (start < limit - kEpsilon && end > limit + kEpsilon)
            cut = start;
    }
    return std::max(0.0, std::min(cut, limit));
}

std::pair<Band, Band> split_band(const Band& band, double cut)
{
    Band head;
    Band tail;
    head.height = cut;
    tail.height = std::max(0.0, band.height - cut);
    head.cut_rule_width = tail.cut_rule_width = band.cut_rule_width;
    for (const TextRun& run : band.texts) {
        // A run goes by its top alone, so one that crosses the cut stays whole in the head.
        if (run.rect.top() < cut - kEpsilon) {
            head.texts.push_back(run);
        } else {
            TextRun moved = run;
            moved.rect.translate(0, -cut);
            tail.texts.push_back(std::move(moved));
        }
    }
    for (const QLineF& rule : band.rules)
        split_rule(rule, cut, head, tail);
    // A grid row gets a closing rule at the head's bottom and an opening rule at the tail's top.
    if (band.cut_rule_width > 0) {
        head.rules.emplace_back(0, cut, band.cut_rule_width, cut);
        tail.rules.emplace_back(0, 0, band.cut_rule_width, 0);
    }
    return {std::move(head), std::move(tail)};
}

}  // namespace gregn6

// SPDX-License-Identifier: GPL-3.0-or-later
#include "CountCheck.h"

#include "text/Texts.h"

#include <algorithm>

namespace practice {

// Decides by a seeded random draw when to ask for the count, builds the question from the cards
// seen, then grades and words the reply. A question carries its own exact count, so grading needs
// nothing but the question and the player's answer. The mean is clamped to 1 to 100 on entry,
// which keeps the bound of the draw above zero.
TCountScheduler::TCountScheduler(std::uint64_t seed, int meanDeals)
    : FRandom(seed), FMean(std::clamp(meanDeals, kLeastCheckDeals, kMostCheckDeals)) {}

bool TCountScheduler::AskAfterDeal() {
    // A mean of 4 asks one time in four; a mean of 1 asks after every deal.
    return FRandom.Below(static_cast<std::uint64_t>(FMean)) == 0;
}

TCountQuestion AskCount(const count::TCountChoice &choice, int decks, const odds::Counts &seen,
                        int cardsSeen) {
    TCountQuestion q;
    std::array<int, 11> out{};
    // Index 0 stays zero, as card values run from 1 to 10.
    for (int v = 1; v <= 10; ++v)
        out[static_cast<std::size_t>(v)] = seen[static_cast<std::size_t>(v)];
    q.Exact = count::ReadCount(choice, decks, out, cardsSeen);
    q.AskTrue = q.Exact.TrueCount.has_value();
    return q;
}

TCountGrade GradeCount(const TCountQuestion &question, const TCountAnswer &answer) {
    TCountGrade grade;
    grade.RunningRight = answer.RunningHalves == question.Exact.RunningHalves;
    // A blank true count is wrong where one was asked; otherwise TrueRight keeps its default of
    // true.
    if (question.AskTrue)
        grade.TrueRight = answer.TrueCount && *answer.TrueCount == *question.Exact.TrueCount;
    return grade;
}

std::string CountText(const TCountQuestion &question, const TCountAnswer &answer, int lang) {
    std::string exact = count::FormatHalves(question.Exact.RunningHalves);
    std::string given = count::FormatHalves(answer.RunningHalves);
    if (question.AskTrue) {
        exact += " / " + std::to_string(*question.Exact.TrueCount);
        given += " / " + (answer.TrueCount ? std::to_string(*answer.TrueCount) : std::string("?"));
    }
    // Done on the numbers alone, before they enter the sentence, whose own full stops must stay.
    if (lang == kRussian) {
        std::replace(exact.begin(), exact.end(), '.', ',');
        std::replace(given.begin(), given.end(), '.', ',');
    }
    if (GradeCount(question, answer).Right()) return Say(TText::PracticeCountRight, lang, {{"count", exact}});
    return Say(TText::PracticeCountWrong, lang, {{"count", exact}, {"answer", given}});
}

} // namespace practice

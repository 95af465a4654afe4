// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shoe at a glance: for every deal of the shoe in play, what the shoe was when the deal ended
// (cards dealt, the running and the true count) and, once computed away from the user-interface
// thread, the exact value of the next round and the bet suggested for it. It starts again with
// every new shoe and is kept with the table, so it outlives a restart.
#include "count/CountSystems.h"
#include "odds/Bet.h"
#include "odds/Odds.h"
#include "records/Section.h"
#include "text/Texts.h"

#include <optional>
#include <string>
#include <vector>

// What a next-round value is computed from.
struct TRoundInput {
    odds::Counts shoe{};
    odds::Rules rules;
    bool operator==(const TRoundInput &) const = default;
};

struct TShoePoint {
    int CardsDealt = 0;
    int RunningCount = 0; // Hi-Lo's, as the table kept it; any other count is read off the shoe
    int TrueCount = 0;
    odds::Counts Shoe{}; // the cards left
    bool Computed = false;
    std::optional<odds::RoundOdds> Round; // once computed; empty when the shoe was too small
    std::optional<double> Bet;            // suggested for the next round, when the bet is set
    odds::BetReason Reason = odds::BetReason::NoEdge;
    bool operator==(const TShoePoint &) const = default;
};

// How a spreadsheet reads numbers: in English fields apart by commas and a decimal point; in a
// Russian locale by semicolons and a decimal comma.
struct TCsvStyle {
    char separator = ',';
    char decimal = '.';
};

// A field as a spreadsheet reads it back whole: quoted, its quotes doubled, where it holds a
// separator (of either style), a quote or a line break.
std::string CsvField(const std::string &text, TCsvStyle style);

class TShoeHistory : public store::ISection {
  public:
    const std::vector<TShoePoint> &Points() const { return FPoints; }
    void Clear();
    // A deal has ended with the shoe as it stands; its next round is computed under `rules`.
    void DealEnded(int cardsDealt, int runningCount, int trueCount, const odds::Counts &shoe,
                   const odds::Rules &rules);

    // The next computation the history waits for (the oldest point without its value), if any;
    // after a restart a point waits under the rules in force then.
    std::optional<TRoundInput> Wanted(const odds::Rules &current) const;
    void Started(const TRoundInput &input);
    // A value for a shoe: every point waiting for this very input takes it (and its bet). False
    // when none did.
    bool Done(const TRoundInput &input, const std::optional<odds::RoundOdds> &round,
              const std::optional<odds::BetLimits> &limits);

    // The count the history speaks of: Hi-Lo's figures as recorded, any other count's read off each
    // point's shoe (of `decks`), so that a change of count recounts the whole history.
    void UseCount(const count::TCountChoice &choice) { FCount = choice; }
    const count::TCountChoice &Count() const { return FCount; }
    count::TCountReading CountAt(const TShoePoint &p, int decks) const;
    // What the chart draws for the count: its true count, or for a count without one (KO) its
    // running count.
    bool HasTrueCount() const { return count::Balanced(count::TagsOf(FCount)); }
    double ChartCount(const TShoePoint &p, int decks) const;

    static TCsvStyle CsvStyleOf(int lang) { return lang == kRussian ? TCsvStyle{';', ','} : TCsvStyle{}; }
    // The history as separated values with a header of six column names: deal, cards dealt, running
    // count, true count (blank for a count without one), next-round edge (percent), suggested bet.
    std::string Csv(const std::vector<std::string> &header, int decks, TCsvStyle style = TCsvStyle()) const;

    std::string SectionName() const override { return "shoe-history"; }
    void Save(std::string &out) const override;
    bool Restore(std::string_view bytes) override;

  private:
    struct TPending {
        std::optional<odds::Rules> rules; // unknown for a point taken back from the store
        bool running = false;
    };
    std::vector<TShoePoint> FPoints;
    std::vector<TPending> FPending; // one per point
    count::TCountChoice FCount;
};

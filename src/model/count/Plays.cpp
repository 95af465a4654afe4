// SPDX-License-Identifier: GPL-3.0-or-later
#include "Plays.h"

#include "odds/FirstMoves.h"
#include "odds/Odds.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace count {

namespace {

// A move must beat the simpler ones before it by more than rounding, as the engine's choices do.
constexpr double kTie = 1e-12;

// Every decision has a place: kind, total 0..21, up card 0..10.
constexpr size_t kPlaces = 3 * 22 * 11;
size_t PlaceOf(const TDecision &d) {
    return (static_cast<size_t>(d.Kind) * 22 + static_cast<size_t>(d.Total)) * 11 + static_cast<size_t>(d.Up);
}

// The decisions of one shoe: each move's value summed over its hands, weighted by their chances
// (what the move adds to the round), and the sum of the chances.
struct TShoeDecisions {
    std::array<std::array<double, odds::kMoves>, kPlaces> Sum{};
    std::array<double, kPlaces> Chance{};
    std::array<std::array<bool, odds::kMoves>, kPlaces> Allowed{};
};

std::optional<TShoeDecisions> DecisionsOf(const odds::Counts &shoe, const odds::Rules &rules,
                                          const std::atomic<bool> *cancel) {
    const std::optional<std::vector<odds::FirstMove>> moves = odds::FirstMoves(shoe, rules, cancel);
    if (!moves) return std::nullopt;
    TShoeDecisions result;
    for (const odds::FirstMove &m : *moves) {
        const size_t at = PlaceOf(DecisionOf(m.a, m.b, m.up));
        result.Chance[at] += m.chance;
        result.Allowed[at] = m.allowed; // the same for every hand of a decision: the rules say it by total
        for (int k = 0; k < odds::kMoves; ++k)
            if (m.allowed[k]) result.Sum[at][k] += m.chance * m.value[k];
    }
    return result;
}

odds::Move BestOf(const std::array<double, odds::kMoves> &value, const std::array<bool, odds::kMoves> &allowed) {
    int best = -1;
    for (int k = 0; k < odds::kMoves; ++k)
        if (allowed[k] && (best < 0 || value[k] > value[best] + kTie)) best = k;
    return static_cast<odds::Move>(std::max(best, 0));
}

double InsuranceOf(odds::Counts shoe) {
    if (shoe[1] == 0) return 0;
    --shoe[1];
    return odds::DealerOutcomes(shoe, 1).insurance;
}

// The count's line per move of each decision: its slope per point of the count, as FitToEffects
// gives it.
std::vector<std::array<double, odds::kMoves>> SlopesOf(const TPlayModel &model, const THalfTags &tags) {
    std::vector<std::array<double, odds::kMoves>> slopes(model.Decisions.size());
    for (size_t i = 0; i < model.Decisions.size(); ++i)
        for (int k = 0; k < odds::kMoves; ++k)
            if (model.Decisions[i].Allowed[k])
                if (const std::optional<TLinearFit> fit = FitToEffects(tags, model.Decisions[i].Effect[k]))
                    slopes[i][k] = fit->PerPoint;
    return slopes;
}

// How far one point of true count moves a value whose effect of removal is one per point of tag:
// (M - 1) / 52 for a shoe of M cards (see PredictedChange).
double Reach(const TPlayModel &model) { return (odds::CountCards(model.Full) - 1) / 52.0; }

} // namespace

TDecision DecisionOf(int a, int b, int up) {
    if (a == b) return {THandKind::Pair, a, up};
    if (a == 1 || b == 1) return {THandKind::Soft, a + b + 10, up};
    return {THandKind::Hard, a + b, up};
}

std::optional<TPlayModel> BuildPlayModel(const odds::Counts &full, const odds::Rules &rules,
                                         const std::atomic<bool> *cancel) {
    const std::optional<TShoeDecisions> top = DecisionsOf(full, rules, cancel);
    if (!top) return std::nullopt;
    TPlayModel model;
    model.Full = full;
    model.Rules = rules;
    std::array<int, kPlaces> index;
    index.fill(-1);
    for (int kind = 0; kind < 3; ++kind)
        for (int total = 0; total <= 21; ++total)
            for (int up = 1; up <= 10; ++up) {
                const TDecision d{static_cast<THandKind>(kind), total, up};
                const size_t at = PlaceOf(d);
                if (!(top->Chance[at] > 0)) continue;
                TDecisionModel m;
                m.Decision = d;
                m.Allowed = top->Allowed[at];
                for (int k = 0; k < odds::kMoves; ++k)
                    m.Value[k] = top->Sum[at][k] / top->Chance[at];
                m.Basic = BestOf(m.Value, m.Allowed);
                index[at] = static_cast<int>(model.Decisions.size());
                model.Decisions.push_back(m);
            }
    model.Insurance = InsuranceOf(full);
    for (int v = 1; v <= 10; ++v) {
        if (full[v] == 0) continue;
        odds::Counts less = full;
        --less[v];
        const std::optional<TShoeDecisions> after = DecisionsOf(less, rules, cancel);
        if (!after) return std::nullopt;
        for (TDecisionModel &m : model.Decisions) {
            const size_t at = PlaceOf(m.Decision);
            if (!(after->Chance[at] > 0)) continue; // its last pair card gone: no effect to see
            for (int k = 0; k < odds::kMoves; ++k)
                if (m.Allowed[k]) m.Effect[k][v] = after->Sum[at][k] / after->Chance[at] - m.Value[k];
        }
        model.InsuranceEffect[v] = InsuranceOf(less) - model.Insurance;
    }
    return model;
}

double TrueCountOf(const THalfTags &tags, const std::array<int, 11> &out, int cardsLeft) {
    return cardsLeft > 0 ? 52.0 * CentredPoints(tags, out) / cardsLeft : 0.0;
}

odds::Move CountPlay(const TPlayModel &model, size_t decision, const std::array<double, odds::kMoves> &slope,
                     double trueCount) {
    const TDecisionModel &m = model.Decisions[decision];
    const double reach = Reach(model);
    std::array<double, odds::kMoves> predicted{};
    for (int k = 0; k < odds::kMoves; ++k)
        predicted[k] = m.Value[k] + slope[k] * reach * trueCount;
    return BestOf(predicted, m.Allowed);
}

std::vector<TIndexPlay> IndexPlays(const TPlayModel &model, const THalfTags &tags) {
    std::vector<TIndexPlay> plays;
    const double reach = Reach(model);
    if (const std::optional<TLinearFit> fit = FitToEffects(tags, model.InsuranceEffect);
        fit && fit->PerPoint != 0) {
        TIndexPlay p;
        p.Insurance = true;
        p.Index = -model.Insurance / (fit->PerPoint * reach);
        p.AtOrAbove = fit->PerPoint > 0;
        if (std::abs(p.Index) <= kIndexReach) plays.push_back(p);
    }
    const std::vector<std::array<double, odds::kMoves>> slopes = SlopesOf(model, tags);
    std::vector<TIndexPlay> moves;
    for (size_t i = 0; i < model.Decisions.size(); ++i) {
        const TDecisionModel &m = model.Decisions[i];
        // The count's lines, one per move: its play is the top one. Walk along the top from zero,
        // up and then down, noting where another line overtakes it; each one that does rises
        // faster that way than the one before, so the walk ends.
        for (const int direction : {1, -1}) {
            auto line = [&](int k, double u) { return m.Value[k] + direction * slopes[i][k] * reach * u; };
            int current = m.Basic;
            double u = 0; // how far along
            for (;;) {
                int next = -1;
                double nextU = 0;
                for (int k = 0; k < odds::kMoves; ++k) {
                    if (!m.Allowed[k] || k == current) continue;
                    const double faster = direction * (slopes[i][k] - slopes[i][current]) * reach;
                    if (!(faster > 0)) continue;
                    const double meets = std::max(u, u + (line(current, u) - line(k, u)) / faster);
                    if (next < 0 || meets < nextU) {
                        next = k;
                        nextU = meets;
                    }
                }
                if (next < 0 || nextU > kIndexReach) break;
                TIndexPlay p;
                p.Decision = m.Decision;
                p.From = static_cast<odds::Move>(current);
                p.Move = static_cast<odds::Move>(next);
                p.Index = direction * nextU;
                p.AtOrAbove = direction > 0;
                moves.push_back(p);
                current = next;
                u = nextU;
            }
        }
    }
    std::stable_sort(moves.begin(), moves.end(),
                     [](const TIndexPlay &a, const TIndexPlay &b) { return std::abs(a.Index) < std::abs(b.Index); });
    plays.insert(plays.end(), moves.begin(), moves.end());
    return plays;
}

void TPlayStudy::Add(const TPlayStudy &more) {
    Best.insert(Best.end(), more.Best.begin(), more.Best.end());
    if (Gains.size() < more.Gains.size()) Gains.resize(more.Gains.size());
    for (size_t j = 0; j < more.Gains.size(); ++j)
        Gains[j].insert(Gains[j].end(), more.Gains[j].begin(), more.Gains[j].end());
}

double TPlayStudy::Gain() const {
    double sum = 0;
    for (const double g : Best)
        sum += g;
    return Best.empty() ? 0 : sum / static_cast<double>(Best.size());
}

TEfficiency TPlayStudy::Efficiency(size_t count) const {
    TEfficiency e;
    if (count >= Gains.size() || Gains[count].size() != Best.size()) return e;
    double best = 0, gained = 0;
    for (size_t i = 0; i < Best.size(); ++i) {
        best += Best[i];
        gained += Gains[count][i];
    }
    if (!(best > 0)) return e;
    e.Value = gained / best;
    // The ratio's standard error by its first-order expansion over the shoes.
    const double n = static_cast<double>(Best.size());
    double squares = 0;
    for (size_t i = 0; i < Best.size(); ++i) {
        const double r = Gains[count][i] - e.Value * Best[i];
        squares += r * r;
    }
    if (n > 1) e.Error = std::sqrt(squares / (n * (n - 1))) / (best / n);
    return e;
}

std::optional<TPlayStudy> StudyPlay(const TPlayModel &model, const std::vector<THalfTags> &counts, int first,
                                    int shoes, double penetration, std::uint64_t seed, const std::atomic<bool> *cancel) {
    std::vector<std::vector<std::array<double, odds::kMoves>>> slopes;
    for (const THalfTags &tags : counts)
        slopes.push_back(SlopesOf(model, tags));
    std::array<int, kPlaces> index;
    index.fill(-1);
    for (size_t i = 0; i < model.Decisions.size(); ++i)
        index[PlaceOf(model.Decisions[i].Decision)] = static_cast<int>(i);

    std::vector<int> sorted;
    for (int v = 1; v <= 10; ++v)
        sorted.insert(sorted.end(), static_cast<size_t>(model.Full[v]), v);
    const int full = static_cast<int>(sorted.size());
    const int deepest = std::clamp(static_cast<int>(penetration * full), 0, full);

    TPlayStudy study;
    study.Gains.resize(counts.size());
    for (int number = first; number < first + shoes; ++number) {
        std::seed_seq seeds{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                            static_cast<std::uint32_t>(number)};
        std::mt19937_64 random(seeds);
        // Written out (not std::shuffle, whose order the library chooses) so that a seed gives the
        // same shoes everywhere.
        auto below = [&random](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
        std::vector<int> cards = sorted;
        for (int i = full - 1; i > 0; --i)
            std::swap(cards[static_cast<size_t>(i)], cards[static_cast<size_t>(below(i + 1))]);
        // A depth that leaves too few cards for a round is drawn again, shallower each time.
        std::optional<TShoeDecisions> d;
        std::array<int, 11> out{};
        int dealt = 0;
        for (int most = deepest; !d && most >= 0; most = dealt - 1) {
            dealt = below(most + 1);
            out = {};
            for (int i = 0; i < dealt; ++i)
                ++out[static_cast<size_t>(cards[static_cast<size_t>(i)])];
            odds::Counts shoe = model.Full;
            for (int v = 1; v <= 10; ++v)
                shoe[v] -= out[v];
            d = DecisionsOf(shoe, model.Rules, cancel);
            if (cancel && cancel->load()) return std::nullopt;
        }
        if (!d) continue; // not even the full shoe holds a round
        double bestGain = 0;
        std::vector<double> countGain(counts.size(), 0.0), trueCount(counts.size());
        for (size_t j = 0; j < counts.size(); ++j)
            trueCount[j] = TrueCountOf(counts[j], out, full - dealt);
        for (size_t at = 0; at < kPlaces; ++at) {
            if (!(d->Chance[at] > 0) || index[at] < 0) continue;
            const size_t i = static_cast<size_t>(index[at]);
            const auto &sum = d->Sum[at];
            const double basic = sum[model.Decisions[i].Basic];
            bestGain += sum[BestOf(sum, d->Allowed[at])] - basic;
            for (size_t j = 0; j < counts.size(); ++j)
                countGain[j] += sum[CountPlay(model, i, slopes[j][i], trueCount[j])] - basic;
        }
        study.Best.push_back(bestGain);
        for (size_t j = 0; j < counts.size(); ++j)
            study.Gains[j].push_back(countGain[j]);
    }
    return study;
}

} // namespace count

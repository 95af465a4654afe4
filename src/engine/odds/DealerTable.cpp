// SPDX-License-Identifier: GPL-3.0-or-later
#include "DealerTable.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace odds {

namespace {

// 1 / m without a division for the counts a shoe has.
double Reciprocal(int m) {
    static const auto table = [] {
        std::array<double, 4096> t{};
        for (std::size_t i = 1; i < t.size(); ++i)
            t[i] = 1.0 / static_cast<double>(i);
        return t;
    }();
    return m > 0 && m < static_cast<int>(table.size()) ? table[static_cast<size_t>(m)] : 1.0 / m;
}

std::atomic<int> gPath{lanes::kHaveVector ? static_cast<int>(lanes::Path::Vector)
                                          : static_cast<int>(lanes::Path::Portable)};

struct FinalHand {
    double orders = 0;
    int outcome = -1;
    int drawn = 0;
};

using Drawn = std::array<int, 11>;

// Walks every order in which the dealer can draw, from the up card on.
void Walk(Drawn &drawn, int drawnCount, int hard, bool ace, bool hitSoft17,
          std::map<Drawn, FinalHand> &finals) {
    const bool soft = ace && hard + 10 <= 21;
    const int total = soft ? hard + 10 : hard;
    if (total >= 17 && !(hitSoft17 && soft && total == 17)) {
        int outcome;
        if (drawnCount == 1 && total == 21)
            outcome = kDealerBlackjack;
        else if (total > 21)
            outcome = kDealerBust;
        else
            outcome = total - 17;
        FinalHand &f = finals[drawn];
        assert(f.outcome < 0 || f.outcome == outcome);
        f.outcome = outcome;
        f.orders += 1;
        f.drawn = drawnCount;
        return;
    }
    for (int c = 1; c <= 10; ++c) {
        ++drawn[c];
        Walk(drawn, drawnCount + 1, hard + c, ace || c == 1, hitSoft17, finals);
        --drawn[c];
    }
}

struct TreeNode {
    std::map<std::pair<int, int>, int, std::greater<>> children; // (value, run) -> node
    int value = 0, run = 0;
    const FinalHand *final = nullptr;
    const Drawn *cards = nullptr;
};

} // namespace

namespace lanes {

Path CurrentPath() {
    return static_cast<Path>(gPath.load(std::memory_order_relaxed));
}

void SetPath(Path path) {
    gPath.store(static_cast<int>(kHaveVector ? path : Path::Portable), std::memory_order_relaxed);
}

} // namespace lanes

DealerTable::DealerTable(int up, bool hitSoft17) : FUp(up), FHitSoft17(hitSoft17) {
    if (up < 1 || up > 10) throw std::invalid_argument("dealer up card out of range");
    std::map<Drawn, FinalHand> finals;
    Drawn drawn{};
    Walk(drawn, 0, up, up == 1, hitSoft17, finals);
    for (const auto &[cards, final] : finals) {
        for (int v = 1; v <= 10; ++v)
            FMaxRun[v] = std::max(FMaxRun[v], cards[v]);
        FMaxDrawn = std::max(FMaxDrawn, final.drawn);
    }
    if (FMaxDrawn > kMaxDrawn) throw std::logic_error("dealer table deeper than expected");
    for (int v = 1; v <= 10; ++v)
        if (FMaxRun[v] > kMaxRun) throw std::logic_error("dealer table run longer than expected");

    // Keeps the final hands whose outcome `keep` takes.
    auto build = [&](auto keep, bool families, Tree &out) {
        std::vector<Node> &nodes = out.nodes;
        out.slots.assign(1, 0);
        // A tree of runs, taken from the ten down to the ace.
        std::vector<TreeNode> tree(1);
        for (const auto &[cards, final] : finals) {
            if (!keep(final.outcome)) continue;
            int at = 0;
            for (int v = 10; v >= 1; --v) {
                if (cards[v] == 0) continue;
                const auto key = std::make_pair(v, cards[v]);
                auto found = tree[at].children.find(key);
                if (found == tree[at].children.end()) {
                    tree.push_back({});
                    const int made = static_cast<int>(tree.size()) - 1;
                    tree[made].value = v;
                    tree[made].run = cards[v];
                    found = tree[at].children.emplace(key, made).first;
                }
                at = found->second;
            }
            tree[at].final = &final;
            tree[at].cards = &cards;
        }

        // Depth-first layout: a subtree is one contiguous range, so a node whose product is zero
        // skips its whole subtree in one jump.
        if (tree.size() > 65535) throw std::logic_error("dealer table larger than expected");
        nodes.reserve(tree.size());
        for (int v = 1; families && v <= 10; ++v) {
            out.familySlot[v].clear();
            out.familyKey[v].assign(1, 0);
        }
        auto flatten = [&](auto &self, int at, int parent) -> void {
            const int index = static_cast<int>(nodes.size());
            Node node{};
            node.parent = static_cast<std::uint16_t>(parent < 0 ? index : parent);
            node.factor = static_cast<std::uint16_t>((kMaxRun + 1) * tree[at].value + tree[at].run);
            if (families)
                for (int v = 1; v <= 10; ++v)
                    out.familySlot[v].push_back(0);
            if (const FinalHand *f = tree[at].final) {
                const auto slot = static_cast<std::uint8_t>(8 * f->drawn + f->outcome);
                auto found = std::find(out.slots.begin() + 1, out.slots.end(), slot);
                if (found == out.slots.end()) found = out.slots.insert(found, slot);
                node.slot = static_cast<std::uint8_t>(found - out.slots.begin());
                node.orders = f->orders;
                for (int v = 1; families && v <= 10; ++v) {
                    std::vector<std::uint16_t> &keys = out.familyKey[v];
                    const auto key =
                        static_cast<std::uint16_t>(FamilyKey(f->drawn, (*tree[at].cards)[v], f->outcome));
                    auto known = std::find(keys.begin() + 1, keys.end(), key);
                    if (known == keys.end()) known = keys.insert(known, key);
                    if (keys.size() > 256) throw std::logic_error("dealer table family larger than expected");
                    out.familySlot[v].back() = static_cast<std::uint8_t>(known - keys.begin());
                }
            }
            nodes.push_back(node);
            for (const auto &[key, child] : tree[at].children)
                self(self, child, index);
            nodes[static_cast<size_t>(index)].next = static_cast<std::uint16_t>(nodes.size());
        };
        flatten(flatten, 0, -1);
    };
    build([](int) { return true; }, false, FAll);
    for (int k = 0; k < kLowestClasses; ++k)
        build(
            [k](int outcome) {
                return outcome == kDealerBlackjack || (outcome >= k && outcome <= kDealer21);
            },
            true, FStanding[k]);
}

const DealerTable &DealerTable::For(int up, bool hitSoft17) {
    // Each set is built on first use, so a program that never meets a dealer hitting soft 17 does
    // not pay for his tables.
    using Set = std::array<std::unique_ptr<DealerTable>, 11>;
    auto build = [](bool hits) {
        Set all;
        for (int u = 1; u <= 10; ++u)
            all[static_cast<size_t>(u)] = std::make_unique<DealerTable>(u, hits);
        return all;
    };
    if (up < 1 || up > 10) throw std::invalid_argument("dealer up card out of range");
    if (hitSoft17) {
        static const Set hitting = build(true);
        return *hitting[static_cast<size_t>(up)];
    }
    static const Set standing = build(false);
    return *standing[static_cast<size_t>(up)];
}

Distribution DealerTable::Outcomes(const Counts &shoe) const {
    Distribution d;
    Run<1, false, lanes::Plain>(FAll, &shoe, &d, 0, 0);
    return d;
}

void DealerTable::Outcomes(const Counts *shoes, int count, Distribution *out) const {
    Batch(FAll, shoes, count, out, 0, 0);
}

void DealerTable::Standing(int lowest, const Counts *shoes, int count, Distribution *out) const {
    if (lowest < 0 || lowest >= kLowestClasses) throw std::invalid_argument("no such dealer total");
    Batch(FStanding[lowest], shoes, count, out, 0, 0);
}

void DealerTable::StandingFamily(int lowest, int value, int most, const Counts *shoes, int count,
                                 Distribution *out) const {
    if (lowest < 0 || lowest >= kLowestClasses) throw std::invalid_argument("no such dealer total");
    if (value < 1 || value > 10 || most < 0 || most >= kFamily) throw std::invalid_argument("no such family");
    Batch(FStanding[lowest], shoes, count, out, value, most);
}

void DealerTable::Batch(const Tree &tree, const Counts *shoes, int count, Distribution *out, int value,
                        int most) const {
    if (count <= 0) return;
    const bool family = value != 0;
    if (count == 1) {
        if (family)
            Run<1, true, lanes::Plain>(tree, shoes, out, value, most);
        else
            Run<1, false, lanes::Plain>(tree, shoes, out, 0, 0);
        return;
    }
    const bool vector = lanes::CurrentPath() == lanes::Path::Vector;
    auto run = [&](const Counts *lanes, Distribution *results) {
        if (family && vector)
            Run<kLanes, true, lanes::Vector>(tree, lanes, results, value, most);
        else if (family)
            Run<kLanes, true, lanes::Plain>(tree, lanes, results, value, most);
        else if (vector)
            Run<kLanes, false, lanes::Vector>(tree, lanes, results, 0, 0);
        else
            Run<kLanes, false, lanes::Plain>(tree, lanes, results, 0, 0);
    };
    if (count == kLanes) {
        run(shoes, out);
        return;
    }
    // Idle lanes repeat the first shoe.
    Counts lanes[kLanes];
    Distribution results[kLanes * kFamily];
    for (int l = 0; l < kLanes; ++l)
        lanes[l] = shoes[l < count ? l : 0];
    run(lanes, results);
    const int each = family ? most + 1 : 1;
    std::copy_n(results, count * each, out);
}

template <int Lanes, bool Family, class Four>
void DealerTable::Run(const Tree &tree, const Counts *shoes, Distribution *out, int value, int most) const {
    constexpr int kFactors = 11 * (kMaxRun + 1);
    const std::vector<Node> &table = tree.nodes;
    const std::size_t slots = Family ? tree.familyKey[static_cast<size_t>(value)].size() : tree.slots.size();
    const std::uint8_t *familySlot = Family ? tree.familySlot[static_cast<size_t>(value)].data() : nullptr;
    // factor[(kMaxRun + 1) * v + m][lane]: the product (c)(c-1)...(c-m+1) / n^m for the c cards of
    // value v; dividing by n keeps every number near 1 whatever the size of the shoe. A family
    // leaves its value out (a factor of 1) and sorts the final hands by how many of it they hold.
    alignas(32) double factor[kFactors][Lanes];
    int total[Lanes];
    for (int l = 0; l < Lanes; ++l) {
        total[l] = CountCards(shoes[l]);
        const double perCard = Reciprocal(total[l] > 0 ? total[l] : 1);
        factor[0][l] = 1.0;
        for (int v = 1; v <= 10; ++v) {
            double *row = &factor[(kMaxRun + 1) * v][0];
            row[l] = 1.0;
            for (int m = 1; m <= FMaxRun[v]; ++m) {
                const int left = shoes[l][static_cast<size_t>(v)] - (m - 1);
                row[Lanes * m + l] = Family && v == value ? 1.0
                                     : left > 0           ? row[Lanes * (m - 1) + l] * left * perCard
                                                          : 0.0;
            }
        }
    }

    // Two banks of sums, alternating by node, so that leaves landing on the same slot one after
    // another do not wait on each other; a family spreads over so many slots that one does.
    constexpr int kBanks = Family ? 1 : 2;
    thread_local std::vector<double> banks;
    banks.assign(kBanks * slots * Lanes, 0.0);
    double *sums[2] = {banks.data(), banks.data() + (kBanks - 1) * slots * Lanes};
    thread_local std::vector<double> product;
    product.resize(table.size() * Lanes);
    double *prod = product.data();
    for (int l = 0; l < Lanes; ++l)
        prod[l] = 1.0;
    // A product turns zero only when some value can run out within one final hand; a shoe deep
    // enough in every value never needs the test (nor the jump over a zero subtree).
    bool canRunOut = false;
    for (int l = 0; l < Lanes; ++l)
        for (int v = 1; v <= 10; ++v)
            canRunOut =
                canRunOut || (shoes[l][static_cast<size_t>(v)] < FMaxRun[v] && !(Family && v == value));
    const Node *nodes = table.data();
    const size_t count = table.size();
    auto pass = [&](auto checkZero) {
        for (size_t i = 1; i < count;) {
            const Node &node = nodes[i];
            const double *from = prod + static_cast<size_t>(node.parent) * Lanes;
            const double *f = factor[node.factor];
            double *to = prod + i * Lanes;
            double *sum = sums[kBanks == 2 ? i & 1 : 0] +
                          static_cast<size_t>(Family ? familySlot[i] : node.slot) * Lanes;
            if constexpr (Lanes == 4) {
                // The compiler does not see that these rows never overlap; working on the four
                // lanes whole lets it multiply them two (or four) at a time.
                Four::Multiply(to, from, f);
                if constexpr (decltype(checkZero)::value) {
                    if (Four::AllZero(to)) {
                        i = node.next;
                        continue;
                    }
                }
                Four::AddScaled(sum, to, node.orders);
            } else {
                for (int l = 0; l < Lanes; ++l)
                    to[l] = from[l] * f[l];
                if constexpr (decltype(checkZero)::value) {
                    bool zero = true;
                    for (int l = 0; l < Lanes; ++l)
                        zero = zero && to[l] == 0.0;
                    if (zero) {
                        i = node.next;
                        continue;
                    }
                }
                for (int l = 0; l < Lanes; ++l)
                    sum[l] += to[l] * node.orders;
            }
            ++i;
        }
    };
    if (canRunOut)
        pass(std::true_type{});
    else
        pass(std::false_type{});

    // Divide each length k by n(n-1)...(n-k+1) / n^k; a length the shoe cannot reach has no sum.
    if constexpr (!Family) {
        for (int l = 0; l < Lanes; ++l) {
            Distribution &d = out[l];
            d.fill(0.0);
            if (total[l] <= 0) continue;
            double inverse[kMaxDrawn + 1];
            Inverses(total[l], total[l], inverse);
            for (std::size_t s = 1; s < slots; ++s) {
                const int k = tree.slots[s] / 8;
                d[static_cast<size_t>(tree.slots[s] % 8)] +=
                    (sums[0][s * Lanes + l] + sums[1][s * Lanes + l]) * inverse[k];
            }
        }
    } else {
        // A family's shoe t has t more cards of its value out: its total is n - t, and a final hand
        // holding j of the value takes (c - t)(c - t - 1)...(c - t - j + 1) / n^j more. The lanes
        // are worked on together, a slot at a time.
        const int shoesOut = most + 1;
        const std::vector<std::uint16_t> &keys = tree.familyKey[static_cast<size_t>(value)];
        alignas(32) double inverse[kFamily][kMaxDrawn + 1][Lanes];
        alignas(32) double of[kFamily][kMaxRun + 1][Lanes];
        alignas(32) double found[kFamily][kOutcomes][Lanes] = {};
        for (int l = 0; l < Lanes; ++l) {
            // n / (left - i) for each card drawn, then the products from each t on.
            const double n = total[l] > 0 ? total[l] : 1;
            double step[kMaxDrawn + kFamily];
            for (int i = 0; i < FMaxDrawn + shoesOut; ++i)
                step[i] = total[l] - i > 0 ? n * Reciprocal(total[l] - i) : 0.0;
            for (int t = 0; t < shoesOut; ++t) {
                inverse[t][0][l] = total[l] - t >= 0 ? 1.0 : 0.0;
                for (int k = 1; k <= FMaxDrawn; ++k)
                    inverse[t][k][l] = inverse[t][k - 1][l] * step[t + k - 1];
            }
        }
        for (int t = 0; t < shoesOut; ++t) {
            for (int l = 0; l < Lanes; ++l) {
                const double perCard = Reciprocal(total[l] > 0 ? total[l] : 1);
                const int cards = shoes[l][static_cast<size_t>(value)] - t;
                of[t][0][l] = cards >= 0 ? 1.0 : 0.0;
                for (int j = 1; j <= FMaxRun[value]; ++j)
                    of[t][j][l] = cards - (j - 1) > 0 ? of[t][j - 1][l] * (cards - (j - 1)) * perCard : 0.0;
            }
        }
        for (std::size_t s = 1; s < slots; ++s) {
            const int k = keys[s] / 8 / (kMaxRun + 1), j = keys[s] / 8 % (kMaxRun + 1), o = keys[s] % 8;
            const double *sum = sums[0] + s * Lanes;
            for (int t = 0; t < shoesOut; ++t) {
                if constexpr (Lanes == 4) {
                    Four::AddProduct(found[t][o], sum, of[t][j], inverse[t][k]);
                } else {
                    for (int l = 0; l < Lanes; ++l)
                        found[t][o][l] += sum[l] * of[t][j][l] * inverse[t][k][l];
                }
            }
        }
        for (int l = 0; l < Lanes; ++l)
            for (int t = 0; t < shoesOut; ++t)
                for (int o = 0; o < kOutcomes; ++o)
                    out[l * shoesOut + t][static_cast<size_t>(o)] = found[t][o][l];
    }
}

void DealerTable::Inverses(int scale, int left, double *inverse) const {
    // n^k / (left (left - 1) ... (left - k + 1)) for the n = scale the products were divided by;
    // 0 for a length the shoe cannot reach.
    const double n = scale > 0 ? scale : 1;
    inverse[0] = left >= 0 ? 1.0 : 0.0;
    for (int k = 1; k <= FMaxDrawn; ++k) {
        const int remaining = left - (k - 1);
        inverse[k] = remaining > 0 ? inverse[k - 1] * n * Reciprocal(remaining) : 0.0;
    }
}

int MaxDraws(const Counts &shoe, int startHard, int stopHard) {
    int hard = startHard;
    int drawn = 0;
    for (int v = 1; v <= 10 && hard < stopHard; ++v) {
        for (int c = 0; c < shoe[static_cast<size_t>(v)] && hard < stopHard; ++c) {
            hard += v;
            ++drawn;
        }
    }
    return hard < stopHard ? CountCards(shoe) + 1 : drawn;
}

} // namespace odds

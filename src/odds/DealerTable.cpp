#include "DealerTable.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace odds {

namespace {

// Four doubles worked on together: two SSE2 operations each on any x86-64.
using Vector4 = double __attribute__((vector_size(4 * sizeof(double))));

struct FinalHand {
    double orders = 0;
    int outcome = -1;
    int drawn = 0;
};

using Drawn = std::array<int, 11>;

// Walks every order in which the dealer can draw, from the up card on.
void Walk(Drawn &drawn, int drawnCount, int hard, bool ace, std::map<Drawn, FinalHand> &finals) {
    const int total = ace && hard + 10 <= 21 ? hard + 10 : hard;
    if (total >= 17) {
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
        Walk(drawn, drawnCount + 1, hard + c, ace || c == 1, finals);
        --drawn[c];
    }
}

struct TreeNode {
    std::map<std::pair<int, int>, int, std::greater<>> children; // (value, run) -> node
    int value = 0, run = 0;
    const FinalHand *final = nullptr;
};

} // namespace

DealerTable::DealerTable(int up) : FUp(up) {
    if (up < 1 || up > 10) throw std::invalid_argument("dealer up card out of range");
    std::map<Drawn, FinalHand> finals;
    Drawn drawn{};
    Walk(drawn, 0, up, up == 1, finals);
    for (const auto &[cards, final] : finals) {
        for (int v = 1; v <= 10; ++v)
            FMaxRun[v] = std::max(FMaxRun[v], cards[v]);
        FMaxDrawn = std::max(FMaxDrawn, final.drawn);
    }
    if (FMaxDrawn > kMaxDrawn) throw std::logic_error("dealer table deeper than expected");
    for (int v = 1; v <= 10; ++v)
        if (FMaxRun[v] > kMaxRun) throw std::logic_error("dealer table run longer than expected");

    // Keeps the final hands whose outcome `keep` takes.
    auto build = [&](auto keep, Tree &out) {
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
        }

        // Depth-first layout: a subtree is one contiguous range, so a node whose product is zero
        // skips its whole subtree in one jump.
        if (tree.size() > 65535) throw std::logic_error("dealer table larger than expected");
        nodes.reserve(tree.size());
        auto flatten = [&](auto &self, int at, int parent) -> void {
            const int index = static_cast<int>(nodes.size());
            Node node{};
            node.parent = static_cast<std::uint16_t>(parent < 0 ? index : parent);
            node.factor = static_cast<std::uint16_t>((kMaxRun + 1) * tree[at].value + tree[at].run);
            if (const FinalHand *f = tree[at].final) {
                const auto slot = static_cast<std::uint8_t>(8 * f->drawn + f->outcome);
                auto found = std::find(out.slots.begin() + 1, out.slots.end(), slot);
                if (found == out.slots.end()) found = out.slots.insert(found, slot);
                node.slot = static_cast<std::uint8_t>(found - out.slots.begin());
                node.orders = f->orders;
            }
            nodes.push_back(node);
            for (const auto &[key, child] : tree[at].children)
                self(self, child, index);
            nodes[static_cast<size_t>(index)].next = static_cast<std::uint16_t>(nodes.size());
        };
        flatten(flatten, 0, -1);
    };
    build([](int) { return true; }, FAll);
    for (int k = 0; k < kLowestClasses; ++k)
        build([k](int outcome) { return outcome == kDealerBlackjack || (outcome >= k && outcome <= kDealer21); },
              FStanding[k]);
}

const DealerTable &DealerTable::For(int up) {
    static const auto tables = [] {
        std::array<std::unique_ptr<DealerTable>, 11> all;
        for (int u = 1; u <= 10; ++u)
            all[static_cast<size_t>(u)] = std::make_unique<DealerTable>(u);
        return all;
    }();
    if (up < 1 || up > 10) throw std::invalid_argument("dealer up card out of range");
    return *tables[static_cast<size_t>(up)];
}

Distribution DealerTable::Outcomes(const Counts &shoe) const {
    Distribution d;
    Run<1>(FAll, &shoe, &d);
    return d;
}

void DealerTable::Outcomes(const Counts *shoes, int count, Distribution *out) const {
    Batch(FAll, shoes, count, out);
}

void DealerTable::Standing(int lowest, const Counts *shoes, int count, Distribution *out) const {
    if (lowest < 0 || lowest >= kLowestClasses) throw std::invalid_argument("no such dealer total");
    Batch(FStanding[lowest], shoes, count, out);
}

void DealerTable::Batch(const Tree &tree, const Counts *shoes, int count, Distribution *out) const {
    if (count <= 0) return;
    if (count == 1) {
        Run<1>(tree, shoes, out);
        return;
    }
    // Idle lanes repeat the first shoe.
    Counts lanes[kLanes];
    Distribution results[kLanes];
    for (int l = 0; l < kLanes; ++l)
        lanes[l] = shoes[l < count ? l : 0];
    Run<kLanes>(tree, lanes, results);
    for (int l = 0; l < count; ++l)
        out[l] = results[l];
}

template <int Lanes>
void DealerTable::Run(const Tree &tree, const Counts *shoes, Distribution *out) const {
    constexpr int kFactors = 11 * (kMaxRun + 1);
    constexpr int kSlots = 8 * (kMaxDrawn + 1);
    const std::vector<Node> &table = tree.nodes;
    const std::size_t slots = tree.slots.size();
    // factor[(kMaxRun + 1) * v + m][lane]: the product (c)(c-1)...(c-m+1) / n^m for the c cards of
    // value v; dividing by n keeps every number near 1 whatever the size of the shoe.
    alignas(32) double factor[kFactors][Lanes];
    int total[Lanes];
    for (int l = 0; l < Lanes; ++l) {
        total[l] = CountCards(shoes[l]);
        const double n = total[l] > 0 ? total[l] : 1;
        factor[0][l] = 1.0;
        for (int v = 1; v <= 10; ++v) {
            double *row = &factor[(kMaxRun + 1) * v][0];
            row[l] = 1.0;
            for (int m = 1; m <= FMaxRun[v]; ++m) {
                const int left = shoes[l][static_cast<size_t>(v)] - (m - 1);
                row[Lanes * m + l] = left > 0 ? row[Lanes * (m - 1) + l] * left / n : 0.0;
            }
        }
    }

    // Two banks of sums, alternating by node, so that leaves landing on the same slot one after
    // another do not wait on each other.
    alignas(32) double sums[2][kSlots][Lanes];
    for (auto &bank : sums)
        std::fill_n(&bank[0][0], slots * Lanes, 0.0);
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
            canRunOut = canRunOut || shoes[l][static_cast<size_t>(v)] < FMaxRun[v];
    const Node *nodes = table.data();
    const size_t count = table.size();
    auto pass = [&](auto checkZero) {
        for (size_t i = 1; i < count;) {
            const Node &node = nodes[i];
            const double *from = prod + static_cast<size_t>(node.parent) * Lanes;
            const double *f = factor[node.factor];
            double *to = prod + i * Lanes;
            double *sum = sums[i & 1][node.slot];
            if constexpr (Lanes == 4) {
                // The compiler does not see that these rows never overlap; spelling the four lanes
                // as one vector lets it multiply them two (or four) at a time.
                Vector4 a, b, s;
                std::memcpy(&a, from, sizeof a);
                std::memcpy(&b, f, sizeof b);
                a *= b;
                std::memcpy(to, &a, sizeof a);
                if constexpr (decltype(checkZero)::value) {
                    if (a[0] == 0.0 && a[1] == 0.0 && a[2] == 0.0 && a[3] == 0.0) {
                        i = node.next;
                        continue;
                    }
                }
                std::memcpy(&s, sum, sizeof s);
                s += a * node.orders;
                std::memcpy(sum, &s, sizeof s);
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
    for (int l = 0; l < Lanes; ++l) {
        Distribution &d = out[l];
        d.fill(0.0);
        if (total[l] <= 0) continue;
        const double n = total[l];
        double falling[kMaxDrawn + 1];
        falling[0] = 1.0;
        for (int k = 1; k <= FMaxDrawn; ++k) {
            const int left = total[l] - (k - 1);
            falling[k] = left > 0 ? falling[k - 1] * (left / n) : 0.0;
        }
        for (std::size_t s = 1; s < slots; ++s) {
            const int k = tree.slots[s] / 8;
            if (falling[k] > 0)
                d[static_cast<size_t>(tree.slots[s] % 8)] += (sums[0][s][l] + sums[1][s][l]) / falling[k];
        }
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "OddsFormat.h"
#include "table/MainForm.h"

#include <cmath>
#include <cstdio>

// Turns the odds window's fractions, amounts and card values into text, and copies the table's
// shoe into the engine's counts.
std::string OddsPercent(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.2f%%", 100 * value);
    return text;
}

std::string ChancePercent(double p) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", 100 * p);
    return text;
}

std::string RiskText(double p) {
    char text[32];
    const double percent = 100 * p;
    // A tiny risk would round to 0.00%: 0.00002 is 0.002 percent and is written 2.0e-03%, while an
    // exact zero keeps the plain form.
    if (percent >= 0.01 || percent == 0)
        std::snprintf(text, sizeof text, "%.2f%%", percent);
    else
        std::snprintf(text, sizeof text, "%.1e%%", percent);
    return text;
}

std::string MoneyText(double amount) {
    char text[48];
    // Within half a cent of a whole amount the cents are dropped: 24.997 gives 25, but 24.99 stays
    // 24.99.
    if (std::fabs(amount - std::round(amount)) < 0.005)
        std::snprintf(text, sizeof text, "%.0f", std::round(amount));
    else
        std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

std::string CardName(int value) {
    return value == 1 ? "A" : std::to_string(value);
}

odds::Counts ShoeOf(const TMainForm &table) {
    odds::Counts shoe{};
    for (int v = 1; v <= 10; ++v)
        shoe[static_cast<size_t>(v)] = table.FShoe[v];
    return shoe;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the odds window writes its numbers, and the shoe it reads off the table.
#include "odds/Types.h"

#include <string>

class TMainForm;

// "+1.23%" / "-0.45%": a value per initial bet in percent, with its sign.
std::string OddsPercent(double value);
// A chance in percent, to the hundredth.
std::string ChancePercent(double p);
// A chance in percent, with as many decimals as a small one needs to be more than zero.
std::string RiskText(double p);
// An amount of money: whole when it is whole, else to the cent.
std::string MoneyText(double amount);
// "A" for an ace, else the card's value.
std::string CardName(int value);
// The cards left in the table's shoe, as the engine counts them.
odds::Counts ShoeOf(const TMainForm &table);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "PendingValue.h"

// Takes one wanted input from idle through running to done: Want resets it, Wanted offers it until
// Started is called, and Done accepts only a result for the same input.
void TPendingValue::Want(const TRoundInput &input) {
    if (FKnown && input == FInput) return;
    FKnown = true;
    FInput = input;
    FStatus = Status::Idle;
    FValue.reset();
}

std::optional<TRoundInput> TPendingValue::Wanted() const {
    if (!FKnown || FStatus != Status::Idle) return std::nullopt;
    return FInput;
}

void TPendingValue::Started(const TRoundInput &input) {
    if (FKnown && input == FInput && FStatus == Status::Idle) FStatus = Status::Running;
}

bool TPendingValue::Done(const TRoundInput &input, std::optional<odds::RoundOdds> value) {
    if (!FKnown || !(input == FInput)) return false; // the table has moved on
    FStatus = Status::Done;
    // An empty value still counts as done; the round's panel shows it as too few cards.
    FValue = value;
    return true;
}

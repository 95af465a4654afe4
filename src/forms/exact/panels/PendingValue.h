// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One value computed away from the user-interface thread, kept for the input it belongs to.
#include "odds/Odds.h"
#include "exact/ShoeHistory.h"

#include <optional>

class TPendingValue {
  public:
    // Takes the input the window wants now; a new one forgets the old value.
    void Want(const TRoundInput &input);
    // The input still to be handed to the service, if any.
    std::optional<TRoundInput> Wanted() const;
    void Started(const TRoundInput &input);
    // False, and nothing kept, when the value is for an input the window no longer wants.
    bool Done(const TRoundInput &input, std::optional<odds::RoundOdds> value);
    bool Computed() const { return FStatus == Status::Done; }
    const std::optional<odds::RoundOdds> &Value() const { return FValue; }

  private:
    enum class Status { Idle, Running, Done };
    TRoundInput FInput;
    Status FStatus = Status::Idle;
    std::optional<odds::RoundOdds> FValue;
    bool FKnown = false; // FInput has been set at least once
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableSnapshot.h"

#include <cstring>

namespace {

template <class T, size_t N> void CopyArray(T (&to)[N], const T (&from)[N]) {
    std::memcpy(to, from, sizeof to);
}

} // namespace

TTableSnapshot TTableSnapshot::Of(const TMainForm &f, bool withWindow) {
    TTableSnapshot s;
    CopyArray(s.Hands, f.FHands);
    CopyArray(s.Dealer, f.FDealer);
    CopyArray(s.Shoe, f.FShoe);
    CopyArray(s.Out, f.FOut);
    CopyArray(s.TenRanks, f.FTenRanks);
    s.Decks = f.FDecks;
    s.Surrender = f.FSurrender;
    s.Joker = f.FJoker;
    s.SurrenderAce = f.FSurrenderAce;
    s.DoubleAny = f.FDoubleAny;
    s.FlashPrompt = f.FFlashPrompt;
    s.CurBox = f.FCurBox;
    s.LastCard = f.FLastCard;
    s.CurHand = f.FCurHand;
    s.RunCount = f.FRunCount;
    s.CardsSeen = f.FCardsSeen;
    s.FlashTicks = f.FFlashTicks;
    s.Lang = f.FLang;
    s.TimerEnabled = f.Timer.Enabled;
    if (withWindow) s.Window = TFormState::Of(f);
    return s;
}

void TTableSnapshot::ApplyTo(TMainForm &f) const {
    CopyArray(f.FHands, Hands);
    CopyArray(f.FDealer, Dealer);
    CopyArray(f.FShoe, Shoe);
    CopyArray(f.FOut, Out);
    CopyArray(f.FTenRanks, TenRanks);
    f.FDecks = Decks;
    f.FSurrender = Surrender;
    f.FJoker = Joker;
    f.FSurrenderAce = SurrenderAce;
    f.FDoubleAny = DoubleAny;
    f.FFlashPrompt = FlashPrompt;
    f.FCurBox = CurBox;
    f.FLastCard = LastCard;
    f.FCurHand = CurHand;
    f.FRunCount = RunCount;
    f.FCardsSeen = CardsSeen;
    f.FFlashTicks = FlashTicks;
    f.FLang = Lang;
    f.Timer.Enabled = TimerEnabled;
    Window.ApplyTo(f);
}

bool TTableSnapshot::Empty() const {
    for (int s = 1; s <= kSlots; ++s)
        if (Dealer[s] != 0) return false;
    for (int b = 1; b <= kBoxes; ++b)
        if (Hands[b][1][1] != 0) return false;
    return true;
}

bool TTableSnapshot::SameTable(const TTableSnapshot &o) const {
    return std::memcmp(Hands, o.Hands, sizeof Hands) == 0 && std::memcmp(Dealer, o.Dealer, sizeof Dealer) == 0 &&
           std::memcmp(Shoe, o.Shoe, sizeof Shoe) == 0 && std::memcmp(Out, o.Out, sizeof Out) == 0 &&
           std::memcmp(TenRanks, o.TenRanks, sizeof TenRanks) == 0 && Decks == o.Decks &&
           Surrender == o.Surrender && Joker == o.Joker && SurrenderAce == o.SurrenderAce &&
           DoubleAny == o.DoubleAny && RunCount == o.RunCount && CardsSeen == o.CardsSeen && Lang == o.Lang;
}

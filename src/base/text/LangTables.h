// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Russian/English text pairs: entry 2p is the Russian text of pair p, entry 2p + 1 the English.
#include <array>

extern const std::array<const char *, 80> LangText;
extern const std::array<const char *, 10> LangAsk;
extern const std::array<const char *, 28> AddLangText;
extern const std::array<const char *, 14> OptionsLangText;
extern const std::array<const char *, 2> EditLangText;
extern const std::array<const char *, 2> EditLangAsk;
extern const std::array<const char *, 8> AboutLangText;
// The card picker's words for its target.
extern const std::array<const char *, 6> KeysLangText;
enum KeysLangPair { klDealer = 0, klBox = 1, klHand = 2 };

// Pair numbers of LangText used by the logic.
enum LangTextPair {
    ltNewGame = 0,
    ltNextDeal = 1,
    ltAddCardMenu = 2,
    ltDealerItem = 3,
    ltBox1Item = 4, // 4..8 for boxes 1..5
    ltExit = 9,
    ltOptions = 10,
    ltPreferences = 11,
    ltSave = 12,
    ltLoad = 13,
    ltHelp = 14,
    ltAbout = 15,
    ltGame = 16,
    ltEditCards = 17,
    ltDealer = 18,
    ltPromptFrame = 19,
    ltAddCard = 20,
    ltAddBoxCards = 21,
    ltAddDealerCards = 22,
    ltGoodShoe = 23,
    ltBadShoe = 24,
    ltAddUpCard = 25,
    ltBust = 26,
    ltNextDealPrompt = 27,
    ltNoOptionsFile = 28,
    ltTakeCard = 29,
    ltDamagedOptionsFile = 30,
    ltYouWin = 31,
    ltYouLose = 32,
    ltTie = 33,
    ltShoe = 34,
    ltCounter = 35,
    ltMainCount = 36,
    ltTrueCount = 37,
    ltRussian = 38,
    ltExactOdds = 39,
};

enum LangAskPair { laResetCounts = 0, laLoneDealerCard = 1, laNewDeal = 2, laLoadWarning = 3, laLoadCaption = 4 };

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

// Card codes as stored in a slot.
constexpr int cdEmpty = 0;
constexpr int cdAce = 1;
constexpr int cdTen = 10;
constexpr int cdKing = 12;
constexpr int cdQueen = 13;
constexpr int cdJack = 14;
constexpr int cdNone = 15; // nothing chosen in the card picker
constexpr int cdJoker = 100;

constexpr bool IsTenValued(int code) {
    return code == cdTen || code == cdKing || code == cdQueen || code == cdJack;
}

// Index into FShoe / FOut: 1..9 for the pips and the ace, 10 for every ten-valued card,
// 0 for the joker and the no-card value, which the shoe does not hold.
constexpr int ShoeValue(int code) {
    if (code >= 1 && code <= 9) return code;
    return IsTenValued(code) ? 10 : 0;
}

// A card that can be dealt: the ace, 2 to 10, the three faces, the joker.
constexpr bool IsDealtCard(int code) {
    return ShoeValue(code) != 0 || code == cdJoker;
}

// Index into FTenRanks: king 1, queen 2, jack 3, ten 4; 0 for anything else.
constexpr int TenRankIndex(int code) {
    switch (code) {
    case cdKing: return 1;
    case cdQueen: return 2;
    case cdJack: return 3;
    case cdTen: return 4;
    default: return 0;
    }
}

// Hi-Lo's tags by card value (ace 1 .. ten-valued 10): the count the table's own counter keeps,
// and the first of the count systems.
inline constexpr int kHiLoTags[11] = {0, -1, 1, 1, 1, 1, 1, 0, 0, 0, -1};

// Hi-Lo weight of a card code; a joker or no card weighs nothing.
constexpr int HiLoWeight(int code) {
    return kHiLoTags[ShoeValue(code)];
}

// Name of the picture file of a card code ("cards//a.bmp" ...).
std::string CardPictureFile(int code);

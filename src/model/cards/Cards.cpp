// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cards.h"

// Maps a card code to its picture's relative path; codes without a named case use their number, so
// 7 gives "cards//7.bmp".
std::string CardPictureFile(int code) {
    switch (code) {
    case cdJack: return "cards//j.bmp";
    case cdQueen: return "cards//q.bmp";
    case cdKing: return "cards//k.bmp";
    case cdAce: return "cards//a.bmp";
    case cdJoker: return "cards//joker.bmp";
    default: return "cards//" + std::to_string(code) + ".bmp";
    }
}

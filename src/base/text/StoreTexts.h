// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kept game's texts: Russian/English pairs, entry 2p the Russian text of pair p, 2p + 1 the
// English. Words in braces are filled in by FillText.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

extern const std::array<const char *, 24> StoreLangText;

enum StoreTextPair {
    stAskContinue = 0, // {cards} {decks}
    stAskCaption = 1,
    stDamaged = 2,     // {file} {why} {aside}
    stDamagedKept = 3, // {file} {why} {reason}: could not be moved aside
    stWhyEmpty = 4,
    stWhyForeign = 5,
    stWhyOtherVersion = 6,
    stWhyDamaged = 7,
    stWhyNotAFile = 8,
    stWhyTooLarge = 9,
    stWhyUnreadable = 10, // {reason}
    stWriteFailed = 11,   // {file} {reason}
};

// The text with every "{name}" replaced by its value.
std::string FillText(std::string_view text,
                     std::initializer_list<std::pair<std::string_view, std::string>> values);

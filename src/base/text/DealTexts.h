// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of entering a deal from the keyboard, of undo and of the hands' own results: each
// once, with its Russian and its English. Words in braces are filled in by the caller.
#include <string>

enum class TDealText {
    WaitUpCard,     // a box's first card typed before the up card
    NoUpCardYet,    // a box or a split before the up card, in box order
    BoxClosed,      // the box takes no card now
    DealerClosed,   // the dealer takes no card now
    NoPair,         // S on a hand that is no pair
    SplitLimit,     // S on a box with four hands
    NothingToSplit, // S on the dealer
    NextDealStarted,
    NothingToUndo,
    NothingToRedo,
    Undone,
    Redone,
    UndoFailed,
    BoxInPlay,
    BoxOutOfPlay,
    BoxesLocked,    // boxes in play are chosen between deals
    NoBoxInPlay,    // the last box cannot leave play
    DealingOrder,   // the menu item
    BoxOrder,       // the prompt when box order is chosen
    DealingOrderOn, // the prompt when dealing order is chosen
    Stood,
    NothingToStand,
    DoubleNeedsTwo, // Shift + card on a hand that is not a two-card hand
    Doubled,
    NoHandThere,   // Up/Down in an unsplit box
    NoOtherPlace,  // Left/Right with nowhere else to go
    UndoItem,      // the menu items
    RedoItem,
    PendingCard,   // the hint of a card waiting for the up card
    FirstCards,    // the prompt of a new deal in dealing order
    DealerNoDouble,
    BoxesInPlayMenu,
    JokerOff,
    NoCardLeft,
    OrderLocked,
    KeyHelp,
    TableEmpty,
    Count
};

const char *DealText(TDealText text, int lang);
// The text with every "{name}" replaced by its value.
std::string DealText(TDealText text, int lang, const char *name, const std::string &value);

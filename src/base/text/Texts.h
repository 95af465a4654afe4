// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every text the program shows, once, with its Russian and its English, keyed by name. Words in
// braces ("{box}") are filled in by the caller. The table behind Say() is checked when it is
// built: a name without both texts, or out of its place, fails the build.
//
// The names are grouped as their texts are, one group per file in this folder (TableTexts.h for
// the main window, FormTexts.h for the small windows, DealTexts.h for entering a deal, FileTexts.h
// for the files and the start, OddsTexts.h for the exact-odds window); the order of the names here is the order of the entries there.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class TText {
    // The main window: menus, captions, prompts, questions.
    NewGame,
    NextDeal,
    AddCardMenu,
    DealerItem,
    Box1Item,
    Box2Item,
    Box3Item,
    Box4Item,
    Box5Item,
    Exit,
    Options,
    Preferences,
    Save,
    Load,
    Help,
    About,
    Game,
    EditCards,
    Dealer,
    PromptFrame,
    AddCard,
    AddBoxCards,
    AddDealerCards,
    GoodShoe,
    BadShoe,
    AddUpCard,
    Bust,
    NextDealPrompt,
    NoOptionsFile,
    TakeCard,
    DamagedOptionsFile,
    YouWin,
    YouLose,
    Tie,
    Shoe,
    Counter,
    MainCount,
    TrueCount,
    CounterOf,
    OwnCount,
    KeyCount,
    AceSide,
    Russian,
    ExactOdds,
    AskResetCounts,
    AskLoneDealerCard,
    NewDealCaption,
    AskLoadWarning,
    LoadCaption,

    // The card picker, the options, edit and about windows.
    AddCardCaption,
    NoAces,
    NoKings,
    NoQueens,
    NoJacks,
    NoTens,
    NoNines,
    NoEights,
    NoSevens,
    NoSixes,
    NoFives,
    NoFours,
    NoThrees,
    NoTwos,
    PickerDealer,
    PickerBox,
    PickerHand,
    OptionsCaption,
    OptionsSave,
    SurrenderOnAce,
    DoubleAnyTwo,
    FlashPrompt,
    ColorSetting,
    DeckNumber,
    EditCaption,
    AskReturnCard,
    Version,
    Notice,
    ContactUs,
    AboutCaption,

    // Entering a deal from the keyboard, undo, the hands' own results.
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
    NoHandThere,  // Up/Down in an unsplit box
    NoOtherPlace, // Left/Right with nowhere else to go
    UndoItem,     // the menu items
    RedoItem,
    PendingCard, // the hint of a card waiting for the up card
    FirstCards,  // the prompt of a new deal in dealing order
    DealerNoDouble,
    BoxesInPlayMenu,
    JokerOff,
    NoCardLeft,
    OrderLocked,
    KeyHelp,
    TableEmpty,
    StandNeedsTwo,   // a hand of one card cannot stand
    NoResplitAces,   // S on split aces the table does not split again
    SplitMostHands,  // S past the table's most hands
    NextCardBox,     // the prompt: where the next card goes
    NextCardHand,
    NextCardDealer,
    UpCardNext,      // the dealer's up card comes next: boxes without a card sit the deal out
    SitsOut,
    FreshShoeUndo,   // No at the start question

    // The kept game.
    AskContinue,
    AskContinueCaption,
    StoreDamaged,
    StoreDamagedKept,
    WhyEmpty,
    WhyForeign,
    WhyOtherVersion,
    WhyDamaged,
    WhyNotAFile,
    WhyTooLarge,
    WhyUnreadable,
    StoreWriteFailed,

    // Files the program cannot use, and the start.
    OptionsUnreadable,
    OptionsSaveFailed,
    KeptAs,
    NotRenamed,
    SystemError,
    UnknownReason,
    PictureOpenFailed,
    PictureNotAFile,
    PictureFileTooLarge,
    PictureTooManyPixels,
    PictureCutShort,
    PictureUnknownFormat,
    PictureBadData,
    OtherWindow,
    LockKeptAside, // something at the lock's name that cannot be locked, moved aside
    LockBlocked,   // ... that could not be moved aside: the window does not start on the folder
    NoDisplay,
    DisplayEmpty,
    OfPlatform,
    HelpNotOpened, // no browser took the help page: where it is

    // The exact-odds window and its bet settings.
    OddsCaption,
    OddsBox,
    OddsHand,
    OddsAgainst,
    OddsNoUpCard,
    OddsDealerDrew,
    OddsNoHand,
    OddsJoker,
    OddsOneCard,
    OddsBust,
    OddsShoeTooSmall,
    OddsMoveStand,
    OddsMoveHit,
    OddsMoveDouble,
    OddsMoveSplit,
    OddsMoveSurrender,
    OddsBest,
    OddsBestNotAdvised,
    OddsAdvised,
    OddsSplitNote,
    OddsDealer,
    OddsBlackjack,
    OddsDealerBust,
    OddsInsurance,
    OddsWorth,
    OddsNotWorth,
    OddsNextRound,
    OddsComputing,
    OddsTooFewCards,
    OddsRules,
    OddsDoubleAny,
    OddsDouble911,
    OddsNoSurrender,
    OddsSurrender,
    OddsSurrenderAce,
    OddsJokers,
    OddsRulesBox,
    OddsHitSoft17Box,
    OddsSixToFiveBox,
    OddsHoleCardBox,
    OddsDoubleAfterSplitBox,
    OddsResplitAcesBox,
    OddsKeepsHalfBox,
    OddsHandsLabel,
    OddsOffTheTop,
    OddsSplitOwnCards,
    OddsSplitSharedCards,
    OddsDecks,
    OddsRulesHitSoft17,
    OddsThreeToTwo,
    OddsSixToFive,
    OddsNoHoleCard,
    OddsHoleCard,
    OddsDoubleAfterSplit,
    OddsNoDoubleAfterSplit,
    OddsSplitUpTo,
    OddsHands,
    OddsAcesResplit,
    OddsAcesNotResplit,
    OddsKeepsHalf,
    OddsLosesAll,
    OddsNoCards,
    OddsRulesFile,
    OddsDamagedAtLine,
    OddsNotAFile,
    OddsTooLarge,
    OddsUnreadable,
    OddsStandardRules,
    OddsSaveFailed,
    OddsBet,
    OddsSetBet,
    OddsTableMinimum,
    OddsTableMaximum,
    OddsNoEdge,
    OddsKelly,
    OddsDeviation,
    OddsOfTheBet,
    OddsRiskOfRuin,
    OddsVarianceNote,
    OddsNoBet,
    OddsBankrollBelowMinimum,
    OddsMinimumAboveCap,
    OddsNoChipInRange,
    OddsNoVariance,
    OddsBankrollCap,
    OddsAtThisEdge,
    OddsSplitNoResplit,
    OddsSplitResplitTo,
    OddsSplitNoneToResplit,
    OddsSplitAtMost,
    OddsRulesPage,
    OddsChartPage,
    OddsBetButton,
    OddsExportButton,
    OddsChartEdge,
    OddsEdgeAxis,
    OddsTrueCount,
    OddsChartTop,
    OddsCardsDealt,
    OddsDeal,
    OddsRunningCount,
    OddsSuggestedBet,
    OddsExportTitle,
    OddsCsvFilter,
    OddsExportFailed,
    OddsNoDealsYet,
    OddsEdgeSeries,
    OddsCountAxis,
    OddsComputeFailed,
    OddsCountButton,
    OddsCorrelations,
    OddsWorkingOut,
    OddsCountPredicts,
    OddsExactBeside,
    OddsTagsCaption,
    OddsTagsPrompt,
    OddsTagsBad,
    OddsEfficiency,
    OddsThreeFigures,
    OddsIndexButton,
    OddsIndexCaption,
    OddsIndexShoes,
    OddsIndexInsurance,
    OddsIndexTake,
    OddsIndexHard,
    OddsIndexSoft,
    OddsIndexPair,
    OddsIndexAgainst,
    OddsIndexUp,
    OddsIndexDown,
    OddsIndexInstead,
    OddsIndexHand,
    OddsIndexUpCard,
    OddsIndexPlay,
    OddsIndexInsteadOf,
    OddsIndexDirection,
    OddsIndexUpward,
    OddsIndexDownward,
    OddsIndexClose,
    OddsIndexExportTitle,
    OddsIndexExportFailed,
    BetCaption,
    BetBankroll,
    BetMinimum,
    BetMaximum,
    BetUnit,
    BetFraction,
    BetNote,
    BetOk,
    BetCancel,
    BetBadValue,
    BetMinAboveMax,
    BetNoChipInRange,
    BetTooLarge, // past the most an amount, or the chips to the maximum, may be
    Count
};

// The languages a text exists in, as TMainForm::FLang holds them.
constexpr int kRussian = 0;
constexpr int kEnglish = 1;

// A "{name}" of a text and what it is replaced by.
using TValue = std::pair<std::string_view, std::string>;
using TFill = std::initializer_list<TValue>;

// The text in Russian (lang 0) or English (any other lang).
const char *Say(TText text, int lang);
// The text with every "{name}" of `values` replaced by its value; other braces stay as they are.
std::string Say(TText text, int lang, TFill values);
// The same for a text of the caller's own.
std::string Fill(std::string_view text, TFill values);
std::string Fill(std::string_view text, const std::vector<TValue> &values);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "OddsForm.h"

#include "platform/Contrast.h"
#include "platform/SafeFile.h"
#include "text/FileErrors.h"
#include "store/TableStore.h"
#include "records/UndoHistory.h"

#include <algorithm>

// ---- the window -----------------------------------------------------------------------------

TOddsForm::TOddsForm(TMainForm &mainForm, std::string rulesFile, std::unique_ptr<TRoundService> service)
    : TForm("OddsForm"), MainForm(mainForm), BetForm(mainForm), TagsForm(mainForm), IndexForm(mainForm),
      FRulesFile(std::move(rulesFile)),
      FSelf(std::make_shared<TOddsForm *>(this)),
      FService(service ? std::move(service) : std::make_unique<TRoundService>()) {
    ClientWidth = 400;
    ParentColor = false;
    ParentFont = false;
    Font = MakeFont("Courier New", 13, clNavy);
    // The panels' controls are made in the order they always were, so the view stacks them alike.
    HandPanel.Place(*this);
    RoundPanel.PlaceLines(*this);
    RulesPanel.PlaceLine(*this);

    // The lower part: the rules panel or the chart, chosen like the tabs of a notebook; beside
    // them the bet's settings and the export of the chart's history.
    TRadioButton *pages[] = {&RulesPage, &ChartPage};
    for (int i = 0; i < 2; ++i) {
        Place(*pages[i], this, 8 + 92 * i, 388, 90, 20);
        pages[i]->ParentFont = false;
        pages[i]->Font = MakeFont("Courier New", 12, clNavy, true);
        pages[i]->Group = &FPageGroup;
        pages[i]->OnClick = [this](TObject *) { ChoosePage(ChartPage.Checked()); };
        FPageGroup.push_back(pages[i]);
    }
    RulesPage.SetChecked(true);
    RoundPanel.PlaceButton(*this);
    ChartPanel.PlaceButton(*this);
    Place(IndexButton, this, 290, 384, 102, 26);
    IndexButton.ParentFont = false;
    IndexButton.Font = MakeFont("Courier New", 11, clNavy);
    IndexButton.OnClick = [this](TObject *) { IndexClick(); };
    BetButton.OnClick = [this](TObject *) { BetClick(); };
    ExportButton.OnClick = [this](TObject *) { ExportClick(); };
    RulesPanel.PlaceBox(*this);
    // The window ends a little below the rules panel, which is as tall as its rules make it.
    ClientHeight = RulesBox.Top + RulesBox.Height + 12;
    RulesPanel.OnRulesChanged = [this] {
        SaveRules();
        ShareRules();
        Refresh();
    };
    RulesPanel.AskTags = [this](const count::THalfTags &tags) { return TagsForm.Ask(tags); };
    RulesPanel.OnCountChanged = [this] {
        SaveRules();
        ShareRules();
        ShowRound(); // the chart follows the count
        ShowCount();
    };
    ShowRulesPanel();
    ChartPanel.PlaceChart(*this);
    MainForm.OnDealEnded = [self = std::weak_ptr<TOddsForm *>(FSelf)] {
        if (const std::shared_ptr<TOddsForm *> form = self.lock()) (*form)->DealEnded();
    };
    ShowPages();
}

std::vector<TControl *> TOddsForm::KeyedControls() {
    std::vector<TControl *> controls = RulesPanel.RuleControls();
    controls.insert(controls.end(),
                    {&RulesPage, &ChartPage, &BetButton, &ExportButton, &CountButton, &IndexButton});
    return controls;
}

const char *TOddsForm::Say(TText text) const {
    return ::Say(text, MainForm.FLang);
}

TDialogRules TOddsForm::DialogRules() const {
    return {MainForm.FDoubleAny, MainForm.FSurrender, MainForm.FSurrenderAce, MainForm.FJoker};
}

// The panel shows the rules in force; a click on it is the only way they change.
void TOddsForm::ShowRulesPanel() {
    RulesPanel.Show(DialogRules(), CountFigures(), MainForm.FLang);
}

TCountFigures TOddsForm::CountFigures() const {
    TCountFigures figures;
    figures.correlations = Correlations();
    const std::optional<RoundInput> input = EffectsInput();
    figures.working = input && !(FEffectsState == EffectsState::Done && FEffectsFor == *input);
    if (figures.correlations && FEffects) {
        // Off the top (the full shoe's round, which the effects start from) and the count's line
        // through the effects for the cards out so far.
        const count::THalfTags tags = count::TagsOf(FRules.Count);
        if (const std::optional<count::TLinearFit> fit = count::FitToEffects(tags, FEffects->effect)) {
            if (const std::optional<double> change =
                    count::PredictedChange(*fit, tags, MainForm.FDecks, MainForm.CardsOut()))
                figures.predicted = FEffects->value + *change;
        }
        if (FRound.Computed() && FRound.Value()) figures.exact = FRound.Value()->value;
        if (const std::optional<count::TEfficiency> e = Efficiency())
            figures.efficiency = std::make_pair(e->Value, e->Error);
    }
    return figures;
}

TIndexFigures TOddsForm::IndexFigures() const {
    TIndexFigures figures;
    figures.count = count::NameOf(FRules.Count);
    figures.correlations = Correlations();
    figures.efficiency = Efficiency();
    figures.shoes = FStudy.Shoes();
    figures.plays = IndexPlays();
    return figures;
}

void TOddsForm::IndexClick() {
    IndexForm.ShowFigures(IndexFigures());
}

void TOddsForm::ShowCount() {
    RulesPanel.ShowCount(CountFigures(), MainForm.FLang);
    IndexForm.SetFigures(IndexFigures());
}

// ---- showing the table --------------------------------------------------------------------------

void TOddsForm::Refresh() {
    Caption = Say(TText::OddsCaption);
    // The table's colours where they read on each other; the window's own texts must read on any
    // pair the options dialog can set, and its marks must stand out from them.
    Color = MainForm.Color;
    FText = ReadableTextColor(Color, MainForm.Font.Color);
    Font.Color = FText;
    for (TControl *control : Controls)
        control->Font.Color = FText;
    // Buttons are drawn in the desktop's own button face, whatever the table's colours.
    BetButton.Font.Color = ExportButton.Font.Color = CountButton.Font.Color = IndexButton.Font.Color = clNavy;
    const TColor mark = MarkColor(Color, FText);
    for (TLabel &label : MoveMark)
        label.Font.Color = mark;

    Follow();
    ShowRulesPanel();
    // The hand the keyboard's frame is on; the last box a card went to while it is on the dealer.
    HandPanel.Show(MainForm, TableRules(), FKeys ? FKeys->TargetBox() : 0, FKeys ? FKeys->TargetHand() : 1);
    ShowRound();
    RulesPanel.ShowLine(DialogRules(), MainForm.FLang);
    ShowPages();
}

void TOddsForm::ShowRound() {
    const odds::Rules rules = TableRules();
    FRound.Want({ShoeOf(MainForm), rules});
    // The full shoe the table started from: jokers are not among the cards the engine knows.
    FTop.Want({odds::FullShoe(MainForm.FDecks), rules});
    RoundPanel.Show(FRound, FTop, MainForm.FDecks, FRules.Bet, rules, MainForm.FLang);
    ChartPanel.ShowChart(FHistory, FTop, MainForm.FDecks, Color, FText, MainForm.FLang);
}

void TOddsForm::ShowPages() {
    RulesPage.Caption = Say(TText::OddsRulesPage);
    ChartPage.Caption = Say(TText::OddsChartPage);
    RoundPanel.ShowCaptions(MainForm.FLang);
    // The rules line belongs to the rules page: the chart takes its room too.
    const bool chart = FRules.OddsChartPage;
    RulesLine.Visible = RulesBox.Visible = !chart;
    ChartPanel.ShowPage(FHistory, chart, MainForm.FLang);
    // Each page its own button in the same place: the chart's export, the rules' index plays.
    ChartPanel.ExportButton.Visible = chart;
    IndexButton.Visible = !chart;
    IndexButton.Caption = Say(TText::OddsIndexButton);
}

// The page the user chose is the one the window opens with next time.
void TOddsForm::ChoosePage(bool chart) {
    if (FRules.OddsChartPage != chart) {
        FRules.OddsChartPage = chart;
        SaveRules();
    }
    ShowPages();
}

void TOddsForm::ExportClick() {
    ChartPanel.Export(FHistory, MainForm.FDecks, MainForm.Host, MainForm.FLang);
}

// ---- the rules, the values computed elsewhere and the shoe's history -------------------------

TOddsForm::~TOddsForm() {
    // No result may arrive at a window half gone, nor a change of the keys' settings.
    FService.reset();
    FSelf.reset();
    if (FKeys) FKeys->OnSettingsChanged = nullptr;
    if (FUndo) FUndo->Untrack(FHistory);
    if (FStore) FStore->RemoveSection(FHistory);
}

void TOddsForm::KeepWith(store::TTableStore &store, store::TUndoHistory &undo) {
    store.AddSection(FHistory);
    // A step taken back takes the deals it noted with it; the values computed since are no step.
    undo.Track(FHistory, store::TUndoHistory::TRole::Follower);
    FStore = &store;
    FUndo = &undo;
}

odds::Rules TOddsForm::TableRules() const {
    return RulesInForce(FRules, DialogRules());
}

void TOddsForm::LoadRules() {
    const TRulesFile file = LoadTableRules(FRulesFile);
    FRules = file.Rules;
    (FRules.OddsChartPage ? ChartPage : RulesPage).SetChecked(true);
    ShowPages();
    ShowRulesPanel();
    ShareRules();
    if (file.Status == TRulesFileStatus::Loaded || file.Status == TRulesFileStatus::Missing) return;
    const int lang = MainForm.FLang;
    std::string why;
    switch (file.Status) {
    case TRulesFileStatus::Damaged:
        why = std::string(Say(TText::OddsDamagedAtLine)) + " " + std::to_string(file.BadLine);
        break;
    case TRulesFileStatus::NotAFile:
        why = Say(TText::OddsNotAFile);
        break;
    case TRulesFileStatus::TooLarge:
        why = Say(TText::OddsTooLarge);
        break;
    default:
        why = std::string(Say(TText::OddsUnreadable)) + " (" + FileErrorText(file.Error, lang) + ")";
        break;
    }
    std::string message =
        std::string(Say(TText::OddsRulesFile)) + " \"" + FRulesFile + "\" " + why + ": " + Say(TText::OddsStandardRules);
    // The user's bankroll, limits and lines of later programs are in the file: it is moved out of
    // the way before a click writes the rules over it. A device or a pipe is left where it is.
    if (file.Status != TRulesFileStatus::NotAFile) {
        int error = 0;
        const std::string aside = safefile::KeepAside(FRulesFile, &error);
        FRulesHeld = aside.empty();
        message += "\n" + KeptAsideText(lang, aside, error);
    }
    MainForm.Host.ShowMessage(message);
}

void TOddsForm::SaveRules() {
    if (FRulesHeld) return;
    int errorNumber = 0;
    const std::string error = SaveTableRules(FRulesFile, FRules, &errorNumber);
    if (error.empty()) {
        FSaveFailed = false;
        return;
    }
    // Once is enough: every click of the panel would otherwise bring the same box back.
    if (FSaveFailed) return;
    FSaveFailed = true;
    MainForm.Host.ShowError(std::string(Say(TText::OddsSaveFailed)) + " \"" + FRulesFile + "\".\n" +
                            FileErrorText(errorNumber, MainForm.FLang) + ".");
}

void TOddsForm::RememberPlace(TScreenPoint at) {
    if (FRules.OddsWindow == at) return;
    FRules.OddsWindow = at;
    SaveRules();
}

std::optional<TOddsForm::RoundInput> TOddsForm::EffectsInput() const {
    if (MainForm.FDecks < 1) return std::nullopt;
    return RoundInput{odds::FullShoe(MainForm.FDecks), TableRules()};
}

std::optional<TOddsForm::RoundInput> TOddsForm::EffectsWanted() const {
    const std::optional<RoundInput> input = EffectsInput();
    if (!input || (FEffectsState != EffectsState::Wanted && FEffectsFor == *input)) return std::nullopt;
    return input;
}

void TOddsForm::EffectsStarted(const RoundInput &input) {
    FEffectsFor = input;
    FEffectsState = EffectsState::Running;
    FEffects.reset();
}

void TOddsForm::EffectsDropped(const RoundInput &input) {
    if (FEffectsFor == input && FEffectsState == EffectsState::Running) FEffectsState = EffectsState::Wanted;
}

void TOddsForm::EffectsDone(const RoundInput &input, std::optional<odds::Removal> effects) {
    if (!(FEffectsFor == input) || FEffectsState != EffectsState::Running) return;
    FEffectsState = EffectsState::Done;
    FEffects = std::move(effects);
    ShowCount();
}

void TOddsForm::ComputeEffectsNow() {
    if (const std::optional<RoundInput> input = EffectsWanted()) Start(TRoundJob::Effects, *input);
}

void TOddsForm::ComputePlaysNow() {
    while (const std::optional<TPlaysWanted> wanted = PlaysWanted()) {
        StartPlays(*wanted);
        if (FPlaysRunning) return; // a threaded service answers later
    }
}

std::optional<std::pair<double, double>> TOddsForm::Correlations() const {
    const std::optional<RoundInput> input = EffectsInput();
    if (FEffectsState != EffectsState::Done || !FEffects || !input || !(FEffectsFor == *input)) return std::nullopt;
    const count::THalfTags tags = count::TagsOf(FRules.Count);
    const std::optional<double> betting = count::Correlation(tags, FEffects->effect);
    const std::optional<double> insurance = count::Correlation(tags, FEffects->insuranceEffect);
    if (!betting || !insurance) return std::nullopt;
    return std::make_pair(*betting, *insurance);
}

std::vector<count::THalfTags> TOddsForm::StudiedCounts() const {
    // In the order of the systems, so that the chosen one is found by its number.
    std::vector<count::THalfTags> counts;
    for (const count::TSystemInfo &info : count::Systems())
        counts.push_back(info.System == count::TSystem::Custom ? FRules.Count.CustomTags : info.Tags);
    return counts;
}

std::optional<TOddsForm::TPlaysWanted> TOddsForm::PlaysWanted() const {
    const std::optional<RoundInput> input = EffectsInput();
    if (!input || FEffectsState != EffectsState::Done || !(FEffectsFor == *input)) return std::nullopt;
    TPlaysWanted wanted;
    wanted.table = *input;
    const bool same = FPlaysFor == *input && FPlaysCustom == FRules.Count.CustomTags;
    if (!same) return wanted; // a new model
    if (FPlaysRunning || FPlaysFailed) return std::nullopt;
    if (!FPlayModel) return wanted;
    if (FNextShoe >= kStudyShoes) return std::nullopt;
    wanted.work.model = FPlayModel;
    wanted.work.counts = StudiedCounts();
    wanted.work.first = FNextShoe;
    wanted.work.shoes = std::min(kStudyRun, kStudyShoes - FNextShoe);
    wanted.work.penetration = kPenetration;
    wanted.work.seed = 20261218;
    return wanted;
}

void TOddsForm::PlaysStarted(const TPlaysWanted &wanted) {
    if (!(FPlaysFor == wanted.table && FPlaysCustom == FRules.Count.CustomTags)) {
        FPlaysFor = wanted.table;
        FPlaysCustom = FRules.Count.CustomTags;
        FPlayModel.reset();
        FStudy = {};
        FNextShoe = 0;
        FPlaysFailed = false;
    }
    FPlaysRunning = true;
    FPlaysAsked = wanted.work.model ? wanted.work.shoes : 0;
}

void TOddsForm::PlaysDropped() {
    FPlaysRunning = false;
}

void TOddsForm::PlaysDone(const RoundInput &table, std::optional<TPlaysOutcome> outcome) {
    if (!FPlaysRunning || !(FPlaysFor == table)) return;
    FPlaysRunning = false;
    if (!outcome) {
        FPlaysFailed = true;
        return;
    }
    if (outcome->model) {
        FPlayModel = outcome->model;
    } else {
        FStudy.Add(outcome->study);
        FNextShoe += FPlaysAsked;
    }
    ShowCount();
}

std::optional<count::TEfficiency> TOddsForm::Efficiency() const {
    const std::optional<RoundInput> input = EffectsInput();
    if (!input || !(FPlaysFor == *input) || !(FPlaysCustom == FRules.Count.CustomTags) || FStudy.Shoes() < 2)
        return std::nullopt;
    return FStudy.Efficiency(static_cast<size_t>(FRules.Count.System));
}

std::vector<count::TIndexPlay> TOddsForm::IndexPlays() const {
    const std::optional<RoundInput> input = EffectsInput();
    if (!FPlayModel || !input || !(FPlaysFor == *input)) return {};
    return count::IndexPlays(*FPlayModel, count::TagsOf(FRules.Count));
}

void TOddsForm::Connect(TTableKeys &keys) {
    FKeys = &keys;
    keys.OnSettingsChanged = [this] {
        if (!FKeys) return;
        FRules.DealingOrder = FKeys->DealingOrder();
        FRules.BoxesInPlay = FKeys->BoxesInPlay();
        SaveRules();
    };
}

// The table follows the rules that concern it: where the dealer stops, the hole card, a split ace's
// one card, and how the keys enter a deal.
void TOddsForm::ShareRules() {
    MainForm.FTableRules = TableRules();
    MainForm.SetCount(FRules.Count);
    FHistory.UseCount(FRules.Count);
    if (FKeys) FKeys->UseSettings(FRules.DealingOrder, FRules.BoxesInPlay);
}

void TOddsForm::RoundDone(const RoundInput &input, std::optional<odds::RoundOdds> round) {
    // The round after a deal is the history's point too: no need to compute it twice.
    const bool history = FHistory.Done(input, round, FRules.Bet);
    if (FRound.Done(input, round) || history) {
        ShowRound();
        ShowCount(); // the exact edge beside the count's
    }
}

void TOddsForm::TopDone(const RoundInput &input, std::optional<odds::RoundOdds> round) {
    if (FTop.Done(input, round)) ShowRound();
}

void TOddsForm::HistoryDone(const RoundInput &input, std::optional<odds::RoundOdds> round) {
    if (FHistory.Done(input, round, FRules.Bet)) ShowRound();
}

TOddsForm::TComputed TOddsForm::Compute(const RoundInput &input, const std::atomic<bool> *stop) noexcept {
    TRoundResult result = TRoundService::Run(TRoundEngine::Exact(), TRoundJob::Round, input, stop);
    return {std::move(result.round), std::move(result.error)};
}

void TOddsForm::ComputeFailed(const std::string &error) {
    if (FComputeFailed) return;
    FComputeFailed = true;
    FFailureToTell = std::string(Say(TText::OddsComputeFailed)) + " (" + error + ").";
    if (!FDelivering) TellFailure();
}

// A message box runs the window's events: a result that comes meanwhile is held, so that none is
// dealt with inside another one's message.
void TOddsForm::TellFailure() {
    if (FFailureToTell.empty() || FTelling) return;
    FTelling = true;
    const std::string message = std::move(FFailureToTell);
    FFailureToTell.clear();
    MainForm.Host.ShowMessage(message);
    FTelling = false;
    std::vector<std::function<void()>> held = std::move(FHeld);
    FHeld.clear();
    for (const std::function<void()> &result : held)
        result();
}

void TOddsForm::ComputeRoundNow() {
    if (const std::optional<RoundInput> input = RoundWanted()) Start(TRoundJob::Round, *input);
    if (const std::optional<RoundInput> input = TopWanted()) Start(TRoundJob::Top, *input);
    while (const std::optional<RoundInput> input = HistoryWanted())
        Start(TRoundJob::History, *input);
}

void TOddsForm::StartWanted(bool shown) {
    if (shown) {
        if (const std::optional<RoundInput> input = RoundWanted()) Start(TRoundJob::Round, *input);
        if (const std::optional<RoundInput> input = TopWanted()) Start(TRoundJob::Top, *input);
    }
    while (const std::optional<RoundInput> input = HistoryWanted())
        Start(TRoundJob::History, *input);
    // The effects of removal take eleven rounds: only when nothing else is being worked out.
    if (shown && FService->Idle()) {
        if (const std::optional<RoundInput> input = EffectsWanted())
            Start(TRoundJob::Effects, *input);
        else if (const std::optional<TPlaysWanted> plays = PlaysWanted())
            StartPlays(*plays);
    }
}

void TOddsForm::StartPlays(const TPlaysWanted &wanted) {
    PlaysStarted(wanted);
    FService->Submit(
        TRoundJob::Plays, wanted.table,
        [this](const RoundInput &in, const TRoundResult &result) { Delivered(TRoundJob::Plays, in, result); },
        std::make_shared<const TPlaysWork>(wanted.work));
}

void TOddsForm::Start(TRoundJob kind, const RoundInput &input) {
    // The count's figures wait for everything else: they are worked out again later.
    if (kind != TRoundJob::Effects && FEffectsState == EffectsState::Running) {
        FService->Cancel(TRoundJob::Effects);
        EffectsDropped(FEffectsFor);
    }
    if (FPlaysRunning) {
        FService->Cancel(TRoundJob::Plays);
        PlaysDropped();
    }
    switch (kind) {
    case TRoundJob::Round:
        RoundStarted(input);
        ++FRoundsStarted;
        break;
    case TRoundJob::Top:
        TopStarted(input);
        break;
    case TRoundJob::History:
        HistoryStarted(input);
        break;
    case TRoundJob::Effects:
        EffectsStarted(input);
        break;
    case TRoundJob::Plays:
        break; // StartPlays
    }
    FService->Submit(kind, input, [this, kind](const RoundInput &in, const TRoundResult &result) {
        Delivered(kind, in, result);
    });
}

void TOddsForm::Delivered(TRoundJob kind, const RoundInput &input, const TRoundResult &result) {
    if (FTelling) {
        FHeld.push_back([this, kind, input, result] { Delivered(kind, input, result); });
        return;
    }
    FDelivering = true;
    if (!result.error.empty()) ComputeFailed(result.error);
    switch (kind) {
    case TRoundJob::Round:
        RoundDone(input, result.round);
        break;
    case TRoundJob::Top:
        TopDone(input, result.round);
        break;
    case TRoundJob::History:
        HistoryDone(input, result.round);
        break;
    case TRoundJob::Effects:
        EffectsDone(input, result.effects);
        break;
    case TRoundJob::Plays:
        PlaysDone(input, result.plays);
        break;
    }
    FDelivering = false;
    // The synchronous service answers inside Start: whoever called it goes on by itself.
    if (OnResult && FService->Threaded()) OnResult();
    TellFailure();
}

void TOddsForm::Follow() {
    if (MainForm.FCardsSeen == 0 && !FHistory.Points().empty()) {
        // A new shoe: the values still being worked out for the old one are of no use.
        FService->Cancel(TRoundJob::History);
        FHistory.Clear();
    }
}

void TOddsForm::DealEnded() {
    // The true count the table shows, which is the count the player bets by.
    FHistory.DealEnded(MainForm.FCardsSeen, MainForm.FRunCount, MainForm.TrueCount(), ShoeOf(MainForm),
                       TableRules());
}

void TOddsForm::BetClick() {
    std::optional<odds::BetLimits> limits = BetForm.Ask(FRules.Bet);
    if (!limits || FRules.Bet == limits) return;
    FRules.Bet = std::move(limits);
    SaveRules();
    ShowRound();
}

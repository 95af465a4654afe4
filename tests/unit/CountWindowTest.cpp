// SPDX-License-Identifier: GPL-3.0-or-later
// The count chosen in the odds window's rules panel: the button that goes through the systems, the
// choice kept in table.rules, and the count's figures at the table, in both languages.
#include "HandFixture.h"
#include "count/CountSystems.h"
#include "exact/OddsForm.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class CountWindowTest : public HandTest {
  protected:
    std::unique_ptr<TOddsForm> odds;

    void SetUp() override {
        HandTest::SetUp();
        form->FLang = 1;
        odds = std::make_unique<TOddsForm>(*form);
        odds->LoadRules();
        odds->Refresh();
    }

    // The correlations' line of the count's figures, without the prediction below it.
    std::string Figures() const {
        const std::string &text = odds->CountLine.Caption;
        return text.substr(0, text.find('\n'));
    }

    static std::string FileText() {
        std::ifstream in(kTableRulesFile);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Effects shaped like Hi-Lo's tags, and the insurance bet's own (four for every card but the
    // ten, nine against for a ten).
    static odds::Removal HiLoShaped() {
        odds::Removal r;
        const count::THalfTags tags = count::InfoOf(count::TSystem::HiLo).Tags;
        for (int v = 1; v <= 10; ++v) {
            r.effect[v] = 0.001 * tags[v];
            r.insuranceEffect[v] = v == 10 ? -9 : 4;
            r.known[v] = true;
        }
        return r;
    }
};

TEST_F(CountWindowTest, TheButtonGoesThroughTheSystemsAndTheFileKeepsTheChoice) {
    EXPECT_EQ(odds->CountButton.Caption, "C&ount: Hi-Lo");
    EXPECT_FALSE(fs::exists(kTableRulesFile)); // showing the panel writes nothing
    const char *names[] = {"KO", "Hi-Opt I", "Hi-Opt II", "Omega II", "Zen", "Wong Halves", "Hi-Lo"};
    for (const char *name : names) {
        odds->CountButton.Click();
        EXPECT_EQ(odds->CountButton.Caption, std::string("C&ount: ") + name);
    }
    // Back at Hi-Lo the file says nothing of the count, as an older program's.
    EXPECT_EQ(FileText().find("count-"), std::string::npos) << FileText();
    for (int i = 0; i < 4; ++i)
        odds->CountButton.Click();
    EXPECT_NE(FileText().find("\ncount-system=omega-2\n"), std::string::npos) << FileText();

    // The next start reads it, and says it in Russian too.
    auto next = std::make_unique<TOddsForm>(*form);
    next->LoadRules();
    next->Refresh();
    EXPECT_EQ(next->Rules().Count.System, count::TSystem::Omega2);
    EXPECT_EQ(next->CountButton.Caption, "C&ount: Omega II");
    UseRussian();
    next->Refresh();
    EXPECT_EQ(next->CountButton.Caption, "С&чёт: Omega II");
}

TEST_F(CountWindowTest, OwnTagsFromTheFileAreOfferedAfterWongHalves) {
    {
        std::ofstream out(kTableRulesFile);
        out << "Vornak Black Jack table rules\ncount-system=halves\ncount-tags=0,0,1,1,1,1,0,0,0,-1\n";
    }
    host.messages.clear();
    odds->LoadRules();
    odds->Refresh();
    EXPECT_TRUE(host.messages.empty()); // read, not damaged
    EXPECT_EQ(odds->CountButton.Caption, "C&ount: Wong Halves");
    // The window asks for them with the file's tags written in: OK keeps them.
    host.modalActions.push_back([](TForm &window) {
        auto &tags = static_cast<TCountTagsForm &>(window);
        EXPECT_EQ(tags.Tags.Text(), "0,0,1,1,1,1,0,0,0,-1");
        tags.OkButton.Click();
    });
    odds->CountButton.Click();
    EXPECT_EQ(odds->CountButton.Caption, "C&ount: 0,0,1,1,1,1,0,0,0,-1");
    odds->CountButton.Click();
    EXPECT_EQ(odds->CountButton.Caption, "C&ount: Hi-Lo");
    // The tags stay in the file for the next time round.
    EXPECT_NE(FileText().find("\ncount-tags=0,0,1,1,1,1,0,0,0,-1\n"), std::string::npos) << FileText();
}

TEST_F(CountWindowTest, FiguresFollowTheCountAndAreWorkedOutAgainForNewRules) {
    UseDecks(1);
    odds->Refresh();
    const auto wanted = odds->EffectsWanted();
    ASSERT_TRUE(wanted.has_value());
    EXPECT_EQ(wanted->shoe, (odds::Counts{0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 16}));
    EXPECT_EQ(wanted->rules, odds->TableRules());
    EXPECT_EQ(odds->CountLine.Caption, "working out...");

    odds->EffectsStarted(*wanted);
    EXPECT_FALSE(odds->EffectsWanted().has_value()); // not twice at once
    odds->EffectsDone(*wanted, HiLoShaped());
    EXPECT_EQ(Figures(), "bets 1.000, insurance 0.760");
    UseRussian();
    odds->Refresh();
    EXPECT_EQ(Figures(), "ставки 1.000, страховка 0.760");

    // Another count reads the same effects: nothing to work out again.
    odds->CountButton.Click();
    EXPECT_FALSE(odds->EffectsWanted().has_value());
    const auto ko = odds->Correlations();
    ASSERT_TRUE(ko.has_value());
    EXPECT_LT(ko->first, 0.99); // KO's seven is not Hi-Lo's
    char text[64];
    std::snprintf(text, sizeof text, "ставки %.3f, страховка 0.783", ko->first);
    EXPECT_EQ(Figures(), text);

    // New rules: the old effects say nothing of them, and a late result for the old ones is dropped.
    odds->RulesPanel.Box(&odds::Rules::HitSoft17).Click();
    const auto again = odds->EffectsWanted();
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(again->rules.HitSoft17);
    EXPECT_EQ(odds->CountLine.Caption, "считается...");
    EXPECT_FALSE(odds->Correlations().has_value());
    odds->EffectsStarted(*again);
    odds->EffectsDone(*wanted, HiLoShaped());
    EXPECT_FALSE(odds->Correlations().has_value());
    // Dropped for other work, it is wanted again; a shoe too small for a round gives no figure.
    odds->EffectsDropped(*again);
    EXPECT_EQ(odds->EffectsWanted(), again);
    odds->EffectsStarted(*again);
    odds->EffectsDone(*again, std::nullopt);
    EXPECT_FALSE(odds->EffectsWanted().has_value());
    EXPECT_EQ(odds->CountLine.Caption, "");
}

TEST_F(CountWindowTest, OwnTagsAreTypedInTheirWindowAndABadLineSaysWhatIsWanted) {
    for (int i = 0; i < 6; ++i)
        odds->CountButton.Click();
    ASSERT_EQ(odds->CountButton.Caption, "C&ount: Wong Halves");

    // Cancelled: the button goes on to Hi-Lo, and the file keeps no tags.
    host.modalActions.push_back([](TForm &window) { static_cast<TCountTagsForm &>(window).CancelButton.Click(); });
    odds->CountButton.Click();
    EXPECT_EQ(odds->CountButton.Caption, "C&ount: Hi-Lo");
    EXPECT_EQ(FileText().find("count-tags"), std::string::npos) << FileText();

    for (int i = 0; i < 6; ++i)
        odds->CountButton.Click();
    UseRussian();
    host.messages.clear();
    const struct {
        const char *typed;
        bool taken;
    } typing[] = {
        {"-1,1,1,1,1,1,0,0,0", false},          // nine tags
        {"-1,1,1,1,1,1,0,0,0,x", false},        // a word
        {"-1,1,1,1,1,1,0,0,0,0.25", false},     // not a half
        {"-1,1,1,1,1,1,0,0,0,11", false},       // past ten
        {"-1, +1, 1, 1, 1, 1, 0, 0, .5, -1", true}, // a half without its nought
    };
    host.modalActions.push_back([&typing](TForm &window) {
        auto &tags = static_cast<TCountTagsForm &>(window);
        EXPECT_EQ(tags.Caption, "Свой счёт");
        for (const auto &t : typing) {
            tags.Tags.SetText(t.typed);
            tags.OkButton.Click();
            EXPECT_EQ(tags.CloseRequested, t.taken) << t.typed;
        }
    });
    odds->CountButton.Click();
    ASSERT_EQ(host.messages.size(), 4u);
    for (const std::string &m : host.messages)
        EXPECT_EQ(m.rfind("Нужно десять меток через запятую", 0), 0u) << m;
    EXPECT_EQ(odds->Rules().Count.System, count::TSystem::Custom);
    EXPECT_EQ(odds->CountButton.Caption, "С&чёт: -1,1,1,1,1,1,0,0,0.5,-1");
    EXPECT_NE(FileText().find("\ncount-system=custom\ncount-tags=-1,1,1,1,1,1,0,0,0.5,-1\n"), std::string::npos)
        << FileText();
    // The counter panel names the player's own count.
    EXPECT_EQ(form->GroupBox4.Caption, "Счетчик: свой");
}

TEST_F(CountWindowTest, TheCountPredictsTheNextRoundBesideTheExactValue) {
    UseDecks(1);
    odds->Refresh();
    const auto wanted = odds->EffectsWanted();
    ASSERT_TRUE(wanted.has_value());
    odds->EffectsStarted(*wanted);
    odds->EffectsDone(*wanted, HiLoShaped());
    // A full shoe: off the top (0 in these effects) and nothing more.
    EXPECT_EQ(odds->CountLine.Caption, "bets 1.000, insurance 0.760\ncount says +0.00%");

    // Three low cards out: Hi-Lo +3, each point worth 0.2 % in these effects, grown by 51 / 49 as
    // the deck shrinks: +0.62 %.
    Enter(0, 5);
    Deal(1, {6, 4});
    odds->Refresh();
    EXPECT_EQ(odds->CountLine.Caption, "bets 1.000, insurance 0.760\ncount says +0.62%");
    // Once the engine has the next round, the exact value stands beside it.
    odds->ComputeRoundNow();
    const TOddsForm::TComputed exact = TOddsForm::Compute({ShoeOf(*form), odds->TableRules()});
    ASSERT_TRUE(exact.round.has_value());
    EXPECT_EQ(odds->CountLine.Caption,
              "bets 1.000, insurance 0.760\ncount says +0.62%, exact " + OddsPercent(exact.round->value));
}

} // namespace

namespace {

// The count's plays in the window: a model of one decision and runs of a study with known gains,
// so that what the window shows and writes can be told exactly.
class CountPlaysWindowTest : public CountWindowTest {
  protected:
    // Hard 16 against a ten: hitting is worth -0.53 a hand and standing -0.54, but every point of
    // Hi-Lo's count moves standing by 0.002 (0.001 a half): standing from (0.01 / 0.002) * 52 / 51
    // up. Insurance has no line to see.
    static std::shared_ptr<const count::TPlayModel> Model(int decks) {
        auto model = std::make_shared<count::TPlayModel>();
        for (int v = 1; v <= 9; ++v)
            model->Full[v] = 4 * decks;
        model->Full[10] = 16 * decks;
        count::TDecisionModel d;
        d.Decision = {count::THandKind::Hard, 16, 10};
        d.Allowed[odds::kStand] = d.Allowed[odds::kHit] = true;
        d.Value[odds::kStand] = -0.54;
        d.Value[odds::kHit] = -0.53;
        d.Basic = odds::kHit;
        const count::THalfTags hiLo = count::InfoOf(count::TSystem::HiLo).Tags;
        for (int v = 1; v <= 10; ++v)
            d.Effect[odds::kStand][v] = 0.001 * hiLo[v];
        model->Decisions.push_back(d);
        return model;
    }
    // A run in which every count gained two thirds of what the best play did.
    static count::TPlayStudy Run(int shoes) {
        count::TPlayStudy study;
        for (int i = 0; i < shoes; ++i)
            study.Best.push_back(i % 2 ? 0.004 : 0.002);
        study.Gains.assign(count::kSystems, {});
        for (auto &gains : study.Gains)
            for (int i = 0; i < shoes; ++i)
                gains.push_back(i % 2 ? 0.003 : 0.001);
        return study;
    }
    void EffectsKnown() {
        const auto wanted = odds->EffectsWanted();
        ASSERT_TRUE(wanted.has_value());
        odds->EffectsStarted(*wanted);
        odds->EffectsDone(*wanted, HiLoShaped());
    }
    static std::string Read(const std::string &file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(CountPlaysWindowTest, ThePlaysComeAfterTheEffectsARunAtATimeAndAreShownAndExported) {
    UseDecks(1);
    odds->Refresh();
    EXPECT_FALSE(odds->PlaysWanted().has_value()); // the effects first
    EffectsKnown();
    const auto first = odds->PlaysWanted();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->table.shoe, (odds::Counts{0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 16}));
    EXPECT_EQ(first->work.model, nullptr); // the model first
    odds->PlaysStarted(*first);
    EXPECT_FALSE(odds->PlaysWanted().has_value()); // not twice at once
    EXPECT_EQ(odds->IndexForm.Table.Caption, "working out...");
    TPlaysOutcome built;
    built.model = Model(1);
    odds->PlaysDone(first->table, built);
    EXPECT_EQ(odds->IndexForm.Table.Caption, "hard 16 against 10: Stand from +5.1 up (instead of: Hit)");
    EXPECT_FALSE(odds->Efficiency().has_value());

    // Then the study, a run at a time, every count on the same shoes.
    const auto run = odds->PlaysWanted();
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->work.model, built.model);
    EXPECT_EQ(run->work.first, 0);
    EXPECT_EQ(run->work.shoes, TOddsForm::kStudyRun);
    EXPECT_EQ(run->work.penetration, 0.75);
    ASSERT_EQ(run->work.counts.size(), static_cast<size_t>(count::kSystems));
    EXPECT_EQ(run->work.counts[1], count::InfoOf(count::TSystem::KO).Tags);
    odds->PlaysStarted(*run);
    // Anything else wanted drops the run: it is asked for again from the same shoe.
    odds->PlaysDropped();
    ASSERT_TRUE(odds->PlaysWanted().has_value());
    EXPECT_EQ(odds->PlaysWanted()->work.first, 0);
    odds->PlaysStarted(*run);
    TPlaysOutcome studied;
    studied.study = Run(2);
    odds->PlaysDone(run->table, studied);
    // 0.004 of 0.006; residuals -1/3000 and +1/3000 about it, mean gain 0.003: error 1/9.
    ASSERT_TRUE(odds->Efficiency().has_value());
    EXPECT_NEAR(odds->Efficiency()->Value, 2.0 / 3, 1e-12);
    EXPECT_NEAR(odds->Efficiency()->Error, 1.0 / 9, 1e-12);
    EXPECT_EQ(Figures(), "BC 1.000, IC 0.760, PE 0.67±0.11");
    EXPECT_EQ(odds->PlaysWanted()->work.first, TOddsForm::kStudyRun);
    EXPECT_EQ(odds->IndexForm.Figures.Caption, "bets 1.000, insurance 0.760, play 0.67±0.11 (2 shoes)");

    // The window opens from the rules page and exports the plays for a spreadsheet.
    odds->IndexButton.Click();
    ASSERT_FALSE(host.modalShown.empty());
    EXPECT_EQ(host.modalShown.back(), "IndexForm");
    EXPECT_EQ(odds->IndexForm.Caption, "Index plays of Hi-Lo");
    host.fileAnswers.push_back({"", "", "", "indices.csv"});
    odds->IndexForm.ExportButton.Click();
    EXPECT_EQ(Read("indices.csv"),
              "Hand,Up card,Play,Instead of,True count,Direction\r\nhard 16,10,Stand,Hit,+5.1,up\r\n");
    UseRussian();
    odds->Refresh();
    odds->IndexButton.Click();
    host.fileAnswers.push_back({"", "", "", "indices-ru.csv"});
    odds->IndexForm.ExportButton.Click();
    EXPECT_EQ(Read("indices-ru.csv"), "Рука;Карта дилера;Игра;Вместо;Истинный счёт;Направление\r\n"
                                      "жёсткие 16;10;Стоять;Взять карту;+5,1;вверх\r\n");
    host.fileAnswers.push_back({"", "", "", "no-such-folder/indices.csv"});
    odds->IndexForm.ExportButton.Click();
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("Не удалось сохранить индексы счёта"), std::string::npos) << host.errors[0];

    // New rules: the plays are worked out again, from the model.
    odds->RulesPanel.Box(&odds::Rules::HitSoft17).Click();
    EXPECT_FALSE(odds->Efficiency().has_value());
    EXPECT_TRUE(odds->IndexPlays().empty());
    EXPECT_FALSE(odds->PlaysWanted().has_value()); // the new effects first
    EffectsKnown();
    ASSERT_TRUE(odds->PlaysWanted().has_value());
    EXPECT_EQ(odds->PlaysWanted()->work.model, nullptr);
}

TEST_F(CountPlaysWindowTest, TheServiceRunsTheStudyToItsEndAndAFailureStopsIt) {
    int models = 0, runs = 0, shoes = 0;
    bool fail = false;
    TRoundEngine engine;
    engine.effects = [](const TRoundInput &, const std::atomic<bool> *) { return std::optional(HiLoShaped()); };
    engine.plays = [&](const TRoundInput &input, const TPlaysWork &work,
                       const std::atomic<bool> *) -> std::optional<TPlaysOutcome> {
        if (fail) return std::nullopt;
        TPlaysOutcome outcome;
        if (!work.model) {
            ++models;
            outcome.model = Model(odds::CountCards(input.shoe) / 52);
        } else {
            EXPECT_EQ(work.first, shoes);
            ++runs;
            shoes += work.shoes;
            outcome.study = Run(work.shoes);
        }
        return outcome;
    };
    UseDecks(2);
    odds = std::make_unique<TOddsForm>(*form, kTableRulesFile, std::make_unique<TRoundService>(engine));
    odds->LoadRules();
    odds->Refresh();
    odds->ComputeEffectsNow();
    odds->ComputePlaysNow();
    EXPECT_EQ(models, 1);
    EXPECT_EQ(shoes, TOddsForm::kStudyShoes);
    EXPECT_EQ(runs, (TOddsForm::kStudyShoes + TOddsForm::kStudyRun - 1) / TOddsForm::kStudyRun);
    EXPECT_EQ(odds->StudyShoes(), TOddsForm::kStudyShoes);
    EXPECT_FALSE(odds->PlaysWanted().has_value()); // done until the rules change
    ASSERT_TRUE(odds->Efficiency().has_value());
    EXPECT_NEAR(odds->Efficiency()->Value, 2.0 / 3, 1e-12);

    // An engine with no answer is not asked again for the same table.
    fail = true;
    odds->RulesPanel.Box(&odds::Rules::HoleCard).Click();
    odds->ComputeEffectsNow();
    odds->ComputePlaysNow();
    EXPECT_FALSE(odds->PlaysWanted().has_value());
    EXPECT_FALSE(odds->Efficiency().has_value());
    EXPECT_EQ(models, 1);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// A practice shoe in the real program: its menu key opens the practice window beside the table,
// the dealing timer deals onto the table's own card places, a move key pressed on the table or on
// the practice window reaches the practice and its grade shows in the window, and leaving gives the
// live table back as it was.
#include "QtFixture.h"
#include "qt/PracticeView.h"

#include <QLabel>

namespace {

QString Text(QWidget &window, const char *name) {
    const auto *label = window.findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

} // namespace

class PracticeViewTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QtTable> table;

    TPracticeForm &Practice() { return table->App().App.Practice; }
    // A key as the keyboard sends it to the widget that has the focus, or to this one.
    static void Key(QWidget *target, int key, const QString &text) {
        if (!target) target = QApplication::focusWidget();
        QVERIFY2(target, "no widget has the focus");
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), text, Qt::NoModifier);
    }
    // Until the practice window names a hand to play: insurance, when it is offered, is declined.
    void WaitForAHand(QWidget &window) {
        for (int i = 0; i < 10; ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(!Text(window, "HandLine").isEmpty(), 10000);
            if (Practice().Session()->Phase() == practice::TPhase::Play) return;
            Key(&window, Qt::Key_N, "n");
        }
        QFAIL("no hand to play");
    }

  private slots:
    void initTestCase() { FindCardPictures(); }
    void init() {
        table = std::make_unique<QtTable>();
        table->Activate();
        // The fastest dealing the rules file allows, and a shoe of its own seed.
        QtApp &app = table->App();
        Practice().TableRulesFile = [&app] {
            TTableRules rules = app.OddsForm->Rules();
            rules.DealSpeed = kMostDealSpeed;
            return rules;
        };
        Practice().NewSeed = [] { return std::uint64_t{7}; };
        app.App.Keys.UseSettings(false, {2}); // one box in play
    }
    void cleanup() {
        QVERIFY2(table->Unexpected().isEmpty(), qPrintable(table->Unexpected().join("; ")));
        table.reset();
    }

    void theMenuKeyOpensPracticeAndItsKeysAreGraded() {
        TMainForm &form = table->Form();
        table->EnterCard(0, "Image2"); // a live shoe with the dealer's king
        QCOMPARE(form.FCardsSeen, 1);
        table->Activate();

        QTest::keyClick(table->Window().windowHandle(), Qt::Key_F12);
        QTRY_VERIFY(table->App().Practice->Made());
        PracticeView &view = *table->App().Practice->Made();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(Practice().Active());
        QCOMPARE(form.FCardsSeen, 0); // the practice's fresh shoe on the table
        QVERIFY(Text(view, "KeysLine").contains("Enter"));

        // Enter on the table places the last bet; the cards come by the window's timer.
        Key(nullptr, Qt::Key_Return, "\r");
        WaitForAHand(view);
        QVERIFY(form.FCardsSeen >= 3);
        QVERIFY(table->PictureOf("ImageD1").startsWith("cards/"));
        QVERIFY(!Practice().LastGrade());

        // S pressed on the table: the grade is in the window as soon as the key is handled.
        const int decisions = Practice().Session()->Summary().Decisions;
        Key(nullptr, Qt::Key_S, "s");
        QVERIFY(Practice().LastGrade());
        QCOMPARE(Practice().Session()->Summary().Decisions, decisions + 1);
        QTRY_VERIFY(Text(view, "GradeLine").startsWith("Stand:"));
        QVERIFY(!Text(view, "PracticeValue0").isEmpty());

        // The next hand's key pressed on the practice window goes to the practice too.
        QTRY_VERIFY_WITH_TIMEOUT(Practice().Session()->Phase() == practice::TPhase::Bet ||
                                     Practice().Session()->Phase() == practice::TPhase::CountCheck,
                                 10000);
        if (Practice().Session()->Phase() == practice::TPhase::CountCheck) {
            const count::TCountReading exact = Practice().Session()->Question().Exact;
            for (const QChar c : QString::fromStdString(count::FormatHalves(exact.RunningHalves)))
                Key(&view, c.isDigit() ? Qt::Key_0 + c.digitValue() : c == '-' ? Qt::Key_Minus : Qt::Key_Period, c);
            Key(&view, Qt::Key_Return, "\r");
            if (exact.TrueCount) {
                for (const QChar c : QString::number(*exact.TrueCount))
                    Key(&view, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_Minus, c);
                Key(&view, Qt::Key_Return, "\r");
            }
            QTRY_VERIFY(Text(view, "GradeLine").contains("Count check: Right"));
        }
        Key(&view, Qt::Key_Return, "\r");
        WaitForAHand(view);
        Key(&view, Qt::Key_H, "h");
        QTRY_VERIFY(Text(view, "GradeLine").startsWith("Hit:"));

        // Esc in the middle of the shoe asks; Yes gives the live table back.
        table->Expect([](QWidget &modal) { QtTable::Press(modal, QMessageBox::Yes); });
        Key(nullptr, Qt::Key_Escape, "");
        QTRY_VERIFY(!Practice().Active());
        QVERIFY(table->AllAnswered());
        QTRY_VERIFY(!view.isVisible());
        QCOMPARE(form.FCardsSeen, 1);
        QCOMPARE(form.FDealer[1], int(cdKing));
        QCOMPARE(table->PictureOf("ImageD1"), QString("cards//k.bmp"));
    }
};

QTEST_MAIN(PracticeViewTest)
#include "PracticeViewTest.moc"

// The exact-odds window on screen: it opens beside the table, follows the cards entered through
// the real buttons and the card picker, and gets the next round's value without blocking.
#include "qt/OddsView.h"
#include "QtFixture.h"
#include "ui/OddsForm.h"

#include <QLabel>
#include <QScreen>

namespace {

QString Text(OddsView &view, const char *label) {
    auto *widget = view.findChild<QLabel *>(QString::fromLatin1(label));
    return widget ? widget->text() : QString("<no label %1>").arg(label);
}

bool Shown(OddsView &view, const char *label) {
    auto *widget = view.findChild<QLabel *>(QString::fromLatin1(label));
    return widget && widget->isVisible();
}

} // namespace

class OddsViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QtTable> table;
    TOddsForm *form = nullptr;
    OddsView *view = nullptr;

  private slots:
    void initTestCase() {
        FindCardPictures();
        PrepareApplication();
    }

    void init() {
        table = std::make_unique<QtTable>();
        QVERIFY(QTest::qWaitForWindowExposed(&table->Window()));
        form = table->App().OddsForm.get();
        view = table->App().Odds.get();
    }

    // Game > Exact odds (F3) opens the program's own odds window.
    void openFromTheMenu() {
        QAction *item = table->Action(table->Form().N24);
        QVERIFY(item);
        QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F3));
        QVERIFY(!view->isVisible());
        item->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(view));
    }

    void cleanup() {
        QVERIFY2(table->Unexpected().isEmpty(), qPrintable(table->Unexpected().join(" | ")));
        QVERIFY2(table->AllAnswered(), "a modal window that was expected never opened");
        table.reset();
    }

    void opensBesideTheTableAndFollowsTheCardsEntered() {
        openFromTheMenu();
        QCOMPARE(view->windowTitle(), QString("Exact odds"));
        QVERIFY(!view->isModal());
        QCOMPARE(Text(*view, "Reason"), QString("No dealer's up card"));
        QVERIFY(view->x() > table->Window().x());

        table->EnterCard(0, "Image5"); // ten
        QTRY_COMPARE(Text(*view, "DealerLine"), QString("Dealer 10:"));
        table->Activate();
        table->EnterCard(2, "Image5"); // ten
        table->Activate();
        table->EnterCard(2, "Image9"); // six
        QTRY_COMPARE(Text(*view, "HandLine"), QString("Box 2, hand 1: 10 6 against 10"));
        QVERIFY(Shown(*view, "ValueStand"));
        QVERIFY(Shown(*view, "ValueHit"));
        QVERIFY(!Shown(*view, "ValueDouble"));
        QVERIFY(!Shown(*view, "Reason"));
        QCOMPARE(Text(*view, "ValueStand"),
                 QString::fromStdString(OddsPercent(form->Values().value[odds::kStand])));

        // The next round is worked out away from the user-interface thread and arrives by itself.
        QTRY_VERIFY_WITH_TIMEOUT(Text(*view, "RoundLine").endsWith("%"), 30000);
        const TOddsForm::RoundInput shoe{[&] {
                                             odds::Counts c{};
                                             for (int v = 1; v <= 10; ++v)
                                                 c[v] = table->Form().FShoe[v];
                                             return c;
                                         }(),
                                         form->TableRules()};
        const std::optional<double> exact = odds::NextRoundValue(shoe.shoe, shoe.rules);
        QVERIFY(exact.has_value());
        QCOMPARE(Text(*view, "RoundLine"), QString::fromStdString("Next round: " + OddsPercent(*exact)));
        QVERIFY(view->RoundsStarted() >= 1);

        if (!qEnvironmentVariableIsEmpty("VBJ_ODDS_SCREENSHOT")) {
            QTest::qWait(300);
            const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
            QVERIFY(shot.save(qEnvironmentVariable("VBJ_ODDS_SCREENSHOT")));
        }
    }

    void newerShoeSupersedesTheComputationUnderWay() {
        openFromTheMenu();
        const int before = view->RoundsStarted();
        // Two cards in quick succession: each new shoe starts its own computation, and only the
        // last shoe's value is shown.
        table->EnterCard(0, "Image6"); // nine
        QTRY_VERIFY(view->RoundsStarted() > before);
        table->Activate();
        table->EnterCard(1, "Image7"); // eight
        QTRY_VERIFY(view->RoundsStarted() > before + 1);
        QTRY_VERIFY_WITH_TIMEOUT(Text(*view, "RoundLine").endsWith("%"), 30000);
        odds::Counts c{};
        for (int v = 1; v <= 10; ++v)
            c[v] = table->Form().FShoe[v];
        const std::optional<double> exact = odds::NextRoundValue(c, form->TableRules());
        QCOMPARE(Text(*view, "RoundLine"), QString::fromStdString("Next round: " + OddsPercent(*exact)));
    }
};

QTEST_MAIN(OddsViewTest)
#include "OddsViewTest.moc"

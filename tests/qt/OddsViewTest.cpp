// SPDX-License-Identifier: GPL-3.0-or-later
// The exact-odds window on screen: it opens beside the table without covering it, follows the
// cards entered through the real buttons and the card picker, gets the next round's value without
// blocking, leaves the keyboard to the table, and redraws its values when a rule changes. The
// screen is 1280 by 1024, where a centred table leaves no room beside it.
#include "qt/OddsView.h"
#include "QtFixture.h"
#include "text/Texts.h"
#include "exact/OddsForm.h"

#include <QChartView>
#include <QCheckBox>
#include <QLineSeries>
#include <QToolButton>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>

namespace {

QString Text(OddsView &view, const char *label) {
    auto *widget = view.findChild<QLabel *>(QString::fromLatin1(label));
    return widget ? widget->text() : QString("<no label %1>").arg(label);
}

bool Shown(OddsView &view, const char *label) {
    auto *widget = view.findChild<QLabel *>(QString::fromLatin1(label));
    return widget && widget->isVisible();
}

// Records what reaches the table: keys at its focus widget, and help pages handed to the desktop.
class Recorder : public QObject {
    Q_OBJECT
  public:
    QList<int> keys;
    QList<QUrl> opened;
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) keys << static_cast<QKeyEvent *>(event)->key();
        return false;
    }
  public slots:
    void open(const QUrl &url) { opened << url; }
};

} // namespace

class OddsViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QtTable> table;
    TOddsForm *form = nullptr;
    OddsView *view = nullptr;

    // Makes the odds window the active one, as a click on it does under a window manager.
    void FocusOdds() {
        view->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(view));
    }

    void KeyAtOdds(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(view->windowHandle(), key, modifiers);
    }

  private slots:
    void initTestCase() {
        FindCardPictures();
        PrepareApplication();
    }

    void init() {
        table = std::make_unique<QtTable>();
        QVERIFY(QTest::qWaitForWindowExposed(&table->Window()));
        form = table->App().OddsForm.get();
        view = &table->App().Odds->View();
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

    // A centred table on 1280 by 1024 leaves 252 pixels each side: the table moves over, and the
    // two windows stand side by side, both whole on the screen.
    void opensBesideTheTableWithoutCoveringIt() {
        const QRect screen = table->Window().screen()->availableGeometry();
        QCOMPARE(screen.size(), QSize(1280, 1024));
        const QRect before = table->Window().frameGeometry();
        QVERIFY(before.left() > 200); // centred
        table->Activate();
        QTest::keyClick(table->Window().windowHandle(), Qt::Key_F3);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        const QRect odds = view->frameGeometry(), main = table->Window().frameGeometry();
        QVERIFY2(!odds.intersects(main), qPrintable(QString("odds %1,%2 %3x%4, table %5,%6 %7x%8")
                                                        .arg(odds.x())
                                                        .arg(odds.y())
                                                        .arg(odds.width())
                                                        .arg(odds.height())
                                                        .arg(main.x())
                                                        .arg(main.y())
                                                        .arg(main.width())
                                                        .arg(main.height())));
        QVERIFY(screen.contains(odds));
        QVERIFY(screen.contains(main));
        QVERIFY(odds.left() > main.right());
        QCOMPARE(main.top(), before.top());
    }

    // F3 opens and closes the window from the table; opening it leaves the keyboard with the
    // table; Esc and F3 close it when it has the keyboard itself.
    void escAndF3() {
        table->Activate();
        QTest::keyClick(table->Window().windowHandle(), Qt::Key_F3);
        QTRY_VERIFY(view->isVisible());
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&table->Window()));
        QTest::keyClick(table->Window().windowHandle(), Qt::Key_F3);
        QTRY_VERIFY(!view->isVisible());

        QTest::keyClick(table->Window().windowHandle(), Qt::Key_F3);
        QTRY_VERIFY(view->isVisible());
        FocusOdds();
        KeyAtOdds(Qt::Key_Escape);
        QTRY_VERIFY(!view->isVisible());

        table->Activate();
        QTest::keyClick(table->Window().windowHandle(), Qt::Key_F3);
        QTRY_VERIFY(view->isVisible());
        FocusOdds();
        KeyAtOdds(Qt::Key_F3);
        QTRY_VERIFY(!view->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&table->Window()));
    }

    // With the odds window holding the keyboard, the table's keys still act on the table: its
    // shortcuts, its menus' access keys, its buttons' access keys, the keys it reads itself, and
    // shortcuts added to it later.
    void theTablesKeysReachTheTableFromTheOddsWindow() {
        openFromTheMenu();
        table->EnterCard(0, "Image5"); // a card, so that F2 has a count to reset

        Recorder recorder;
        QWidget *reader = table->Window().focusWidget() ? table->Window().focusWidget() : &table->Window();
        reader->installEventFilter(&recorder);
        QDesktopServices::setUrlHandler("file", &recorder, "open");
        int deals = 0;
        auto *dealKey = new QShortcut(QKeySequence("Ctrl+D"), &table->Window());
        QObject::connect(dealKey, &QShortcut::activated, [&deals] { ++deals; });

        FocusOdds();
        table->Expect([](QWidget &modal) { QtTable::Press(modal, QMessageBox::No); });
        KeyAtOdds(Qt::Key_F2);
        QTRY_VERIFY(table->AllAnswered());

        FocusOdds();
        KeyAtOdds(Qt::Key_F1);
        QTRY_COMPARE(recorder.opened.size(), 1);
        QVERIFY(recorder.opened.front().toString().endsWith("help.html"));

        FocusOdds();
        KeyAtOdds(Qt::Key_D, Qt::ControlModifier);
        QTRY_COMPARE(deals, 1);

        // "*" comes with Shift on most keyboards; the table binds it without.
        int jokers = 0;
        auto *jokerKey = new QShortcut(QKeySequence("*"), &table->Window());
        QObject::connect(jokerKey, &QShortcut::activated, [&jokers] { ++jokers; });
        FocusOdds();
        KeyAtOdds(Qt::Key_Asterisk, Qt::ShiftModifier);
        QTRY_COMPARE(jokers, 1);

        // A card key goes to the table's target: the up card is in, so that is box 1.
        FocusOdds();
        KeyAtOdds(Qt::Key_K);
        QTRY_COMPARE(table->Form().FHands[1][1][1], int(cdKing));

        // Alt with the Game menu's letter opens the Game menu of the table.
        FocusOdds();
        const QString game = QString::fromUtf8(Say(TText::Game, table->Form().FLang));
        const QKeySequence gameKey = QKeySequence::mnemonic(game);
        KeyAtOdds(Qt::Key(gameKey[0].key()), Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->title(), game);
        menu->close();

        // The New game button's access key.
        FocusOdds();
        table->Expect([](QWidget &modal) { QtTable::Press(modal, QMessageBox::No); });
        const QKeySequence newGame =
            QKeySequence::mnemonic(QString::fromUtf8(Say(TText::NewGame, table->Form().FLang)));
        KeyAtOdds(Qt::Key(newGame[0].key()), Qt::AltModifier);
        QTRY_VERIFY(table->AllAnswered());

        QDesktopServices::unsetUrlHandler("file");
        reader->removeEventFilter(&recorder);

        // Alt+X ends the program from the odds window too.
        FocusOdds();
        KeyAtOdds(Qt::Key_X, Qt::AltModifier);
        QTRY_VERIFY(!table->Window().isVisible());
    }

    // The panel's access keys work from the table and from the odds window, and none of them is
    // one of the table's own, in either language.
    void accessKeysOfThePanel() {
        openFromTheMenu();
        for (const int lang : {1, 0}) {
            table->Form().FLang = lang;
            table->Form().ApplyLanguage();
            table->App().Host.RenderAll();
            QList<QKeySequence> tables;
            for (QAction *action : table->Window().menuBar()->actions())
                tables << QKeySequence::mnemonic(action->text());
            for (QAbstractButton *button : table->Window().findChildren<QAbstractButton *>())
                if (button->window() == &table->Window()) tables << QKeySequence::mnemonic(button->text());
            for (QAbstractButton *button : view->findChildren<QAbstractButton *>()) {
                const QKeySequence key = QKeySequence::mnemonic(button->text());
                QVERIFY2(!key.isEmpty(), qPrintable(button->text()));
                QVERIFY2(!tables.contains(key), qPrintable(button->text()));
            }
        }
        table->Form().FLang = 1;
        table->Form().ApplyLanguage();
        table->App().Host.RenderAll();

        table->Activate();
        QTest::keyClick(table->Window().windowHandle(), Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(form->Rules().Game.HitSoft17);
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&table->Window()));
        FocusOdds();
        KeyAtOdds(Qt::Key_3, Qt::AltModifier);
        QTRY_COMPARE(form->Rules().Game.MaxHands, 3);
        QVERIFY(view->findChild<QRadioButton *>("Hands3")->isChecked());
    }

    // The count's figures are worked out on a worker thread once the round and the top are in, and
    // the count button (Alt+O) changes the count without working them out again.
    void theCountsFiguresComeWhenNothingElseComputes() {
        table->Form().FDecks = 1;
        table->Form().ResetShoe();
        openFromTheMenu();
        QCOMPARE(Text(*view, "CountLine"), QString("working out..."));
        QTRY_VERIFY_WITH_TIMEOUT(Text(*view, "CountLine").startsWith("bets "), 120000);
        QVERIFY(Text(*view, "RoundLine").endsWith("%"));
        // The playing efficiency follows, on the same worker, once the study has shoes.
        QTRY_VERIFY_WITH_TIMEOUT(Text(*view, "CountLine").contains(", PE 0."), 300000);
        if (!qEnvironmentVariableIsEmpty("VBJ_COUNT_SCREENSHOT"))
            QVERIFY(view->grab().save(qEnvironmentVariable("VBJ_COUNT_SCREENSHOT")));
        // The rules page's button opens the count's index plays, the three figures above them.
        table->Expect([](QWidget &modal) {
            QCOMPARE(modal.windowTitle(), QString("Index plays of Hi-Lo"));
            auto *figures = modal.findChild<QLabel *>("IndexFigures");
            QVERIFY(figures && figures->text().contains(", play 0."));
            auto *plays = modal.findChild<QLabel *>("IndexTable");
            QVERIFY(plays && plays->text().startsWith("Insurance: take from +"));
            if (!qEnvironmentVariableIsEmpty("VBJ_INDEX_SCREENSHOT"))
                QVERIFY(modal.grab().save(qEnvironmentVariable("VBJ_INDEX_SCREENSHOT")));
            auto *close = modal.findChild<QAbstractButton *>("IndexCloseButton");
            QVERIFY(close);
            QTest::mouseClick(close, Qt::LeftButton);
        });
        auto *indexes = view->findChild<QAbstractButton *>("IndexButton");
        QVERIFY(indexes && indexes->isVisible());
        QTest::mouseClick(indexes, Qt::LeftButton);
        QTRY_VERIFY(table->AllAnswered());
        QVERIFY(table->Unexpected().isEmpty());
        const QString hiLo = Text(*view, "CountLine");
        FocusOdds();
        KeyAtOdds(Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(view->findChild<QAbstractButton *>("CountButton")->text(), QString("C&ount: KO"));
        QCOMPARE(form->Rules().Count.System, count::TSystem::KO);
        QVERIFY(Text(*view, "CountLine").startsWith("BC "));
        QVERIFY(Text(*view, "CountLine") != hiLo);
    }

    // A click on a rule gives the hand's values under the new rules at once, the next round's
    // value is computed again, and the rules line says the new rule.
    void aRuleChangeRedrawsTheValues() {
        openFromTheMenu();
        table->EnterCard(0, "Image5"); // ten
        table->Activate();
        table->EnterCard(1, "Image5"); // ten
        table->Activate();
        table->EnterCard(1, "Image9"); // six
        QTRY_COMPARE(Text(*view, "HandLine"), QString("Box 1, hand 1: 10 6 against 10"));
        const QString before = Text(*view, "ValueStand");
        const int rounds = view->RoundsStarted();

        auto *hole = view->findChild<QCheckBox *>("HoleCardBox");
        QVERIFY(hole);
        QVERIFY(!hole->isChecked());
        QTest::mouseClick(hole, Qt::LeftButton);
        QVERIFY(hole->isChecked());
        QVERIFY(form->TableRules().HoleCard);
        QCOMPARE(Text(*view, "ValueStand"),
                 QString::fromStdString(OddsPercent(form->Values().value[odds::kStand])));
        QVERIFY(Text(*view, "ValueStand") != before);
        QVERIFY(Text(*view, "RulesLine").contains("hole card, the dealer checks for blackjack"));
        QVERIFY(view->RoundsStarted() > rounds);
        // Kept for the next start.
        QFile file(kTableRulesFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("hole-card=peek"));
    }

    // A place the user moves the window to is where it opens next time, in this run and the next.
    // Deals ended while the window is closed are noted and valued all the same; its chart page,
    // chosen with the table's Alt+T, draws them.
    void theChartShowsTheDealsOfTheShoe() {
        for (int d = 0; d < 2; ++d) {
            for (const auto &[box, picture] : {std::pair{0, "Image5"}, {1, "Image9"}, {1, "Image5"}, {0, "Image9"}}) {
                table->Activate();
                table->EnterCard(box, picture);
            }
            table->Activate();
            QTest::mouseClick(table->Widget<QToolButton>("Next"), Qt::LeftButton);
        }
        const std::vector<TShoePoint> &points = form->History().Points();
        QCOMPARE(points.size(), size_t(2));
        QTRY_VERIFY_WITH_TIMEOUT(points[0].Computed && points[1].Computed, 60000);
        QVERIFY(!view->isVisible());

        openFromTheMenu();
        table->Activate();
        QTest::keyClick(table->Window().windowHandle(), Qt::Key_T, Qt::AltModifier);
        auto *chart = qobject_cast<QChartView *>(view->View().WidgetOf(form->Chart));
        QVERIFY(chart);
        QTRY_VERIFY(chart->isVisible());
        QVERIFY(!view->View().WidgetOf(form->RulesBox)->isVisible());
        const QList<QAbstractSeries *> series = chart->chart()->series();
        QVERIFY(series.size() >= 2);
        auto *edge = qobject_cast<QLineSeries *>(series[0]);
        auto *count = qobject_cast<QLineSeries *>(series[1]);
        QVERIFY(edge && count);
        QCOMPARE(edge->count(), 2);
        QCOMPARE(count->count(), 2);
        for (int i = 0; i < 2; ++i) {
            const TShoePoint &p = points[static_cast<size_t>(i)];
            QCOMPARE(edge->at(i), QPointF(p.CardsDealt, 100 * p.Round->value));
            QCOMPARE(count->at(i), QPointF(p.CardsDealt, p.TrueCount));
        }
        QCOMPARE(points[1].CardsDealt, 8);
        // The edge off the top arrives too, as its dotted line.
        QTRY_VERIFY_WITH_TIMEOUT(chart->chart()->series().size() == 3, 60000);
        // The rules line gives the chart its room.
        QVERIFY(!view->View().WidgetOf(form->RulesLine)->isVisible());

        // The plot takes the page: at least twice the plot of the same chart in the 384 by 206
        // pixels the page gave it before.
        TForm before("Before");
        before.ClientWidth = form->ClientWidth;
        before.ClientHeight = form->ClientHeight;
        before.Font = form->Font;
        TChart old{"Chart"};
        before.Place(old, &before, 8, 508, 384, 206);
        old.X = form->Chart.X;
        old.Left = form->Chart.Left;
        old.Right = form->Chart.Right;
        old.HasRight = form->Chart.HasRight;
        old.Series = form->Chart.Series;
        QWidget client;
        client.resize(before.ClientWidth, before.ClientHeight);
        FormView oldView(before, table->App().Host, client);
        oldView.Render();
        client.show();
        QVERIFY(QTest::qWaitForWindowExposed(&client));
        auto *oldChart = qobject_cast<QChartView *>(oldView.WidgetOf(old));
        QVERIFY(oldChart);
        QTRY_VERIFY(oldChart->chart()->plotArea().height() > 0);
        const QRectF was = oldChart->chart()->plotArea(), now = chart->chart()->plotArea();
        qInfo("plot %g by %g, before %g by %g", now.width(), now.height(), was.width(), was.height());
        QVERIFY2(now.width() * now.height() >= 2 * was.width() * was.height(),
                 qPrintable(QString("plot %1 by %2, before %3 by %4")
                                .arg(now.width())
                                .arg(now.height())
                                .arg(was.width())
                                .arg(was.height())));
    }

    void remembersWhereTheUserPutIt() {
        openFromTheMenu();
        const QPoint placed = view->pos();
        // Up, where the whole window stays on the screen: a place off it would be corrected.
        const QPoint chosen = placed + QPoint(0, -100);
        view->move(chosen);
        QTRY_COMPARE(view->pos(), chosen);
        FocusOdds();
        KeyAtOdds(Qt::Key_Escape);
        QTRY_VERIFY(!view->isVisible());
        QVERIFY(form->UserPlace().has_value());
        QCOMPARE(QPoint(form->UserPlace()->X, form->UserPlace()->Y), chosen);
        table->Activate();
        QTest::keyClick(table->Window().windowHandle(), Qt::Key_F3);
        QTRY_VERIFY(view->isVisible());
        QCOMPARE(view->pos(), chosen);

        TOddsForm next(table->Form());
        next.LoadRules();
        QVERIFY(next.UserPlace().has_value());
        QCOMPARE(QPoint(next.UserPlace()->X, next.UserPlace()->Y), chosen);
    }
};

int main(int argc, char **argv) {
    return RunOnScreen<OddsViewTest>(1280, 1024, argc, argv);
}
#include "OddsViewTest.moc"

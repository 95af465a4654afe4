// SPDX-License-Identifier: GPL-3.0-or-later
// The edit window on its real widgets: opened by a double click on a card of the table, a left
// click changes a card through the picker, a right click gives it back to the shoe.
#include "QtFixture.h"

#include <QContextMenuEvent>

namespace {

// Sends the context menu event itself, since a right button click made with QTest::mouseClick does
// not lead Qt to generate one for the widget. sendEvent returns after the handler has finished, so
// callers can check the result on their next line.
void RightClick(QWidget &widget) {
    const QPoint at = widget.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &event);
}

} // namespace

// Every test starts from a new table holding the same four cards and answers modal windows through
// handlers queued with Expect. A handler has to be queued before the click or menu action that
// opens its window, because that call comes back only once the window is closed. For the same
// reason a handler that opens a second window queues the answer to it first, and ends by closing
// its own.
class EditWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QtTable> table;

  private slots:
    void initTestCase() {
        FindCardPictures();
        PrepareApplication();
    }
    void init() {
        table = std::make_unique<QtTable>();
        QVERIFY(QTest::qWaitForWindowExposed(&table->Window()));
        table->EnterCard(0, "Image6");  // dealer's nine
        table->EnterCard(2, "Image13"); // box 2: two
        table->EnterCard(2, "Image8");  // seven
        table->EnterCard(2, "Image10"); // five
    }
    void cleanup() {
        QVERIFY2(table->Unexpected().isEmpty(), qPrintable(table->Unexpected().join(" | ")));
        QVERIFY2(table->AllAnswered(), "a modal window that was expected never opened");
        table.reset();
    }

    void leftClickChangesACardThroughThePicker() {
        TMainForm &form = table->Form();
        table->Expect([&](QWidget &edit) {
            QCOMPARE(edit.objectName(), QString("EditForm"));
            QCOMPARE(edit.size(), QSize(463, 102));
            QCOMPARE(edit.windowTitle(), QString("Edit window"));
            auto *slot1 = edit.findChild<CardImage *>("Image1");
            QCOMPARE(slot1->PictureFile(), QString("cards//2.bmp"));
            QCOMPARE(slot1->toolTip(), QString("Left click for change and right click for delete"));
            // The hand has three cards, so the fourth place has nothing to change or delete.
            QVERIFY(!edit.findChild<CardImage *>("Image4")->isEnabled());

            table->Expect([](QWidget &picker) { QtTable::ClickPicture(picker, "Image2"); }); // king
            QTest::mouseClick(slot1, Qt::LeftButton);
            QCOMPARE(slot1->PictureFile(), QString("cards//k.bmp"));
            edit.close();
        });
        // The double click lands on the third card while the handler changes the first: the window
        // shows the whole hand, whichever card opened it.
        QTest::mouseDClick(table->Widget<CardImage>("Image213"), Qt::LeftButton);
        QVERIFY(table->AllAnswered());

        // The indices are box, hand and place in the hand, the last counted from 1. With the king
        // in place of the two the hand is 10 + 7 + 5 = 22, hence the bust below.
        QCOMPARE(form.FHands[2][1][1], cdKing);
        QCOMPARE(table->Widget<CardImage>("Image211")->PictureFile(), QString("cards//k.bmp"));
        QCOMPARE(table->Widget<QLabel>("Scope2")->text(), QString("Bust-22"));
        QCOMPARE(table->Widget<GridBox>("SG")->Cell(1, 10), QString("   24")); // the two is back
        QCOMPARE(table->Widget<QLabel>("MainS")->text(), QString::number(form.FRunCount));
        QCOMPARE(form.FRunCount, 0); // nine 0, seven 0, five +1, king -1 (the two +1 taken back)
    }

    void rightClickAsksAndGivesTheCardBack() {
        TMainForm &form = table->Form();
        table->Expect([&](QWidget &edit) {
            auto *slot2 = edit.findChild<CardImage *>("Image2");
            table->Expect([](QWidget &question) {
                QCOMPARE(qobject_cast<QMessageBox *>(&question)->text(), QString("Return card to shoe?"));
                QCOMPARE(question.windowTitle(), QString("Extract the card"));
                QtTable::Press(question, QMessageBox::Yes);
            });
            RightClick(*slot2);
            QCOMPARE(slot2->PictureFile(), QString("cards//5.bmp")); // the five moved up
            QVERIFY(!edit.findChild<CardImage *>("Image3")->isEnabled());

            // No keeps the card.
            table->Expect([](QWidget &question) { QtTable::Press(question, QMessageBox::No); });
            RightClick(*slot2);
            QCOMPARE(slot2->PictureFile(), QString("cards//5.bmp"));
            edit.close();
        });
        QTest::mouseDClick(table->Widget<CardImage>("Image211"), Qt::LeftButton);
        QVERIFY(table->AllAnswered());

        // Taking the seven out of 2, 7, 5 leaves 2, 5 with cdEmpty straight after: the cards close
        // up without a gap, and the hand is worth 7.
        QCOMPARE(form.FHands[2][1][2], 5);
        QCOMPARE(form.FHands[2][1][3], cdEmpty);
        QVERIFY(table->Widget<CardImage>("Image213")->PictureFile().isEmpty());
        QCOMPARE(table->Widget<QLabel>("Scope2")->text(), QString("7"));
        QCOMPARE(table->Widget<GridBox>("SG")->Cell(1, 5), QString("   24")); // sevens all in the shoe
        // Four cards were entered and one was given back, and the expected number is still four.
        QCOMPARE(form.FCardsSeen, 4);
    }

    void menuOpensTheDealersRow() {
        table->Expect([](QWidget &edit) {
            QCOMPARE(edit.findChild<CardImage *>("Image1")->PictureFile(), QString("cards//9.bmp"));
            edit.close();
        });
        table->Action(table->Form().Dealer1)->trigger();
        QVERIFY(table->AllAnswered());
    }
};

QTEST_MAIN(EditWindowTest)
#include "EditWindowTest.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting and hand selection on the real widgets: the Split button and the hand radio buttons
// reach the form, and the re-rendered rows, total line and advice line show the hand in play.
#include "QtFixture.h"

#include <QLabel>
#include <QRadioButton>

namespace {

// Picker pictures by rank.
constexpr const char *kEight = "Image7";
constexpr const char *kTen = "Image5";
constexpr const char *kSix = "Image9";
constexpr const char *kThree = "Image12";

// Names the Active group, so the answer does not depend on whether the window happens to be active
// when it is asked.
QColor TextColor(QLabel *label) {
    return label->palette().color(QPalette::Active, QPalette::WindowText);
}

} // namespace

// Every test starts from the same deal in box 2 and follows it through splits. Widgets are looked
// up by name at each call, not kept, since some are made only when first shown.
class SplitViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QtTable> table;

    QLabel *Scope() { return table->Widget<QLabel>("Scope2"); }
    QLabel *Step() { return table->Widget<QLabel>("Step2"); }
    QRadioButton *Radio(int hand) {
        // The name is 2 for the box and then the hand. The temporary string lives until the call
        // has returned.
        return table->Widget<QRadioButton>(qPrintable(QString("Radio2%1").arg(hand)));
    }
    // False also while the button has no widget yet, so it can be asked before a split, when Radio
    // may give null.
    bool RadioShows(int hand) { return table->Shows(qPrintable(QString("Radio2%1").arg(hand))); }
    CardImage *Card(int hand, int slot) {
        // Hand first, then the card's place in it: hand 3, card 1 is Image231.
        return table->Widget<CardImage>(qPrintable(QString("Image2%1%2").arg(hand).arg(slot)));
    }
    // Empty both for a place without a picture and for one not made yet. Card may give null there,
    // so it is used where a card must lie.
    QString Picture(int hand, int slot) {
        return table->PictureOf(qPrintable(QString("Image2%1%2").arg(hand).arg(slot)));
    }
    QToolButton *Button(const char *name) { return table->Widget<QToolButton>(name); }

  private slots:
    void initTestCase() {
        FindCardPictures();
        PrepareApplication();
    }

    void init() {
        table = std::make_unique<QtTable>();
        QVERIFY(QTest::qWaitForWindowExposed(&table->Window()));
        // Dealer's six, a pair of eights in box 2.
        table->EnterCard(0, kSix);
        table->EnterCard(2, kEight);
        table->EnterCard(2, kEight);
    }

    void cleanup() {
        QVERIFY2(table->Unexpected().isEmpty(), qPrintable(table->Unexpected().join(" | ")));
        QVERIFY2(table->AllAnswered(), "a modal window that was expected never opened");
        table.reset();
    }

    void splitMovesTheSecondCardToTheRowBelow() {
        QVERIFY(Button("Split2")->isEnabled());
        QCOMPARE(Step()->text(), QString("Split!"));
        QCOMPARE(Scope()->text(), QString("16"));
        QVERIFY(!RadioShows(1));

        QTest::mouseClick(Button("Split2"), Qt::LeftButton);

        // The second eight has left hand 1's row and is the first card of hand 2. A larger y is
        // lower on the screen.
        QVERIFY(Picture(1, 2).isEmpty());
        QCOMPARE(Card(1, 1)->PictureFile(), QString("cards//8.bmp"));
        QCOMPARE(Card(2, 1)->PictureFile(), QString("cards//8.bmp"));
        QVERIFY(Card(2, 1)->y() > Card(1, 1)->y());
        QVERIFY(RadioShows(1));
        QVERIFY(RadioShows(2));
        QVERIFY(!RadioShows(3));
        QVERIFY(Radio(1)->isChecked());
        QVERIFY(!Radio(2)->isChecked());
        QVERIFY(Radio(2)->y() > Radio(1)->y());
        // The total is now that of hand 1 alone, 8 instead of 16. With one card there is no advice
        // and no pair to split.
        QCOMPARE(Scope()->text(), QString("8"));
        QCOMPARE(Step()->text(), QString());
        QVERIFY(!Button("Split2")->isEnabled());

        // The next card lands in hand 1's row.
        table->EnterCard(2, kTen);
        QCOMPARE(Card(1, 2)->PictureFile(), QString("cards//10.bmp"));
        QVERIFY(Picture(2, 2).isEmpty());
        // 8 + 10 = 18, which stands against the dealer's six; hand 2 keeps its single eight.
        QCOMPARE(Scope()->text(), QString("18"));
        QCOMPARE(Step()->text(), QString("Stand!"));
    }

    void radioClickSwitchesTheHandInPlay() {
        QTest::mouseClick(Button("Split2"), Qt::LeftButton);
        table->EnterCard(2, kTen);
        table->EnterCard(2, kThree); // hand 1: 21, finished
        // 8 + 10 + 3 = 21. The finished hand loses its radio button and the box takes no card
        // until another hand is chosen.
        QCOMPARE(Scope()->text(), QString("-=21=-"));
        QCOMPARE(TextColor(Scope()), ToQColor(clRed));
        QVERIFY(!RadioShows(1));
        QVERIFY(!Button("Add2")->isEnabled());

        QTest::mouseClick(Radio(2), Qt::LeftButton);
        QVERIFY(Radio(2)->isChecked());
        // The total, its colour and the Add button all follow the chosen hand, which still has its
        // one eight.
        QCOMPARE(Scope()->text(), QString("8"));
        QCOMPARE(TextColor(Scope()), ToQColor(clNavy));
        QCOMPARE(Step()->text(), QString());
        QVERIFY(Button("Add2")->isEnabled());

        // Hand 2 pairs again; its split opens hand 3 in the row above hand 1.
        table->EnterCard(2, kEight);
        QCOMPARE(Card(2, 2)->PictureFile(), QString("cards//8.bmp"));
        QCOMPARE(Step()->text(), QString("Split!"));
        QVERIFY(Button("Split2")->isEnabled());
        QTest::mouseClick(Button("Split2"), Qt::LeftButton);
        // The eight just dealt to hand 2 moves to hand 3, while hand 2 stays in play with a total
        // of 8.
        QCOMPARE(Card(3, 1)->PictureFile(), QString("cards//8.bmp"));
        QVERIFY(Card(3, 1)->y() < Card(1, 1)->y());
        QVERIFY(RadioShows(3));
        QVERIFY(Radio(3)->y() < Radio(1)->y());
        QVERIFY(Radio(2)->isChecked());
        QCOMPARE(Scope()->text(), QString("8"));

        table->EnterCard(2, kThree);
        // The three takes the place that eight left: 8 + 3 = 11, a double against the six.
        QCOMPARE(Card(2, 2)->PictureFile(), QString("cards//3.bmp"));
        QCOMPARE(Scope()->text(), QString("11"));
        QCOMPARE(Step()->text(), QString("Double!"));

        QTest::mouseClick(Radio(3), Qt::LeftButton);
        QVERIFY(Radio(3)->isChecked());
        QVERIFY(!Radio(2)->isChecked());
        // Hand 3 has one eight, so the total falls from 11 to 8 and hand 2's advice must go.
        QCOMPARE(Scope()->text(), QString("8"));
        QCOMPARE(Step()->text(), QString());
    }
};

QTEST_MAIN(SplitViewTest)
#include "SplitViewTest.moc"

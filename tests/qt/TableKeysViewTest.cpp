// SPDX-License-Identifier: GPL-3.0-or-later
// The table's keys reach the table from the main window, whatever widget has the focus and
// whatever the keyboard layout, and the target mark moves on the screen.
#include "QtFixture.h"

#include <QKeyEvent>
#include <QPushButton>

#include <optional>

namespace {

int CardsSeen(QtTable &table) {
    return table.Form().FCardsSeen;
}

} // namespace

class TableKeysViewTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QtTable> table;

    // A key as a keyboard with this layout sends it to the widget that has the focus.
    void Key(int key, const QString &text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &table->Window();
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), text, mods);
    }
    MarkBox *Mark() { return table->Window().findChild<MarkBox *>("TargetMark"); }

  private slots:
    void initTestCase() { FindCardPictures(); }
    void init() {
        table = std::make_unique<QtTable>();
        table->Activate();
    }
    void cleanup() {
        QVERIFY2(table->Unexpected().isEmpty(), qPrintable(table->Unexpected().join("; ")));
        table.reset();
    }

    void cardsGoInWithOneKeyEachAndTheMarkFollows() {
        TMainForm &form = table->Form();
        QVERIFY(Mark() && Mark()->isVisible());
        const QRect onDealer = Mark()->geometry();
        QVERIFY(onDealer.contains(table->PlaceOf("ImageD1")));

        Key(Qt::Key_6, "6");
        QCOMPARE(form.FDealer[1], 6);
        QCOMPARE(table->Widget<CardImage>("ImageD1")->PictureFile(), QString("cards//6.bmp"));
        // The mark went to box 1.
        QVERIFY(Mark()->geometry().contains(table->PlaceOf("Image111")));

        Key(Qt::Key_3, "3", Qt::ControlModifier); // Ctrl+3
        QVERIFY(Mark()->geometry().contains(table->PlaceOf("Image311")));
        Key(Qt::Key_7, "7", Qt::KeypadModifier);
        Key(0x41B, QString::fromUtf8("л")); // the K key of a Russian layout
        QCOMPARE(form.FHands[3][1][1], 7);
        QCOMPARE(form.FHands[3][1][2], int(cdKing));
        QCOMPARE(table->Widget<CardImage>("Image312")->PictureFile(), QString("cards//k.bmp"));
        QCOMPARE(table->Widget<QLabel>("Scope3")->text(), QString("17"));

        Key(Qt::Key_Right, "");
        QVERIFY(Mark()->geometry().contains(table->PlaceOf("Image411")));
        Key(Qt::Key_Z, "", Qt::ControlModifier); // takes the king back
        QCOMPARE(form.FHands[3][1][2], 0);
        QCOMPARE(CardsSeen(*table), 2);
        QVERIFY(table->Widget<CardImage>("Image312")->PictureFile().isEmpty());
    }

    // A button with the focus keeps Tab, but the table's keys still reach the table, and Space or
    // Enter never click that button: the table says what they do.
    void keysReachTheTableWhileAButtonHasTheFocus() {
        TMainForm &form = table->Form();
        // Space on the focused dealer's Add card would open the picker; the table says what it
        // wants instead.
        auto *addDealer = table->Widget<QToolButton>("AddD");
        addDealer->setFocus();
        QTRY_VERIFY(addDealer->hasFocus());
        Key(Qt::Key_Space, " ");
        QCOMPARE(form.FCardsSeen, 0);
        QCOMPARE(QString::fromStdString(form.Prompt.Caption), QString("Add dealer's card"));
        auto *next = table->Widget<QToolButton>("Next");
        next->setFocus();
        QTRY_VERIFY(next->hasFocus());
        Key(Qt::Key_A, "a");
        QCOMPARE(form.FDealer[1], int(cdAce));
        QVERIFY(next->hasFocus());
        // Space on box 2's Add card would open the picker for box 2; the frame is on box 1, so the
        // table names it and the next card goes there.
        auto *addTwo = table->Widget<QToolButton>("Add2");
        addTwo->setFocus();
        QTRY_VERIFY(addTwo->hasFocus());
        for (const int key : {int(Qt::Key_Space), int(Qt::Key_Return)}) {
            Key(key, key == Qt::Key_Space ? " " : "\r");
            QCOMPARE(form.FCardsSeen, 1);
            QCOMPARE(QString::fromStdString(form.Prompt.Caption), QString("Box 1: next card"));
        }
        Key(Qt::Key_9, "9");
        QCOMPARE(form.FHands[1][1][1], 9);
        QCOMPARE(form.FDealer[2], 0);
    }

    // The keypad's digits are card keys with NumLock off too (they come as the moves printed on
    // them), Shift with them doubles, and the keypad's star stays the joker.
    void keypadDigitsAreCardsWhateverNumLockSays() {
        const struct {
            int key;
            Qt::KeyboardModifiers mods;
            QString text;
            TTableKeys::TKey kind;
            char32_t ch;
            bool shift;
        } cases[] = {
            {Qt::Key_Right, Qt::KeypadModifier, "", TTableKeys::TKey::Char, U'6', false},
            {Qt::Key_Insert, Qt::KeypadModifier, "", TTableKeys::TKey::Char, U'0', false},
            {Qt::Key_Clear, Qt::KeypadModifier, "", TTableKeys::TKey::Char, U'5', false},
            {Qt::Key_End, Qt::KeypadModifier, "", TTableKeys::TKey::Char, U'1', false},
            {Qt::Key_Up, Qt::KeypadModifier | Qt::ShiftModifier, "", TTableKeys::TKey::Char, U'8', true},
            {Qt::Key_4, Qt::KeypadModifier | Qt::ShiftModifier, "4", TTableKeys::TKey::Char, U'4', true},
            {Qt::Key_Asterisk, Qt::KeypadModifier, "*", TTableKeys::TKey::Char, U'*', false},
            {Qt::Key_Right, Qt::NoModifier, "", TTableKeys::TKey::Right, 0, false},
            {Qt::Key_Space, Qt::NoModifier, " ", TTableKeys::TKey::Enter, 0, false},
            {Qt::Key_Enter, Qt::KeypadModifier, "\r", TTableKeys::TKey::Enter, 0, false},
        };
        for (const auto &c : cases) {
            QKeyEvent event(QEvent::KeyPress, c.key, c.mods, c.text);
            const std::optional<TTableKeys::TStroke> stroke = TableStrokeOf(event);
            QVERIFY2(stroke, qPrintable(QString::number(c.key, 16)));
            QCOMPARE(stroke->Key, c.kind);
            QCOMPARE(stroke->Char, c.ch);
            QCOMPARE(stroke->Shift, c.shift);
        }
        QKeyEvent ctrlSpace(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier, " ");
        QVERIFY(!TableStrokeOf(ctrlSpace));
    }

    // Shift with a digit types a sign that depends on the layout; the key's place still gives the
    // digit, and the hand doubles on it. Delete is handed on as such (the edit window takes it).
    void shiftedDigitsDoubleByTheKeysPlace() {
        const struct {
            quint32 scanCode;
            QString text;
            char32_t digit;
        } cases[] = {{11, "@", U'2'}, {11, "\"", U'2'}, {16, "&", U'7'}, {19, ")", U'0'}, {40, "'", 0},
                     // Shift+8 gives the joker's star on many layouts: still a doubled eight.
                     {17, "*", U'8'}};
        for (const auto &c : cases) {
            QKeyEvent event(QEvent::KeyPress, 0, Qt::ShiftModifier, c.scanCode, 0, 0, c.text);
            const std::optional<TTableKeys::TStroke> stroke = TableStrokeOf(event);
            QVERIFY(stroke);
            QVERIFY(stroke->Shift);
            QCOMPARE(stroke->Char, c.digit ? c.digit : c.text.at(0).unicode());
        }
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QVERIFY(TableStrokeOf(del) && TableStrokeOf(del)->Key == TTableKeys::TKey::Delete);

        TMainForm &form = table->Form();
        Key(Qt::Key_6, "6");
        Key(Qt::Key_5, "5");
        Key(Qt::Key_6, "6");
        QKeyEvent shifted(QEvent::KeyPress, Qt::Key_At, Qt::ShiftModifier, 11, 0, 0, "@");
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &table->Window(),
                                &shifted);
        QCOMPARE(form.FHands[1][1][3], 2); // the double's card
        QVERIFY(!form.FAddButtons[1]->Enabled); // and the hand stands
    }

    // The lower part of a card lies under the empty pictures of the next row down; a double click
    // there still opens the edit window for that card's hand.
    void emptyPicturesLetClicksThroughToTheCardBeneath() {
        table->EnterCard(0, "Image9"); // six
        table->EnterCard(2, "Image7"); // eight
        auto *card = table->Widget<CardImage>("Image211");
        const QPoint low = card->mapTo(&table->Window().Client(), QPoint(card->width() / 2, card->height() - 6));
        QWidget *hit = table->Window().Client().childAt(low);
        QVERIFY(hit);
        QCOMPARE(hit->objectName(), QString("Image211"));
        QString shown;
        table->Expect([&shown](QWidget &modal) {
            shown = modal.objectName();
            modal.close();
        });
        QTest::mouseDClick(hit, Qt::LeftButton, {}, hit->mapFrom(&table->Window().Client(), low));
        QCOMPARE(shown, QString("EditForm"));
    }
};

QTEST_MAIN(TableKeysViewTest)
#include "TableKeysViewTest.moc"

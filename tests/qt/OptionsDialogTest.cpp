// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog on its real widgets: the colour grid's two buttons and the up-down's limits.
#include "QtFixture.h"
#include "qt/ColorGridView.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace {

// Asks the widget itself for the cell's rectangle, so a test names a cell by its index and holds
// no pixel positions of its own.
QPoint CellCentre(ColorGridWidget &grid, int index) {
    return grid.CellRect(index).center();
}

void ClickCell(ColorGridWidget &grid, int index, Qt::MouseButton button) {
    QTest::mouseClick(&grid, button, Qt::NoModifier, CellCentre(grid, index));
}

// How many of a grid cell's pixels, as painted, are of the colour.
int PixelsOf(const QImage &shot, const QRect &cell, const QColor &colour) {
    // The comparison yields 0 or 1, so the sum counts exact matches; a pixel blended at the edge
    // of a letter counts for neither colour.
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            count += shot.pixelColor(x, y) == colour;
    return count;
}

// The heading row and the label column lie on the table's colour, their text in the table's text
// colour: most of each cell is background (the bevel and the letters take the rest).
void ExpectFixedCellsIn(GridBox &grid, const QColor &background, const QColor &text) {
    // grab() paints the widget into a picture at once, so no paint event has to be waited for, and
    // one picture serves all the cells.
    const QImage shot = grid.grab().toImage();
    QList<QPoint> fixed;
    for (int row = 0; row < grid.RowCount(); ++row)
        fixed << QPoint(0, row);
    // Points hold the column as x and the row as y. The corner cell 0,0 is already in the list
    // from the loop above, so this one starts at column 1.
    for (int col = 1; col < grid.ColumnCount(); ++col)
        fixed << QPoint(col, 0);
    for (const QPoint &at : fixed) {
        const QRect cell = grid.CellRect(at.x(), at.y());
        const int area = cell.width() * cell.height();
        const int shown = PixelsOf(shot, cell, background);
        // A strict majority in whole numbers: a cell of 40 by 20 has 800 pixels and needs at least
        // 401. A failure returns from this helper alone; the calling test runs on but is still
        // marked as failed.
        QVERIFY2(2 * shown > area, qPrintable(QString("cell %1,%2: %3 of %4 pixels in %5")
                                                  .arg(at.x())
                                                  .arg(at.y())
                                                  .arg(shown)
                                                  .arg(area)
                                                  .arg(background.name())));
        // A blank heading has no letters to look for. One pixel is enough elsewhere, since
        // smoothing may leave few in the pure text colour.
        if (!grid.Cell(at.x(), at.y()).trimmed().isEmpty())
            QVERIFY2(PixelsOf(shot, cell, text) > 0, qPrintable(grid.Cell(at.x(), at.y())));
    }
}

} // namespace

// Each test gets its own program and makes its checks inside the handler given to Preferences,
// while the dialog is still open. That shows a change reaches the form at the click; the checks
// after Preferences returns show what is left once the dialog has closed.
class OptionsDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QtTable> table;

    // Opens Options > Preferences through its menu action; the handler runs inside the dialog.
    void Preferences(const std::function<void(QWidget &)> &inside) {
        // Queued before the trigger, because a window that finds no handler is closed and recorded
        // as unexpected. The tests' lambdas capture their locals by reference, which holds because
        // the handler runs before trigger() returns.
        table->Expect([inside](QWidget &dialog) {
            QCOMPARE(dialog.objectName(), QString("OptionsForm"));
            inside(dialog);
            // A handler may have closed the dialog itself, as the one that clicks BitBtn2 does. A
            // failed check inside returns from the handler alone, so this click still closes the
            // dialog and lets trigger() return.
            if (dialog.isVisible())
                QTest::mouseClick(dialog.findChild<QToolButton *>("BitBtn1"), Qt::LeftButton);
        });
        table->Action(table->Form().N10)->trigger();
        // Fails if the dialog never opened, and also if a question the handler queued an answer
        // for never came.
        QVERIFY(table->AllAnswered());
    }

  private slots:
    void initTestCase() {
        FindCardPictures();
        PrepareApplication();
    }
    void init() {
        // A new program in an empty folder for each test, so colours, decks or rules changed by
        // one test cannot be the starting values of the next.
        table = std::make_unique<QtTable>();
        QVERIFY(QTest::qWaitForWindowExposed(&table->Window()));
    }
    void cleanup() {
        QVERIFY2(table->Unexpected().isEmpty(), qPrintable(table->Unexpected().join(" | ")));
        QVERIFY2(table->AllAnswered(), "a modal window that was expected never opened");
        table.reset();
    }

    void colourGridPicksTextWithTheLeftButtonAndBackgroundWithAnyOther() {
        TMainForm &form = table->Form();
        Preferences([&](QWidget &dialog) {
            QCOMPARE(dialog.size(), QSize(397, 230));
            auto *grid = dialog.findChild<ColorGridWidget *>("CColorGrid");
            QVERIFY(grid);
            QCOMPARE(grid->size(), QSize(96, 96));
            // Nothing is marked as picked when the dialog opens. The enumerator is cast because
            // QCOMPARE wants both sides of one type.
            QCOMPARE(grid->Foreground(), int(TColorGrid::NoPick));
            QCOMPARE(grid->Background(), int(TColorGrid::NoPick));

            ClickCell(*grid, 12, Qt::RightButton); // blue
            QCOMPARE(form.Color, clBlue);
            QCOMPARE(form.SG.Color, clBlue);
            QCOMPARE(form.Font.Color, clNavy);
            QCOMPARE(grid->Background(), 12);
            // The pick is followed past the form's fields to the palettes of the dialog and of the
            // main window, both while the dialog is open.
            QCOMPARE(dialog.palette().color(QPalette::Window), QColor(Qt::blue));
            QCOMPARE(table->Window().Client().palette().color(QPalette::Window), QColor(Qt::blue));

            ClickCell(*grid, 11, Qt::LeftButton); // yellow
            QCOMPARE(form.Font.Color, clYellow);
            QCOMPARE(form.GroupBox4.Font.Color, clYellow);
            QCOMPARE(grid->Foreground(), 11);
            QCOMPARE(dialog.findChild<QLabel *>("Label1")->palette().color(QPalette::WindowText),
                     QColor(Qt::yellow));

            ClickCell(*grid, 9, Qt::MiddleButton); // red, by a button that is not the primary one
            QCOMPARE(form.Color, clRed);
            QCOMPARE(grid->Background(), 9);

            // Picking what is already picked raises no change: the text colour set meanwhile stays.
            form.Font.Color = clWhite;
            // Cell 11 is still the foreground pick, as the red went to the background. Had this
            // click counted as a change, the white would have turned yellow again.
            ClickCell(*grid, 11, Qt::LeftButton);
            QCOMPARE(form.Font.Color, clWhite);
            // A different cell is a change again, so it replaces the white that was set behind the
            // grid's back.
            ClickCell(*grid, 10, Qt::LeftButton); // lime
            QCOMPARE(form.Font.Color, clLime);
        });
        QCOMPARE(form.Color, clRed); // OK undoes nothing
    }

    void holdingTheButtonKeepsPicking() {
        TMainForm &form = table->Form();
        Preferences([&](QWidget &dialog) {
            auto *grid = dialog.findChild<ColorGridWidget *>("CColorGrid");
            // A press without its release, so the moves that follow belong to one drag that starts
            // on cell 0.
            QTest::mousePress(grid, Qt::RightButton, Qt::NoModifier, CellCentre(*grid, 0));
            for (int cell : {1, 5, 15}) {
                const QPointF at = CellCentre(*grid, cell);
                // A mouse event names both the button that changed, NoButton for a move, and the
                // buttons held down. The second tells the grid that the right button is still
                // pressed.
                QMouseEvent move(QEvent::MouseMove, at, grid->mapToGlobal(at), Qt::NoButton, Qt::RightButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(grid, &move);
            }
            QTest::mouseRelease(grid, Qt::RightButton, Qt::NoModifier, CellCentre(*grid, 15));
            QCOMPARE(grid->Background(), 15);
            QCOMPARE(form.Color, clWhite);
            // A move without a held button picks nothing.
            QTest::mouseMove(grid, CellCentre(*grid, 3));
            QCOMPARE(grid->Background(), 15);
            QCOMPARE(grid->Foreground(), int(TColorGrid::NoPick));
        });
    }

    // Closing with changed decks opens a question from within the dialog's handler. That handler
    // left the queue before it ran, so the answer queued at its end goes to the question.
    void upDownStopsAtOneAndNine() {
        TMainForm &form = table->Form();
        Preferences([&](QWidget &dialog) {
            auto *edit = dialog.findChild<QLineEdit *>("EditShoe");
            auto *up = dialog.findChild<QToolButton *>("Up");
            auto *down = dialog.findChild<QToolButton *>("Down");
            QVERIFY(edit && up && down);
            QVERIFY(edit->isReadOnly());
            QCOMPARE(edit->text(), QString("6"));
            // From 6, three clicks reach 9 and the last two change nothing. Of the twelve clicks
            // down, eight reach 1 and four change nothing.
            for (int i = 0; i < 5; ++i)
                QTest::mouseClick(up, Qt::LeftButton);
            QCOMPARE(edit->text(), QString("9"));
            QCOMPARE(form.FDecks, 9);
            for (int i = 0; i < 12; ++i)
                QTest::mouseClick(down, Qt::LeftButton);
            QCOMPARE(edit->text(), QString("1"));
            QCOMPARE(form.FDecks, 1);
            // The field is read-only for typing, yet the arrow key steps the value from 1 to 2.
            QTest::keyClick(edit, Qt::Key_Up);
            QCOMPARE(edit->text(), QString("2"));
            QTest::keyClick(edit, Qt::Key_9); // typing changes nothing
            QCOMPARE(edit->text(), QString("2"));
            // Closing after an edit of the decks offers the new shuffle.
            table->Expect([](QWidget &question) { QtTable::Press(question, QMessageBox::No); });
        });
        // No to the new shuffle: the shoe stays as it was, with its own decks.
        QCOMPARE(form.FDecks, 6);
        // Six decks hold 6 * 16 = 96 cards worth ten; a shoe of the 2 decks left in the dialog
        // would hold 32.
        QCOMPARE(form.FShoe[10], 96);
    }

    void gridHeadingsTakeTheTableColours() {
        auto *grid = table->Widget<GridBox>("SG");
        QVERIFY(grid);
        ExpectFixedCellsIn(*grid, ToQColor(clTeal), ToQColor(clPurple));
        Preferences([&](QWidget &dialog) {
            auto *colours = dialog.findChild<ColorGridWidget *>("CColorGrid");
            ClickCell(*colours, 12, Qt::RightButton); // blue
            ClickCell(*colours, 11, Qt::LeftButton);  // yellow
            // The table's grid lies in the main window behind the open dialog and must have taken
            // both colours already.
            ExpectFixedCellsIn(*grid, Qt::blue, Qt::yellow);
        });
        ExpectFixedCellsIn(*grid, Qt::blue, Qt::yellow);
    }

    void checkBoxesAndCancelWriteTheRulesAtOnce() {
        TMainForm &form = table->Form();
        Preferences([&](QWidget &dialog) {
            auto *surrender = dialog.findChild<QCheckBox *>("CheckBox1");
            auto *onAce = dialog.findChild<QCheckBox *>("CheckBox3");
            // CheckBox3 can be used while CheckBox1 is ticked; the click below clears CheckBox1
            // and must disable it.
            QVERIFY(surrender->isChecked() && onAce->isEnabled());
            QTest::mouseClick(surrender, Qt::LeftButton);
            QVERIFY(!form.FSurrender);
            QVERIFY(!onAce->isEnabled());
            QTest::mouseClick(dialog.findChild<QRadioButton *>("RadioButton2"), Qt::LeftButton);
            QVERIFY(form.FDoubleAny);
            QVERIFY(!dialog.findChild<QRadioButton *>("RadioButton1")->isChecked());
            // Closes the dialog from inside the handler, so Preferences finds it hidden and does
            // not press BitBtn1.
            QTest::mouseClick(dialog.findChild<QToolButton *>("BitBtn2"), Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        });
        // Both changes outlive BitBtn2: closing this way puts no earlier value back.
        QVERIFY(!form.FSurrender);
        QVERIFY(form.FDoubleAny);
    }
};

QTEST_MAIN(OptionsDialogTest)
#include "OptionsDialogTest.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The table and the odds window on a screen of 1024 by 768, where the two cannot stand side by
// side: the odds window covers no box of the table and none of the dealer's row, and both stay
// whole on the screen; the practice window likewise.
#include "qt/OddsView.h"
#include "qt/PracticeView.h"
#include "QtFixture.h"
#include "exact/OddsForm.h"

#include <QScreen>

class SmallScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QtTable> table;

    // Where a control of the table is on the screen, or will be once it shows.
    QRect OnScreen(const char *name) {
        const TControl *control = table->Control(name);
        if (!control) return {};
        QWidget *parent = control->Parent ? table->Window().View().WidgetOf(*control->Parent) : nullptr;
        if (!parent) parent = &table->Window().Client();
        const QRect place = table->PlaceOf(name);
        return QRect(parent->mapToGlobal(place.topLeft()), place.size());
    }

  private slots:
    void initTestCase() {
        FindCardPictures();
        PrepareApplication();
    }

    void init() {
        table = std::make_unique<QtTable>();
        QVERIFY(QTest::qWaitForWindowExposed(&table->Window()));
    }

    void cleanup() {
        QVERIFY2(table->Unexpected().isEmpty(), qPrintable(table->Unexpected().join(" | ")));
        table.reset();
    }

    void theOddsWindowLeavesTheBoxesAndTheDealerClear() {
        const QRect screen = table->Window().screen()->availableGeometry();
        QCOMPARE(screen.size(), QSize(1024, 768));
        table->Activate();
        QTest::keyClick(table->Window().windowHandle(), Qt::Key_F3);
        OddsView &view = table->App().Odds->View();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const QRect odds = view.frameGeometry(), main = table->Window().frameGeometry();
        QVERIFY(screen.contains(odds));
        QVERIFY(screen.contains(main));
        // The two cannot stand side by side here: the odds window lies over the table's shoe
        // panel and nothing else of it.
        QVERIFY(odds.intersects(main));
        const QRect boxes = OnScreen("GroupBox2");
        QVERIFY(!boxes.isEmpty());
        QVERIFY2(!odds.intersects(boxes), qPrintable(QString("odds from x %1, the boxes to x %2")
                                                         .arg(odds.left())
                                                         .arg(boxes.right())));
        // What the player reads at every deal: the dealer's cards, every box's cards and buttons.
        for (const char *name : {"ImageD1", "ImageD7", "Scope5", "Image547", "Add5", "Split5", "Step5", "Next"}) {
            const QRect control = OnScreen(name);
            QVERIFY2(!control.isEmpty(), name);
            QVERIFY2(!odds.intersects(control), name);
        }
    }

    // The practice window, as tall as the table, stands where the odds window would: whole on the
    // screen, over none of the boxes or the dealer's row, which show the practice's deal.
    void thePracticeWindowLeavesTheBoxesAndTheDealerClear() {
        const QRect screen = table->Window().screen()->availableGeometry();
        table->Activate();
        QTest::keyClick(table->Window().windowHandle(), Qt::Key_F12);
        QTRY_VERIFY(table->App().Practice->Made());
        PracticeView &view = *table->App().Practice->Made();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QRect practice = view.frameGeometry(), main = table->Window().frameGeometry();
        QVERIFY2(screen.contains(practice), qPrintable(QString("practice window %1x%2 at %3,%4")
                                                          .arg(practice.width())
                                                          .arg(practice.height())
                                                          .arg(practice.left())
                                                          .arg(practice.top())));
        QVERIFY(screen.contains(main));
        for (const char *name : {"GroupBox2", "ImageD1", "ImageD7", "Scope5", "Image547", "Add5", "Split5", "Prompt"}) {
            const QRect control = OnScreen(name);
            QVERIFY2(!control.isEmpty(), name);
            QVERIFY2(!practice.intersects(control), name);
        }
        // Left without a question: nothing dealt yet.
        QTest::keyClick(table->Window().windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!view.isVisible());
    }
};

int main(int argc, char **argv) {
    return RunOnScreen<SmallScreenTest>(1024, 768, argc, argv);
}
#include "SmallScreenTest.moc"

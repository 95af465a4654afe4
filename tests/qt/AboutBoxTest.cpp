// SPDX-License-Identifier: GPL-3.0-or-later
// The about box and Help on their real widgets: hover colours of the links, the links and the
// help page handed to the desktop.
#include "QtFixture.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

// Runs the application's table window through a fixture rebuilt for each test and checks the about
// box and the help key by what a user would see and what reaches the desktop. URL handlers
// registered for the whole run route mailto, http and file links into a list, so no browser or
// mail program starts. Tests that need the modal box go through one helper, which queues the
// checks first and then triggers the menu action.
class AboutBoxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QtTable> table;
    // Emptied before each test, so an expected size of 1 counts only what that test opened.
    QList<QUrl> opened;

    // The expectation has to be registered before the trigger, because the checks run while the
    // modal box is up. If `inside` leaves the box open, its button is clicked to close it.
    void About(const std::function<void(QWidget &)> &inside) {
        table->Expect([inside](QWidget &box) {
            QCOMPARE(box.objectName(), QString("AboutForm"));
            inside(box);
            if (box.isVisible()) QTest::mouseClick(box.findChild<QToolButton *>("BitBtn1"), Qt::LeftButton);
            QVERIFY(!box.isVisible());
        });
        table->Action(table->Form().N7)->trigger();
        QVERIFY(table->AllAnswered());
    }

    static QColor TextOf(QWidget &label) { return label.palette().color(QPalette::WindowText); }

    // sendEvent delivers synchronously, so the colour can be compared straight after the call, and
    // the real mouse pointer plays no part.
    static void Hover(QWidget &label, bool enter) {
        QEvent event(enter ? QEvent::Enter : QEvent::Leave);
        QApplication::sendEvent(&label, &event);
    }

  public slots:
    // Stands in for the desktop: what would have been opened is kept.
    void Open(const QUrl &url) { opened << url; }

  private slots:
    void initTestCase() {
        FindCardPictures();
        PrepareApplication();
        // Qt calls the handler by its name, so Open must be a slot; as a public one it is not run
        // as a test, unlike the private slots.
        for (const char *scheme : {"mailto", "http", "file"})
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    void cleanupTestCase() {
        for (const char *scheme : {"mailto", "http", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    void init() {
        opened.clear();
        table = std::make_unique<QtTable>();
        QVERIFY(QTest::qWaitForWindowExposed(&table->Window()));
    }
    void cleanup() {
        // Checked while the table still exists, since it holds the record of modal windows.
        QVERIFY2(table->Unexpected().isEmpty(), qPrintable(table->Unexpected().join(" | ")));
        QVERIFY2(table->AllAnswered(), "a modal window that was expected never opened");
        table.reset();
    }

    void linksChangeColourUnderTheMouseAndOpenThroughTheDesktop() {
        About([&](QWidget &box) {
            QCOMPARE(box.size(), QSize(337, 252));
            QCOMPARE(box.windowTitle(), QString("About program"));
            auto *mail = box.findChild<QLabel *>("Label7");
            auto *web = box.findChild<QLabel *>("Label8");
            QCOMPARE(mail->text(), QString("bj@vornak.test"));
            for (QLabel *link : {mail, web}) {
                QCOMPARE(TextOf(*link), QColor(Qt::blue));
                Hover(*link, true);
                QCOMPARE(TextOf(*link), QColor(Qt::red));
                Hover(*link, false);
                QCOMPARE(TextOf(*link), QColor(Qt::blue));
            }
            QTest::mouseClick(mail, Qt::LeftButton);
            QTest::mouseClick(web, Qt::LeftButton);
        });
        // List equality covers order too: mail was clicked first, then web.
        QCOMPARE(opened,
                 (QList<QUrl>{QUrl("mailto:bj@vornak.test?subject=Question"), QUrl("http://vornak.test")}));
    }

    void onABlueTableTheLinksRestGrayInRussian() {
        table->Form().Rus.Click();
        table->Form().Color = clBlue;
        About([&](QWidget &box) {
            QCOMPARE(box.windowTitle(), QString("О программе"));
            QCOMPARE(box.findChild<QLabel *>("Label9")->text(), QString("Контактная информация:"));
            auto *web = box.findChild<QLabel *>("Label8");
            // On blue, the resting colour is mid grey instead of the usual blue; the hover colour
            // stays red.
            QCOMPARE(TextOf(*web), QColor(128, 128, 128));
            Hover(*web, true);
            QCOMPARE(TextOf(*web), QColor(Qt::red));
            Hover(*web, false);
            QCOMPARE(TextOf(*web), QColor(128, 128, 128));
        });
    }

    void helpKeyOpensTheHelpPage() {
        table->Activate();
        QTest::keyClick(&table->Window(), Qt::Key_F1);
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened[0].isLocalFile());
        QCOMPARE(QFileInfo(opened[0].toLocalFile()).fileName(), QString("help.html"));
        QVERIFY(!opened[0].hasFragment());
    }

    // In Russian the same page, at its Russian part (the anchor of its Russian heading).
    void helpKeyInRussianOpensTheRussianPart() {
        table->Form().Rus.Click();
        table->Activate();
        QTest::keyClick(&table->Window(), Qt::Key_F1);
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened[0].isLocalFile());
        // toLocalFile leaves the fragment out, so the file name matches the English case and the
        // anchor is compared separately.
        QCOMPARE(QFileInfo(opened[0].toLocalFile()).fileName(), QString("help.html"));
        QCOMPARE(opened[0].fragment(), QString("ru"));
    }
};

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"

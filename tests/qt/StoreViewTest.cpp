// SPDX-License-Identifier: GPL-3.0-or-later
// The kept game in the real program: the table is kept after the outermost handler of every event
// only, never half-way through one that waits on a modal window, and a program started again in the
// same folder brings the table back on the widgets once the user says Yes.
#include "QtFixture.h"

#include <QFile>
#include <QLabel>
#include <QScopeGuard>

namespace {

// Answers every modal window of a start: Yes to the question, OK to a message.
void AnswerYes(QWidget &modal) {
    auto *box = qobject_cast<QMessageBox *>(&modal);
    if (!box) {
        modal.close();
        return;
    }
    QTest::mouseClick(box->button(box->button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok),
                      Qt::LeftButton);
}

} // namespace

class StoreViewTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    QString savedFolder;

    std::unique_ptr<QtApp> Start() {
        auto program = std::make_unique<QtApp>();
        program->Host.ModalShown = AnswerYes;
        program->Show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(program->MainWindow.get())); }();
        return program;
    }

  private slots:
    void initTestCase() {
        FindCardPictures();
        PrepareApplication();
        savedFolder = QDir::currentPath();
        QVERIFY(folder.isValid());
        QDir::setCurrent(folder.path());
    }
    void cleanupTestCase() { QDir::setCurrent(savedFolder); }

    void keptAfterWholeEventsAndBroughtBackAtTheNextStart() {
        std::unique_ptr<QtApp> program = Start();
        TMainForm &form = program->App.MainForm;
        // The picker lowers the king's counter when it is clicked; the shoe's count of tens follows
        // only once the Add button's handler goes on. Kept in between, the file would hold a count
        // that no table ever had.
        int kept = 0, torn = 0;
        program->Host.AfterEvent = [&] {
            ++kept;
            int ranks = 0;
            for (int k = 1; k <= 4; ++k)
                ranks += form.FTenRanks[k];
            if (ranks != form.FShoe[10]) ++torn;
            program->App.Store.Keep();
        };
        for (const char *box : {"AddD", "Add1", "Add1"}) {
            program->Host.ModalShown = [](QWidget &picker) { QtTable::ClickPicture(picker, "Image2"); };
            QTest::mouseClick(program->MainWindow->findChild<QToolButton *>(box), Qt::LeftButton);
        }
        QCOMPARE(form.FCardsSeen, 3);
        QVERIFY(kept >= 3);
        QCOMPARE(torn, 0);
        program->App.Store.Flush();
        // Gone without its exit, as when killed.
        program.reset();

        program = Start();
        TMainForm &back = program->App.MainForm;
        QCOMPARE(back.FCardsSeen, 3);
        QCOMPARE(back.FDealer[1], cdKing);
        QCOMPARE(back.FHands[1][1][2], cdKing);
        QCoreApplication::processEvents();
        auto *card = program->MainWindow->findChild<CardImage *>("Image112");
        QCOMPARE(card->PictureFile(), QString("cards//k.bmp"));
        QVERIFY(!card->Picture().isNull());
        QCOMPARE(program->MainWindow->findChild<QLabel *>("Scope1")->text(), QString("20"));
        QCOMPARE(program->MainWindow->findChild<QLabel *>("MainS")->text(), QString("-3"));
        // A pair of kings: the box may split, as it could before.
        QVERIFY(program->MainWindow->findChild<QToolButton *>("Split1")->isEnabled());
    }

    // A picture of the user's own that is cut short: the card is entered and counted as with a
    // missing picture, drawn as a plain face, and the error box says what is wrong with the file.
    void cardWithAPictureCutShortIsEnteredAndTheReasonShown() {
        // The pictures as the program finds them, with the seven cut short.
        QTemporaryDir pictures;
        const QDir from(QDir(qEnvironmentVariable("VBJ_CARDS_DIR")).filePath("cards"));
        QVERIFY(QDir(pictures.path()).mkpath("cards"));
        for (const QString &name : from.entryList(QDir::Files))
            QVERIFY(QFile::copy(from.filePath(name), pictures.path() + "/cards/" + name));
        QFile seven(pictures.path() + "/cards/7.bmp");
        QVERIFY(seven.open(QIODevice::ReadWrite));
        const QByteArray bytes = seven.readAll();
        QVERIFY(seven.resize(bytes.size() - 100));
        seven.close();
        const QByteArray savedCards = qgetenv("VBJ_CARDS_DIR");
        const auto restoreCards = qScopeGuard([&savedCards] { qputenv("VBJ_CARDS_DIR", savedCards); });
        qputenv("VBJ_CARDS_DIR", pictures.path().toLocal8Bit());
        QFile::remove("table.vbj");

        std::unique_ptr<QtApp> program = Start();
        QStringList errors;
        program->Host.ModalShown = [&errors](QWidget &modal) {
            if (auto *box = qobject_cast<QMessageBox *>(&modal)) {
                errors << box->text();
                modal.close();
            } else {
                QtTable::ClickPicture(modal, "Image8"); // the seven
            }
        };
        QTest::mouseClick(program->MainWindow->findChild<QToolButton *>("AddD"), Qt::LeftButton);
        QCOMPARE(program->App.MainForm.FDealer[1], 7);
        QCOMPARE(program->App.MainForm.FCardsSeen, 1);
        const QString why =
            QString("Cannot open file \"cards//7.bmp\". The picture file is cut short: it has %1 "
                    "bytes of %2 bytes.")
                .arg(bytes.size() - 100)
                .arg(bytes.size());
        // Once when the picker shows its pictures, once when the card is placed.
        QCOMPARE(errors, QStringList({why, why}));
        QVERIFY(program->MainWindow->findChild<CardImage *>("ImageD1")->ShowsPlainFace());
    }
};

QTEST_MAIN(StoreViewTest)
#include "StoreViewTest.moc"

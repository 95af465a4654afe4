// SPDX-License-Identifier: GPL-3.0-or-later
// The switch that measures a start (VBJ_QUIT_AFTER_START) on the real program: it ends the program
// once its first window or question is on the screen, whatever that is, gives the folder's lock back
// and leaves a kept game as it was.
#include "QtFixture.h"
#include "platform/FolderLock.h"
#include "store/TableStore.h"

#include <QProcess>

namespace {

constexpr int kTableOpenExit = 4;

// The kept game's count of cards, as the state its file holds says it, or -1.
int KeptCards(const QString &folder) {
    QFile file(folder + "/table.vbj");
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    const store::TDecoded kept = store::DecodeKeptState(std::string_view(bytes.constData(), bytes.size()));
    for (const store::TSection &section : kept.sections)
        for (const QByteArray &line : QByteArray::fromStdString(section.bytes).split('\n'))
            if (section.name == "table" && line.startsWith("field FCardsSeen ")) return line.mid(17).trimmed().toInt();
    return -1;
}

} // namespace

class StartQuitTest : public QObject {
    Q_OBJECT

    // Leaves a kept game of three cards in the folder, made by the program's own windows and
    // dropped without an exit, as a killed program leaves it.
    static void KeepAGame(const QString &folder) {
        const QString saved = QDir::currentPath();
        QDir::setCurrent(folder);
        {
            QtApp program;
            program.Host.ModalShown = [](QWidget &modal) { modal.close(); };
            program.Show();
            QVERIFY(QTest::qWaitForWindowExposed(program.MainWindow.get()));
            for (const char *box : {"AddD", "Add1", "Add1"}) {
                program.Host.ModalShown = [](QWidget &picker) { QtTable::ClickPicture(picker, "Image2"); };
                QTest::mouseClick(program.MainWindow->findChild<QToolButton *>(box), Qt::LeftButton);
            }
            QCOMPARE(program.App.MainForm.FCardsSeen, 3);
            program.App.Store.Flush();
        }
        QDir::setCurrent(saved);
    }

  private slots:
    void initTestCase() {
        FindCardPictures();
        PrepareApplication();
    }

    void endsOnceShownAndGivesTheFolderBack_data() {
        QTest::addColumn<bool>("keptGame");
        QTest::addColumn<bool>("heldElsewhere");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("cardsAfter");
        // The main window is the first thing shown; the empty table is kept on the way out.
        QTest::newRow("empty folder") << false << false << 0 << 0;
        // The question whether to continue the shoe comes before the main window is on the screen.
        QTest::newRow("kept game") << true << false << 0 << 3;
        // The message that the table is open in another window is all this start shows.
        QTest::newRow("table open elsewhere") << true << true << kTableOpenExit << 3;
    }
    void endsOnceShownAndGivesTheFolderBack() {
        QFETCH(bool, keptGame);
        QFETCH(bool, heldElsewhere);
        QFETCH(int, exitCode);
        QFETCH(int, cardsAfter);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString table = folder.filePath("table");
        QVERIFY(QDir().mkpath(table));
        QVERIFY(QDir().mkpath(folder.filePath("home")));
        if (keptGame) KeepAGame(table);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(KeptCards(table), keptGame ? 3 : -1);
        TFolderLock other;
        if (heldElsewhere) QCOMPARE(other.Take(table.toStdString()), TFolderLock::Result::Taken);

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("VBJ_QUIT_AFTER_START", "1");
        environment.insert("HOME", folder.filePath("home"));
        environment.remove("XDG_CONFIG_HOME");
        environment.remove("XDG_DATA_HOME");
        // The program is the sanitizers' build in their run; what Qt keeps for the process's life
        // is no leak of the start.
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(folder.path());
        program.start(VBJ_PROGRAM, {"--dir", table});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        if (!program.waitForFinished(60000)) {
            program.kill();
            program.waitForFinished();
            QFAIL("the program still ran a minute after its start");
        }
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        // The shoe is neither thrown away nor changed by a question closed without an answer.
        QCOMPARE(KeptCards(table), cardsAfter);
        // The other window's lock is not the program's to remove; its own is given back.
        QCOMPARE(QFile::exists(table + "/table.lock"), heldElsewhere);
    }
};

QTEST_MAIN(StartQuitTest)
#include "StartQuitTest.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The folders the installed program keeps its files in, as the desktop's conventions name them:
// with a home folder and XDG variables of the test's own, a desktop start (in the home folder)
// takes the user's configuration and data folders and moves the files a start of an older build
// left in the home folder there; a folder of the user's own with option.vnk, and --dir, win.
#include "qt/DataFolders.h"
#include "files/TableFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The tests share one temporary root and the process's environment and working folder, so each
// sets what its choice depends on before calling ChooseFolders. Qt Test runs them in the order
// written, and files made by one stay for the next.
class FoldersTest : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QString oldHome, oldCwd;

    QString At(const QString &name) const { return root.filePath(name); }
    // The file is closed, and so flushed, when the helper returns; ChooseFolders can then find it.
    // The folder must already exist, as opening a file does not create one.
    static void Write(const QString &path, const QByteArray &bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened reads as "(none)", so a comparison tells a missing file from an
    // empty one.
    static QByteArray Read(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    static std::string S(const QString &path) { return QDir::cleanPath(path).toStdString(); }

  private slots:
    void initTestCase() {
        QVERIFY(root.isValid());
        oldHome = qEnvironmentVariable("HOME");
        oldCwd = QDir::currentPath();
        // Made beforehand because Write and QDir::setCurrent need existing folders. The folder
        // "given", used with --dir later, is left out.
        for (const char *name : {"home", "work", "xdg-config", "xdg-data"})
            QVERIFY(QDir(root.path()).mkpath(name));
        qputenv("HOME", At("home").toLocal8Bit());
    }

    void cleanupTestCase() {
        QDir::setCurrent(oldCwd);
        qputenv("HOME", oldHome.toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
    }

    void desktopStartTakesTheXdgFoldersAndMovesTheHomeFoldersFiles() {
        qputenv("XDG_CONFIG_HOME", At("xdg-config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", At("xdg-data").toLocal8Bit());
        QDir::setCurrent(At("home"));
        // This options file does not make the home folder count as a working folder of the user's
        // own, though the current folder is home; the same file in "work" does in the last test.
        Write(At("home/option.vnk"), "options");
        Write(At("home/table.vbj"), "game");

        const TFolderChoice choice = ChooseFolders({});
        QCOMPARE(int(choice.where), int(TFolderChoice::Where::UserFolders));
        QCOMPARE(choice.files.Options, S(At("xdg-config/vornak-blackjack/option.vnk")));
        QCOMPARE(choice.files.Rules, S(At("xdg-config/vornak-blackjack/table.rules")));
        QCOMPARE(choice.files.Table, S(At("xdg-data/vornak-blackjack/table.vbj")));
        // Checked before the move, while the chosen configuration folder has no option.vnk yet.
        QVERIFY(choice.files.FirstStartLang.has_value());

        // Moving is a separate step that takes its targets from the choice already made. The old
        // files must be gone afterwards, not just copied.
        MoveFromHome(QDir::homePath().toStdString(), choice);
        QCOMPARE(Read(QString::fromStdString(choice.files.Options)), QByteArray("options"));
        QCOMPARE(Read(QString::fromStdString(choice.files.Table)), QByteArray("game"));
        QVERIFY(!QFile::exists(At("home/option.vnk")));
        QVERIFY(!QFile::exists(At("home/table.vbj")));
    }

    void withoutXdgVariablesTheFoldersUnderHome() {
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        QDir::setCurrent(At("home"));
        const TFolderChoice choice = ChooseFolders({});
        QCOMPARE(choice.files.Options, S(At("home/.config/vornak-blackjack/option.vnk")));
        QCOMPARE(choice.files.Table, S(At("home/.local/share/vornak-blackjack/table.vbj")));
        // Nothing in the test makes this folder, so it exists only because choosing the folders
        // created it.
        QVERIFY(QFileInfo(At("home/.local/share/vornak-blackjack")).isDir());
    }

    void aWorkingFolderWithOptionsAndTheCommandLineComeFirst() {
        Write(At("work/option.vnk"), "mine");
        QDir::setCurrent(At("work"));
        TFolderChoice choice = ChooseFolders({});
        QCOMPARE(int(choice.where), int(TFolderChoice::Where::WorkingFolder));
        // A bare name, relative to the current folder, unlike the absolute paths of the other
        // choices.
        QCOMPARE(choice.files.Options, std::string("option.vnk"));

        // The current folder still holds option.vnk, so this shows that --dir wins over it.
        choice = ChooseFolders({"--dir", At("given")});
        QCOMPARE(int(choice.where), int(TFolderChoice::Where::CommandLine));
        QCOMPARE(choice.files.Options, S(At("given/option.vnk")));
        QCOMPARE(choice.files.Table, S(At("given/table.vbj")));
    }
};

QTEST_GUILESS_MAIN(FoldersTest)
#include "FoldersTest.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// What the Qt host does with files and names: where pictures and the help file are looked for,
// which rank a missing picture shows, how file filters and shell targets are translated.
#include "platform/Controls.h"
#include "qt/Pictures.h"
#include "qt/QtHost.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// save() does not create folders, so the parent path is made first. The format is given outright
// and does not hang on the file's extension.
void WriteImage(const QString &path) {
    QDir().mkpath(QFileInfo(path).path());
    QImage image(4, 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    QVERIFY(image.save(path, "BMP"));
}

// Puts readable text under the given name: a file that exists and opens but holds no image data.
// The help file is made this way too, since only its place matters there.
void WriteText(const QString &path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
}

// Encodes a plain red picture in memory through a QBuffer that writes into the returned array, so
// a caller can cut or overwrite the bytes before they become a file.
QByteArray ImageBytes(const char *format, int width = 40, int height = 60) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void WriteBytes(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A bitmap whose header claims width x height pixels, with a few bytes of them.
QByteArray BitmapHeader(int width, int height) {
    // A real 1 x 1 bitmap is the starting point, so the rest of the header stays valid and only
    // the two size fields are false.
    QByteArray bytes = ImageBytes("BMP", 1, 1);
    // Writes a 32-bit value with the lowest byte first, as the BMP format stores numbers: 5000 is
    // 0x1388 and becomes 88 13 00 00.
    auto put = [&bytes](int at, qint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // In a BMP file the width follows the 14-byte file header and a 4-byte header length, hence
    // offset 18; the height comes 4 bytes later, at 22.
    put(18, width);
    put(22, height);
    return bytes;
}

} // namespace

// Gives the host two temporary folders to search, one as the working folder and one through
// VBJ_CARDS_DIR. Both last as long as the test object, so what a test leaves outside their "cards"
// subfolders is still there for the tests after it.
class HostTest : public QObject {
    Q_OBJECT

    QTemporaryDir work, cards;
    // The environment and working folder belong to the whole process, so init() keeps the former
    // values here for cleanup() to put back.
    QByteArray savedCardsDir;
    QString savedFolder;

  private slots:
    // Qt Test runs this before each test function, and before each row of one that has data. The
    // old values must be read before the two folders take their place.
    void init() {
        savedCardsDir = qgetenv("VBJ_CARDS_DIR");
        savedFolder = QDir::currentPath();
        QVERIFY(work.isValid() && cards.isValid());
        QDir::setCurrent(work.path());
        qputenv("VBJ_CARDS_DIR", cards.path().toLocal8Bit());
    }
    // Runs after each test or row, also after a failed one. Deleting the "cards" subfolders keeps
    // one row's pictures out of the next row's search.
    void cleanup() {
        QDir::setCurrent(savedFolder);
        qputenv("VBJ_CARDS_DIR", savedCardsDir);
        QDir(work.path() + "/cards").removeRecursively();
        QDir(cards.path() + "/cards").removeRecursively();
    }

    // Shows the search order by putting the same name in several places and checking which copy
    // wins.
    void dataFilesAreLookedForInOrder() {
        WriteImage(work.path() + "/cards/a.bmp");
        WriteImage(cards.path() + "/cards/a.bmp");
        WriteImage(cards.path() + "/cards/k.bmp");
        // The working folder first; the doubled separator of the names is harmless.
        QCOMPARE(ResolveDataFile("cards//a.bmp"), QDir(work.path()).filePath("cards/a.bmp"));
        // k.bmp exists only in the second folder, so the search has to go on after the working
        // folder yields nothing. A name found nowhere, as q.bmp below, gives an empty string.
        QCOMPARE(ResolveDataFile("cards//k.bmp"), QDir(cards.path()).filePath("cards/k.bmp"));
        QCOMPARE(ResolveDataFile("cards//q.bmp"), QString());

        // Beside the executable, then in the installed data folder of its prefix (<prefix>/bin and
        // <prefix>/share/vornak-blackjack), then in $VBJ_CARDS_DIR.
        const QString name = QString("vbj-host-test-%1.bmp").arg(QCoreApplication::applicationPid());
        // These two places lie outside the temporary folders, which is why the file name carries
        // the process id: two runs at once do not touch each other's files.
        const QDir program(QCoreApplication::applicationDirPath());
        const QString beside = program.filePath(name);
        // cleanPath() folds the ".." away as text, so /x/bin/../share/vornak-blackjack becomes
        // /x/share/vornak-blackjack, the form the comparison below expects.
        const QDir share(QDir::cleanPath(program.filePath("../share/vornak-blackjack")));
        // Noted before mkpath(), so that the test takes away the data folder only if it made it.
        const bool shareExisted = share.exists();
        QVERIFY(QDir().mkpath(share.path()));
        // All three copies are in place at the start. Each check names the copy that should win,
        // then that copy is deleted so the next place in the order comes to light.
        WriteImage(beside);
        WriteImage(share.filePath(name));
        WriteImage(cards.path() + "/" + name);
        QCOMPARE(ResolveDataFile(name.toStdString()), beside);
        QFile::remove(beside);
        QCOMPARE(ResolveDataFile(name.toStdString()), share.filePath(name));
        QFile::remove(share.filePath(name));
        // rmpath() removes the folder and then its parents for as long as they are empty, so
        // folders with other content stay.
        if (!shareExisted) QDir().rmpath(share.path());
        QCOMPARE(ResolveDataFile(name.toStdString()), QDir(cards.path()).filePath(name));
    }

    // One host goes through the life of a picture: passed over when unreadable, missing, found
    // later, kept without its file, and forgotten again.
    void picturesAreReadOnceAndMissingOnesLookedForAgain() {
        QtHost host;
        // A file of the right name that is no picture does not hide a good one further on.
        WriteText(work.path() + "/cards/2.bmp");
        WriteImage(cards.path() + "/cards/2.bmp");
        QVERIFY(host.LoadPicture("cards//2.bmp"));

        // A failed search must not be remembered: the same name loads two lines further on, once
        // the file has been written.
        QVERIFY(!host.LoadPicture("cards//3.bmp"));
        WriteImage(cards.path() + "/cards/3.bmp");
        QVERIFY(host.LoadPicture("cards//3.bmp"));

        // Once read, a picture stays even when its file goes.
        QVERIFY(QFile::remove(cards.path() + "/cards/3.bmp"));
        QVERIFY(host.LoadPicture("cards//3.bmp"));
        // Clearing drops the kept picture, so the name is searched for afresh and the file deleted
        // above is now missed.
        host.Pictures().Clear();
        QVERIFY(!host.LoadPicture("cards//3.bmp"));
        QVERIFY(!host.LoadPicture(""));
    }

    // Each row holds the bytes of a bad file and the full message for it in both languages.
    void picturesThatCannotBeShownSayWhy_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        const QByteArray bitmap = ImageBytes("BMP");
        QByteArray png = ImageBytes("PNG", 200, 200);
        // Overwrites the second half of the file except its last 20 bytes. The signature and size
        // at the front stay readable, so the file is known as a PNG and fails only when its pixels
        // are decoded.
        for (qsizetype i = png.size() / 2; i < png.size() - 20; ++i)
            png[i] = static_cast<char>(i * 7);
        // Half the file keeps an intact header that tells the full length. The same integer
        // division makes the bytes and the number in the message, so they agree for an odd size as
        // well.
        QTest::newRow("cut short") << bitmap.left(bitmap.size() / 2)
                                   << QString("Cannot open file \"cards//2.bmp\". The picture file is cut "
                                              "short: it has %1 bytes of %2 bytes.")
                                          .arg(bitmap.size() / 2)
                                          .arg(bitmap.size())
                                   << QString("Не удалось открыть файл \"cards//2.bmp\". Файл картинки "
                                              "обрывается: в нём %1 байт из %2 байт.")
                                          .arg(bitmap.size() / 2)
                                          .arg(bitmap.size());
        // This file is also far too short for 5000 x 6000 pixels, yet the message expected is the
        // one about size: the limit takes precedence over the missing bytes.
        QTest::newRow("too many pixels")
            << BitmapHeader(5000, 6000)
            << "Cannot open file \"cards//2.bmp\". The picture is too large: 5000 x 6000 pixels, the limit "
               "is "
               "4096 x 4096."
            << "Не удалось открыть файл \"cards//2.bmp\". Картинка слишком велика: 5000 x 6000 точек при "
               "пределе 4096 x 4096.";
        // At four bytes a pixel this would be 2.4 billion bytes. The message must still give the
        // width and height, even where Qt itself would refuse the picture.
        QTest::newRow("more pixels than Qt reads")
            << BitmapHeader(20000, 30000)
            << "Cannot open file \"cards//2.bmp\". The picture is too large: 20000 x 30000 pixels, the limit "
               "is "
               "4096 x 4096."
            << "Не удалось открыть файл \"cards//2.bmp\". Картинка слишком велика: 20000 x 30000 точек при "
               "пределе 4096 x 4096.";
        QTest::newRow("no picture")
            << QByteArray("not a picture")
            << "Cannot open file \"cards//2.bmp\". The file is not a picture of a format "
               "the program reads."
            << "Не удалось открыть файл \"cards//2.bmp\". Файл не является картинкой "
               "известного формата.";
        QTest::newRow("damaged data")
            << png
            << "Cannot open file \"cards//2.bmp\". The picture's data is damaged and "
               "cannot be decoded."
            << "Не удалось открыть файл \"cards//2.bmp\". Данные картинки повреждены и "
               "не читаются.";
    }
    void picturesThatCannotBeShownSayWhy() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        // The bad file goes into the working folder, the first place searched.
        WriteBytes(work.path() + "/cards/2.bmp", bytes);
        // A good picture further on does not hide what is wrong with the user's own.
        WriteImage(cards.path() + "/cards/3.bmp");
        QtHost host;
        QVERIFY(!host.LoadPicture("cards//2.bmp"));
        QCOMPARE(QString::fromStdString(host.PictureFailure("cards//2.bmp")), english);
        // Language 0 is Russian; until this is set the message comes in English. The picture is
        // not loaded again in between, so the language is chosen when the message is asked for.
        host.TableLanguage = [] { return 0; };
        QCOMPARE(QString::fromStdString(host.PictureFailure("cards//2.bmp")), russian);
        QVERIFY(host.LoadPicture("cards//3.bmp"));
    }

    // Opening a pipe for reading can wait for ever when nobody writes to it, so the host has to
    // look at the kind and size of a file before it reads. A wrong order here could show as a test
    // that hangs.
    void picturesThatAreNoFilesOrTooLargeAreNeverRead() {
        QtHost host;
        // mkfifo() needs the folder to exist already.
        QDir().mkpath(work.path() + "/cards");
        QVERIFY(mkfifo(qPrintable(work.path() + "/cards/4.bmp"), 0600) == 0);
        // A device node of the test's own (where devices cannot be made, a pipe), never the machine's.
        const QByteArray device = QFile::encodeName(work.path() + "/zero.device");
        // Making a device node usually takes special rights. The pipe made instead leads to the
        // same message, so the checks below hold either way.
        if (mknod(device.constData(), S_IFCHR | 0600, makedev(1, 5)) != 0) QVERIFY(mkfifo(device.constData(), 0600) == 0);
        // The picture name is only a symbolic link, so the host has to judge what the link leads
        // to.
        QVERIFY(QFile::link(work.path() + "/zero.device", work.path() + "/cards/5.bmp"));
        QFile huge(work.path() + "/cards/6.bmp");
        // Sets the length without writing data: 64 shifted left by 20 is 67108864 bytes, twice the
        // limit of 33554432 named in the message below.
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64{64} << 20)); // sparse
        huge.close();
        QVERIFY(!host.LoadPicture("cards//4.bmp"));
        QVERIFY(!host.LoadPicture("cards//5.bmp"));
        QVERIFY(!host.LoadPicture("cards//6.bmp"));
        QCOMPARE(
            QString::fromStdString(host.PictureFailure("cards//4.bmp")),
            QString("Cannot open file \"cards//4.bmp\". It is not a regular file but a device or a pipe."));
        QCOMPARE(
            QString::fromStdString(host.PictureFailure("cards//5.bmp")),
            QString("Cannot open file \"cards//5.bmp\". It is not a regular file but a device or a pipe."));
        QCOMPARE(
            QString::fromStdString(host.PictureFailure("cards//6.bmp")),
            QString("Cannot open file \"cards//6.bmp\". The picture file is too large: 67108864 bytes, the "
                    "limit is 33554432 bytes."));
        // A missing picture keeps the picture control's own words.
        QVERIFY(!host.LoadPicture("cards//7.bmp"));
        // An empty answer means the host has nothing more exact to say, and TImage then raises its
        // own text, as checked next.
        QCOMPARE(QString::fromStdString(host.PictureFailure("cards//7.bmp")), QString());
        TImage image;
        try {
            image.LoadFromFile(host, "cards//7.bmp");
            // Reached only when nothing was thrown; without it a load that wrongly succeeds would
            // slip past the checks in the handler.
            QFAIL("a missing picture raises");
        } catch (const EFOpenError &e) {
            QCOMPARE(
                QString(e.what()),
                QString("Cannot open file \"cards//7.bmp\". The picture file is missing or unreadable."));
        }
        QVERIFY(image.PictureMissing());
    }

    // The rank is what a card shows in place of its picture. An empty rank stands for a file name
    // that is no card.
    void plainFaceRankFromTheFileName_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("rank");
        QTest::newRow("ace") << "cards//a.bmp"
                             << "A";
        QTest::newRow("king") << "cards//k.bmp"
                              << "K";
        QTest::newRow("queen") << "cards//q.bmp"
                               << "Q";
        QTest::newRow("jack") << "cards//j.bmp"
                              << "J";
        QTest::newRow("joker") << "cards//joker.bmp"
                               << "JOKER";
        QTest::newRow("two") << "cards//2.bmp"
                             << "2";
        QTest::newRow("ten") << "cards//10.bmp"
                             << "10";
        // Neither the case of the name nor the single separator may matter.
        QTest::newRow("upper case") << "CARDS/K.BMP"
                                    << "K";
        // The numbers for cards run from 2 to 10; 11 and 1 lie just outside, the ace being "a" and
        // not 1.
        QTest::newRow("eleven is no card") << "cards//11.bmp"
                                           << "";
        QTest::newRow("one is no card") << "cards//1.bmp"
                                        << "";
        QTest::newRow("other file") << "cards//back.bmp"
                                    << "";
    }
    void plainFaceRankFromTheFileName() {
        QFETCH(QString, file);
        QFETCH(QString, rank);
        QCOMPARE(RankFromPictureFile(file.toStdString()), rank);
    }

    // The filters come as label and pattern in turn, split by "|", with ";" between patterns. Qt
    // wants one string per pair, with the patterns in brackets and spaces between them.
    void fileFiltersInQtForm_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // The label already ends in its pattern, which must not appear twice; the next row has no
        // brackets, so they are added.
        QTest::newRow("pattern named")
            << "Options files (*.vnk)|*.vnk" << QStringList{"Options files (*.vnk)"};
        QTest::newRow("pattern not named") << "Options|*.vnk" << QStringList{"Options (*.vnk)"};
        // The brackets in the second label name only one of its two patterns, so they are replaced
        // by the full list: "*.*;*" becomes "(*.* *)".
        QTest::newRow("two pairs, two patterns")
            << "Options|*.vnk|Any (*.*)|*.*;*" << QStringList{"Options (*.vnk)", "Any (*.* *)"};
        QTest::newRow("bare pattern") << "*.vnk" << QStringList{"*.vnk"};
        // No filter gives an empty list, not a list with one empty string.
        QTest::newRow("empty") << "" << QStringList{};
    }
    void fileFiltersInQtForm() {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(QtNameFilters(filter.toStdString()), expected);
    }

    // Mail and web addresses pass through as links; a name without such a scheme is taken for a
    // file and searched for like the other data files.
    void shellTargets() {
        QCOMPARE(ShellTarget("mailto:someone@example.org?subject=Question"),
                 QUrl("mailto:someone@example.org?subject=Question"));
        QCOMPARE(ShellTarget("http://example.org/bj"), QUrl("http://example.org/bj"));
        // The scheme is recognised in capitals as well, and QUrl turns it into small letters.
        QCOMPARE(ShellTarget("HTTPS://example.org"), QUrl("https://example.org"));
        // A file found in one of the data folders, else the name in the working folder.
        WriteText(cards.path() + "/help.chm");
        QCOMPARE(ShellTarget("help.chm"), QUrl::fromLocalFile(QDir(cards.path()).filePath("help.chm")));
        QCOMPARE(ShellTarget("nothing.chm"), QUrl::fromLocalFile(QDir(work.path()).filePath("nothing.chm")));
        // A part of the page: the file is still found, the part becomes the link's fragment.
        QUrl part = QUrl::fromLocalFile(QDir(cards.path()).filePath("help.chm"));
        part.setFragment("ru");
        QCOMPARE(ShellTarget("help.chm#ru"), part);
        // What the user is told when no browser takes it: the file's full path, without the part.
        QtHost host;
        QCOMPARE(QString::fromStdString(host.ShellPlace("help.chm")),
                 QDir::toNativeSeparators(QDir(cards.path()).filePath("help.chm")));
        // A web address has no place on disk, so it is reported as it was given.
        QCOMPARE(host.ShellPlace("http://example.org/bj"), std::string("http://example.org/bj"));
    }

    // With nothing on the desktop to take a file, ShellOpen says so rather than nothing at all.
    void shellOpenTellsWhenNothingOpens() {
        QtHost host;
        // A handler that cannot take the link stands for a desktop without a browser, and no real
        // one is started.
        QDesktopServices::setUrlHandler("file", this, "noSuchSlot");
        // The result is kept and checked only after the handler is removed, because a failing
        // QVERIFY returns at once and would leave the handler in place.
        const bool opened = host.ShellOpen("help.chm");
        QDesktopServices::unsetUrlHandler("file");
        QVERIFY(!opened);
    }
};

// Makes the application object and runs the private slots of one HostTest. The moc include after
// it is needed because a Q_OBJECT class is declared in this source file itself.
QTEST_MAIN(HostTest)
#include "HostTest.moc"

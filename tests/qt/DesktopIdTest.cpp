// SPDX-License-Identifier: GPL-3.0-or-later
// The program tells the desktop the id its desktop entry, metainfo and icon are installed under
// (the build's one id), so a desktop matches its windows to that entry and its icon; its windows
// carry the icon drawn at the sizes installed.
#include "qt/Glyphs.h"
#include "qt/QtApp.h"

#include <QApplication>
#include <QTest>

class DesktopIdTest : public QObject {
    Q_OBJECT

  private slots:
    void programNamesItsInstalledDesktopEntry() {
        PrepareApplication();
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(VBJ_APP_ID));
    }

    // Drawn when first asked for, and then as it always was.
    void windowsCarryTheDrawnIcon() {
        PrepareApplication();
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};
        QCOMPARE(icon.availableSizes(), sizes);
        for (const QSize &size : sizes)
            QCOMPARE(icon.pixmap(size, 1.0).toImage(), ProgramIconPixmap(size.width()).toImage());
    }
};

QTEST_MAIN(DesktopIdTest)
#include "DesktopIdTest.moc"

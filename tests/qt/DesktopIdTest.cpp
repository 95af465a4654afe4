// SPDX-License-Identifier: GPL-3.0-or-later
// The program tells the desktop the id its desktop entry, metainfo and icon are installed under
// (the build's one id), so a desktop matches its windows to that entry and its icon.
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
};

QTEST_MAIN(DesktopIdTest)
#include "DesktopIdTest.moc"

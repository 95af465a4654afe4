// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's icon at the sizes desktops look for, with the same code that gives the
// windows their icon. Usage: icongen DIR SIZE [SIZE...]   (writes DIR/SIZExSIZE/apps/vornak-blackjack.png)
#include "qt/Glyphs.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: icongen DIR SIZE [SIZE...]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "icongen: no icon size %s\n", argv[i]);
            return 2;
        }
        const QString dir = QString("%1/%2x%2/apps").arg(root).arg(size);
        const QString file = dir + "/vornak-blackjack.png";
        if (!QDir().mkpath(dir) || !ProgramIconPixmap(size).save(file, "PNG")) {
            std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

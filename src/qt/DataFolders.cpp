// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFolders.h"

#include <QCoreApplication>
#include <QDir>

// Set by the build from the install layout; relative, so an install under any prefix finds it.
#ifndef VBJ_DATA_FROM_BIN
#define VBJ_DATA_FROM_BIN "../share/vornak-blackjack"
#endif

QStringList DataFolders() {
    QStringList folders{QDir::currentPath()};
    if (QCoreApplication::instance()) {
        const QDir program(QCoreApplication::applicationDirPath());
        folders << program.path() << QDir::cleanPath(program.filePath(VBJ_DATA_FROM_BIN));
    }
    const QString cardsDir = qEnvironmentVariable("VBJ_CARDS_DIR");
    if (!cardsDir.isEmpty()) folders << cardsDir;
    return folders;
}

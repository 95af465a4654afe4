// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFolders.h"

#include "files/TableFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>

// Set by the build from the install layout; relative, so an install under any prefix finds it.
#ifndef VBJ_DATA_FROM_BIN
#define VBJ_DATA_FROM_BIN "../share/vornak-blackjack"
#endif

// Builds the list of folders searched for data files, and gathers the command line, the working
// folder and the desktop's standard folders into one TFolderChoice. Both functions read the
// process state afresh at each call, so a changed working folder shows in the next result.
QStringList DataFolders() {
    QStringList folders{QDir::currentPath()};
    // applicationDirPath needs an application object; without one the two folders that depend on
    // it are left out.
    if (QCoreApplication::instance()) {
        const QDir program(QCoreApplication::applicationDirPath());
        // With the default, a program in /usr/bin gives /usr/share/vornak-blackjack once cleanPath
        // has folded the "..".
        folders << program.path() << QDir::cleanPath(program.filePath(VBJ_DATA_FROM_BIN));
    }
    const QString cardsDir = qEnvironmentVariable("VBJ_CARDS_DIR");
    if (!cardsDir.isEmpty()) folders << cardsDir;
    return folders;
}

TFolderChoice ChooseFolders(const QStringList &arguments) {
    std::vector<std::string> args;
    for (const QString &argument : arguments)
        args.push_back(argument.toStdString());
    TFolderInputs inputs;
    inputs.Dir = DirArgument(args);
    inputs.WorkingFolder = QDir::currentPath().toStdString();
    inputs.HomeFolder = QDir::homePath().toStdString();
    inputs.ConfigFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
    inputs.DataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
    inputs.DesktopLang = LanguageOfLocale(QLocale::system().name().toStdString());
    return ChooseTableFolders(inputs);
}

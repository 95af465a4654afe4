// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolkitLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>

// Compares the wanted language with what is installed, so repeated calls leave Qt's translators
// untouched.
void ToolkitLanguage::Follow(int lang) {
    const bool russian = lang == 0;
    if (russian == FInstalled) return;
    if (!russian) {
        QCoreApplication::removeTranslator(&FTranslator);
        FInstalled = false;
        return;
    }
    // Read once and kept for later switches; after a failed load, the next call with 0 tries
    // again.
    if (!FLoaded) FLoaded = FTranslator.load("qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (FLoaded) FInstalled = QCoreApplication::installTranslator(&FTranslator);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own words (the standard buttons of message boxes, the file dialogs) in the table's language,
// from the translations Qt ships (Debian: qt6-translations-l10n).
#include <QTranslator>

class ToolkitLanguage {
  public:
    // 0 Russian, 1 English, as TMainForm::FLang. Installs or removes Qt's Russian translation;
    // without it (not installed on this machine) Qt keeps its English words.
    void Follow(int lang);
    bool Russian() const { return FInstalled; }

  private:
    QTranslator FTranslator;
    bool FLoaded = false, FInstalled = false;
};

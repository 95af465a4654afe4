// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtApp.h"
#include "AddFormView.h"
#include "DialogViews.h"
#include "Glyphs.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// Fusion, but for the picture of the arrow a menu bar shows when its menus do not fit: it is read
// when the arrow is first drawn. Read with the menu bar, it would load every image format plugin
// before the first window shows.
class TableStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override {
        if (which != SP_ToolBarHorizontalExtensionButton || option)
            return QProxyStyle::standardIcon(which, option, widget);
        return LaterIcon([base = QPointer<QStyle>(baseStyle()), which] {
            return base ? base->standardIcon(which) : QIcon();
        });
    }
};

} // namespace

void PrepareApplication() {
    // One style everywhere, so the layout looks the same on every desktop and in the tests.
    if (QStyle *fusion = QStyleFactory::create("Fusion")) QApplication::setStyle(new TableStyle(fusion));
    QApplication::setApplicationName(QtHost::ProgramName);
    // Lets a desktop match the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName("com.vornak.blackjack");
    QApplication::setWindowIcon(ProgramIcon());
}

QtApp::QtApp(const TTableFiles &files) : App(Host, files) {
    // Qt's own words (standard buttons, file dialogs) follow the table's language from the start.
    App.MainForm.OnLanguageChanged = [this] { QtWords.Follow(App.MainForm.FLang); };
    QtWords.Follow(App.MainForm.FLang);
    MainWindow = std::make_unique<MainWindowView>(App.MainForm, &App.MainForm.Timer, Host);
    MainWindow->setWindowIcon(ProgramIcon());
    Host.RegisterDialog(App.AddForm1, [](TForm &form, QtHost &host, QWidget *parent) -> FormDialog * {
        return new AddFormView(static_cast<TAddForm1 &>(form), host, parent);
    });
    RegisterDialogViews(Host, App);
    OddsForm = std::make_unique<TOddsForm>(App.MainForm, files.Rules, std::make_unique<TRoundService>(Poster));
    // The shoe's history is kept with the table, and comes back with it.
    OddsForm->KeepWith(App.Store, App.Undo);
    OddsForm->Connect(App.Keys);
    Odds = std::make_unique<OddsWindow>(*OddsForm, Host, MainWindow.get());
    App.MainForm.OnExactOdds = [this] { Odds->Toggle(); };
    // A practice shoe takes its settings from the rules the odds window holds, values its rounds on
    // a worker of its own, and keeps the odds window hidden while it runs.
    App.Practice.UseService(std::make_unique<TRoundService>(Poster));
    App.Practice.TableRulesFile = [this] { return OddsForm->Rules(); };
    App.Practice.OnResult = [this] { Host.RenderAll(); };
    Odds->Paused = [this] { return App.Practice.Active(); };
    Practice = std::make_unique<PracticeWindow>(App.Practice, Host, MainWindow.get());
    Host.TableLanguage = [this] { return App.MainForm.FLang; };
    // The target of the keys follows whatever an event did to the table.
    Host.AddAfterEvent([this] { App.FollowEvent(); });
    Keys = std::make_unique<TableKeyFilter>(App.Keys, Host, *MainWindow, &App.Practice);
    QApplication::instance()->installEventFilter(Keys.get());
    App.Keys.Follow();
    // After every event a change is a step to take back, and the table is kept on disk.
    Host.AfterEvent = [this] { App.EndEvent(); };
}

QtApp::~QtApp() {
    // The practice's worker posts through Poster, which goes before the table's forms.
    App.Practice.UseService(nullptr);
}

void QtApp::Show() {
    MainWindow->CentreOnScreen();
    MainWindow->show();
    MainWindow->activateWindow();
    // After the options, whose language a message about the rules file speaks.
    Host.Run([this] { OddsForm->LoadRules(); });
}

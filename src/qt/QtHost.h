// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Qt implementation of everything that leaves the table logic: message boxes, modal windows,
// file dialogs, the desktop shell and picture files. It also keeps the list of open windows, so
// that after every event each of them is re-rendered from its form.
#include "Pictures.h"
#include "platform/Host.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <map>
#include <vector>

class FormDialog;
class QDialog;
class QWidget;

// Something on screen that shows a form and can bring itself in line with it.
class IView {
  public:
    virtual ~IView() = default;
    virtual void Render() = 0;
};

class QtHost : public IHost {
  public:
    static constexpr const char *ProgramName = "Vornak Black Jack";

    // Makes the dialog that shows a form; parent is the main window (or null before there is one).
    using DialogFactory = std::function<FormDialog *(TForm &form, QtHost &host, QWidget *parent)>;

    QtHost();
    ~QtHost() override;
    QtHost(const QtHost &) = delete;
    QtHost &operator=(const QtHost &) = delete;

    // The main window: rendered first, and the parent of every dialog.
    void SetMainView(IView *view, QWidget *window);
    // The dialog for a form. A form with no factory of its own is shown by a plain FormDialog,
    // built from its controls alone.
    void RegisterDialog(TForm &form, DialogFactory factory);
    // The dialog of a form once it has been shown (dialogs are made on first use and kept).
    FormDialog *DialogOf(const TForm &form) const;

    // Runs an event handler as the message loop does (an escaping error goes to the error box),
    // then re-renders every open window, and calls AfterEvent once the outermost handler is done.
    void Run(const std::function<void()> &handler);
    std::function<void()> AfterEvent;
    void RenderAll();
    // Work that follows every event handler, before the windows are rendered (in the order added).
    void AddAfterEvent(std::function<void()> work) { FAfterEvent.push_back(std::move(work)); }
    // A non-modal window that follows the table: rendered after the main window.
    void AddView(IView *view) { FViews.push_back(view); }
    void RemoveView(IView *view);

    PictureStore &Pictures() { return FPictures; }

    // Called, once the event loop runs, for every modal window this host shows: dialogs, message
    // boxes and file dialogs. Tests answer them through it; the program leaves it empty.
    std::function<void(QWidget &modal)> ModalShown;

    bool AskYesNo(const std::string &text, const std::string &caption, TAskIcon icon, TAskKind kind) override;
    void ShowMessage(const std::string &text) override;
    void ShowModal(TForm &form) override;
    bool OpenFile(TFileDialog &dialog) override;
    bool SaveFile(TFileDialog &dialog) override;
    bool ShellOpen(const std::string &target) override;
    std::string ShellPlace(const std::string &target) override;
    bool LoadPicture(const std::string &file) override;
    std::string PictureFailure(const std::string &file) override;
    void ShowError(const std::string &text) override;

    // The table's language for the texts the host makes itself (0 Russian, 1 English); English
    // until the program sets it.
    std::function<int()> TableLanguage;

  private:
    int Exec(QDialog &dialog);
    bool RunFileDialog(TFileDialog &dialog, bool save);
    FormDialog &DialogFor(TForm &form);

    IView *FMainView = nullptr;
    std::vector<IView *> FViews;
    std::vector<std::function<void()>> FAfterEvent;
    QPointer<QWidget> FMainWindow;
    std::map<const TForm *, DialogFactory> FFactories;
    std::map<const TForm *, QPointer<FormDialog>> FDialogs;
    std::vector<FormDialog *> FOpen; // modal dialogs now showing, innermost last
    int FDepth = 0;                  // handlers running, one inside another's modal window
    PictureStore FPictures;
};

// "Description|*.ext|Other|*.a;*.b" as Qt's name filters: "Description (*.ext)", "Other (*.a *.b)".
QStringList QtNameFilters(const std::string &filter);

// What ShellOpen hands to the desktop: a mail or web link as it is, a relative file name
// resolved like the pictures (or against the working folder when it exists nowhere), with the
// part after "#" as the link's fragment.
QUrl ShellTarget(const std::string &target);

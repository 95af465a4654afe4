// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtHost.h"
#include "FormDialog.h"
#include "platform/Application.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

#include <algorithm>

QtHost::QtHost() = default;

QtHost::~QtHost() {
    // Dialogs still alive have no parent window to take them down.
    for (auto &[form, dialog] : FDialogs)
        delete dialog.data();
}

void QtHost::SetMainView(IView *view, QWidget *window) {
    FMainView = view;
    FMainWindow = window;
}

void QtHost::RegisterDialog(TForm &form, DialogFactory factory) {
    FFactories[&form] = std::move(factory);
}

FormDialog *QtHost::DialogOf(const TForm &form) const {
    const auto found = FDialogs.find(&form);
    return found == FDialogs.end() ? nullptr : found->second.data();
}

FormDialog &QtHost::DialogFor(TForm &form) {
    if (FormDialog *dialog = DialogOf(form)) return *dialog;
    const auto factory = FFactories.find(&form);
    FormDialog *dialog = factory != FFactories.end() ? factory->second(form, *this, FMainWindow.data())
                                                     : new FormDialog(form, *this, FMainWindow.data());
    FDialogs[&form] = dialog;
    return *dialog;
}

void QtHost::Run(const std::function<void()> &handler) {
    auto dispatch = [this](const std::function<void()> &work) {
        try {
            Dispatch(*this, work);
        } catch (...) {
            // An error that is no std::exception still reaches the error box, with no text.
            ShowError("");
        }
    };
    ++FDepth;
    dispatch(handler);
    for (const std::function<void()> &work : FAfterEvent)
        dispatch(work);
    --FDepth;
    RenderAll();
    // An event inside a modal window runs while the handler that opened it is half-way: only
    // the end of the outermost handler leaves the table whole.
    if (FDepth == 0 && AfterEvent) AfterEvent();
}

void QtHost::RemoveView(IView *view) {
    FViews.erase(std::remove(FViews.begin(), FViews.end(), view), FViews.end());
}

void QtHost::RenderAll() {
    if (FMainView) FMainView->Render();
    for (IView *view : FViews)
        view->Render();
    // A dialog may close while rendering: walk a copy.
    const std::vector<FormDialog *> open = FOpen;
    for (FormDialog *dialog : open)
        dialog->Render();
}

int QtHost::Exec(QDialog &dialog) {
    if (ModalShown) {
        QTimer::singleShot(0, &dialog, [this, &dialog] {
            if (ModalShown) ModalShown(dialog);
        });
    }
    // Without a window manager nobody hands the activation back when a modal window closes, and
    // the keyboard would stay with a hidden window.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    const int result = dialog.exec();
    if (previous && previous != &dialog && previous->isVisible()) previous->activateWindow();
    return result;
}

bool QtHost::AskYesNo(const std::string &text, const std::string &caption, TAskIcon icon, TAskKind kind) {
    const QMessageBox::Icon shown = icon == TAskIcon::Warning ? QMessageBox::Warning : QMessageBox::Question;
    QMessageBox box(shown, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No);
    // The default button also holds the keyboard focus, so Space answers as Enter does.
    const QMessageBox::StandardButton standing = kind == TAskKind::Discards ? QMessageBox::No : QMessageBox::Yes;
    box.setDefaultButton(standing);
    QAbstractButton *byDefault = box.button(standing);
    box.setEscapeButton(box.button(kind == TAskKind::Keeps ? QMessageBox::Yes : QMessageBox::No));
    QTimer::singleShot(0, &box, [byDefault] { byDefault->setFocus(Qt::OtherFocusReason); });
    // Closing the box from its frame gives the escape button's answer.
    const int answer = Exec(box);
    if (kind == TAskKind::Keeps) return answer != QMessageBox::No;
    return answer == QMessageBox::Yes;
}

void QtHost::ShowMessage(const std::string &text) {
    QMessageBox box(QMessageBox::NoIcon, ProgramName, QString::fromStdString(text), QMessageBox::Ok);
    Exec(box);
}

void QtHost::ShowError(const std::string &text) {
    QMessageBox box(QMessageBox::Critical, ProgramName, QString::fromStdString(text), QMessageBox::Ok);
    Exec(box);
}

void QtHost::ShowModal(TForm &form) {
    FormDialog &dialog = DialogFor(form);
    if (std::find(FOpen.begin(), FOpen.end(), &dialog) != FOpen.end())
        throw Exception("The window \"" + form.Name + "\" is already open.");
    form.CloseRequested = false;
    form.FormShow();
    FOpen.push_back(&dialog);
    struct Closing {
        std::vector<FormDialog *> &open;
        ~Closing() { open.pop_back(); }
    } closing{FOpen};
    RenderAll();
    // A form that closed itself while being shown is not shown at all.
    if (!form.CloseRequested) Exec(dialog);
    form.FormClose();
}

bool QtHost::RunFileDialog(TFileDialog &request, bool save) {
    QFileDialog dialog(FMainWindow.data(), QString::fromStdString(request.Title));
    // The desktop's own dialog speaks the desktop's language; Qt's follows the table's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = QtNameFilters(request.Filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!request.DefaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.DefaultExt));
    dialog.setDirectory(QDir::currentPath());
    if (!request.FileName.empty()) dialog.selectFile(QString::fromStdString(request.FileName));
    if (Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    request.FileName = dialog.selectedFiles().constFirst().toStdString();
    return true;
}

bool QtHost::OpenFile(TFileDialog &dialog) {
    return RunFileDialog(dialog, false);
}
bool QtHost::SaveFile(TFileDialog &dialog) {
    return RunFileDialog(dialog, true);
}

bool QtHost::ShellOpen(const std::string &target) {
    return QDesktopServices::openUrl(ShellTarget(target));
}

std::string QtHost::ShellPlace(const std::string &target) {
    const QUrl url = ShellTarget(target);
    return (url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString()).toStdString();
}

bool QtHost::LoadPicture(const std::string &file) {
    return !FPictures.Get(file).isNull();
}

std::string QtHost::PictureFailure(const std::string &file) {
    return PictureProblemText(TableLanguage ? TableLanguage() : 1, file, FPictures.Problem(file));
}

QStringList QtNameFilters(const std::string &filter) {
    QStringList filters;
    const QStringList parts = QString::fromStdString(filter).split('|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(';', ' ');
        // Qt reads the patterns from the last parentheses, so a description that shows its own
        // "(*.vnk)" gives it up for the real ones.
        if (description.endsWith(')')) {
            const qsizetype open = description.lastIndexOf('(');
            const QString shown = description.mid(open + 1);
            if (open >= 0 && (shown.contains('*') || shown.contains('?')))
                description = description.left(open).trimmed();
        }
        filters << (description.isEmpty() ? patterns : description) + " (" + patterns + ")";
    }
    // A lone pattern with no description.
    if (filters.isEmpty() && !filter.empty()) filters << QString::fromStdString(filter);
    return filters;
}

QUrl ShellTarget(const std::string &target) {
    const QString text = QString::fromStdString(target);
    if (text.startsWith("mailto:", Qt::CaseInsensitive) || text.startsWith("http:", Qt::CaseInsensitive) ||
        text.startsWith("https:", Qt::CaseInsensitive))
        return QUrl(text, QUrl::TolerantMode);
    // A part of the page named after "#" is no part of the file's name.
    const size_t hash = target.find('#');
    const std::string file = target.substr(0, hash);
    QString path = ResolveDataFile(file);
    if (path.isEmpty()) path = QDir::current().absoluteFilePath(NormalisedFileName(file));
    QUrl url = QUrl::fromLocalFile(path);
    if (hash != std::string::npos) url.setFragment(QString::fromStdString(target.substr(hash + 1)));
    return url;
}

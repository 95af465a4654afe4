// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real program on the offscreen platform, driven through its widgets. Modal windows (the card
// picker, message boxes) are answered by handlers queued before the event that opens them.
#include "qt/ControlViews.h"
#include "qt/FormDialog.h"
#include "qt/QtApp.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <deque>
#include <functional>
#include <memory>

// Where the card pictures are when the test runs outside ctest: <build>/cards beside <build>/tests.
inline void FindCardPictures() {
    if (!qEnvironmentVariableIsEmpty("VBJ_CARDS_DIR")) return;
    qputenv("VBJ_CARDS_DIR",
            QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath().toLocal8Bit());
}

class QtTable {
  public:
    using ModalHandler = std::function<void(QWidget &)>;

    // Starts the program in a fresh, empty working folder and shows its main window. Message
    // boxes shown while the window opens (a missing options file) are acknowledged and kept.
    QtTable() {
        QDir::setCurrent(FFolder.path());
        FApp = std::make_unique<QtApp>();
        FApp->Host.ModalShown = [this](QWidget &modal) { Answer(modal); };
        FAcknowledgeAll = true;
        FApp->Show();
        FAcknowledgeAll = false;
        QCoreApplication::processEvents();
    }
    ~QtTable() {
        FApp.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    QtApp &App() { return *FApp; }
    TMainForm &Form() { return FApp->App.MainForm; }
    MainWindowView &Window() { return *FApp->MainWindow; }

    // The next modal window goes to this handler; one that has none left is closed and recorded.
    void Expect(ModalHandler handler) { FHandlers.push_back(std::move(handler)); }
    bool AllAnswered() const { return FHandlers.empty(); }
    const QStringList &Unexpected() const { return FUnexpected; }
    const QStringList &StartupMessages() const { return FStartupMessages; }

    template <class W = QWidget> W *Widget(const char *name) {
        return Window().findChild<W *>(QString::fromLatin1(name));
    }
    TControl *Control(const char *name) {
        for (TControl *control : Form().Controls)
            if (control->Name == name) return control;
        return nullptr;
    }
    // The widget of a card place, a split hand's radio button or a mark is made when it is first
    // shown: a control without one shows nothing.
    bool Shows(const char *name) {
        const QWidget *widget = Widget(name);
        return widget && widget->isVisible();
    }
    QString PictureOf(const char *name) {
        const auto *image = Widget<CardImage>(name);
        return image ? image->PictureFile() : QString();
    }
    // Where a control lies in its parent's widget: where its widget lies, or will once it is made.
    QRect PlaceOf(const char *name) {
        if (const QWidget *widget = Widget(name)) return widget->geometry();
        const TControl *control = Control(name);
        return control ? QRect(control->Left, control->Top, control->Width, control->Height) : QRect();
    }
    QAction *Action(const TMenuItem &item) { return Window().ActionOf(item); }

    // Makes the main window the active one again, as the window manager does when a modal window
    // closes; the offscreen platform has none. Window shortcuts act only in the active window.
    void Activate() {
        Window().activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &Window());
    }

    // Clicks the real Add button of a box (0 = the dealer); the picker that opens is answered by
    // a click on the named picture ("Image2" is the king).
    void EnterCard(int box, const char *picture) {
        Expect([picture](QWidget &modal) { ClickPicture(modal, picture); });
        QToolButton *button = Widget<QToolButton>(box == 0 ? "AddD" : qPrintable(QString("Add%1").arg(box)));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static void ClickPicture(QWidget &picker, const char *picture) {
        auto *image = picker.findChild<CardImage *>(QString::fromLatin1(picture));
        QVERIFY2(image, picture);
        QTest::mouseClick(image, Qt::LeftButton);
    }

    // Presses a message box's button of this role.
    static void Press(QWidget &modal, QMessageBox::StandardButton which) {
        auto *box = qobject_cast<QMessageBox *>(&modal);
        QVERIFY2(box, qPrintable("not a message box: " + modal.objectName()));
        QTest::mouseClick(box->button(which), Qt::LeftButton);
    }

  private:
    void Answer(QWidget &modal) {
        if (FAcknowledgeAll) {
            if (auto *box = qobject_cast<QMessageBox *>(&modal)) FStartupMessages << box->text();
            modal.close();
            return;
        }
        if (FHandlers.empty()) {
            auto *box = qobject_cast<QMessageBox *>(&modal);
            FUnexpected << (box ? box->text() : modal.objectName());
            modal.close();
            return;
        }
        ModalHandler handler = std::move(FHandlers.front());
        FHandlers.pop_front();
        handler(modal);
    }

    QTemporaryDir FFolder;
    std::unique_ptr<QtApp> FApp;
    std::deque<ModalHandler> FHandlers;
    QStringList FUnexpected, FStartupMessages;
    bool FAcknowledgeAll = false;
};

// Runs a test object's slots on one offscreen screen of the given size in logical pixels (under a
// real display, on whatever screen it has): for the tests of where windows go.
template <class Test> int RunOnScreen(int width, int height, int argc, char **argv) {
    QTemporaryDir folder;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        QFile config(folder.filePath("screen.json"));
        if (!config.open(QIODevice::WriteOnly)) return 1;
        config.write(QString(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": %1, "height": %2,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                         .arg(width)
                         .arg(height)
                         .toUtf8());
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

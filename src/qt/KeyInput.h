// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a key press means to the table's keys: the special keys, or the character the key gives
// (the keypad's too), independent of Qt in what it hands on.
#include "practice/PracticeForm.h"
#include "table/TableKeys.h"

#include <QtGlobal>

#include <optional>

class QKeyEvent;

// Nothing for keys the table leaves to the widgets and menus (Alt, Tab, Esc, F-keys).
std::optional<TTableKeys::TStroke> TableStrokeOf(const QKeyEvent &event);
// The same for the practice's keys: Esc, Backspace and the F-keys too; nothing for keys the practice
// leaves to the widgets (Alt, Tab, the arrows).
std::optional<TPracticeForm::TStroke> PracticeStrokeOf(const QKeyEvent &event);
// The digit of a key of the top row by its place (its scan code), whatever the layout and Shift
// make it type; 0 for any other key.
char32_t DigitOfKeyPlace(quint32 scanCode);
// The digit of a keypad key, NumLock on or off (the key code of a key that comes with the keypad
// flag); 0 for the keypad's other keys.
char32_t KeypadDigitOf(int key);

#include <QObject>
#include <QPointer>
#include <QWidget>

class QtHost;

// Hands the table's keys, pressed anywhere in the main window, to the table before any widget
// takes them; the rest go their usual way. Nothing is taken while a modal window is open. While a
// practice shoe is on the table the keys are the practice's.
class TableKeyFilter : public QObject {
  public:
    TableKeyFilter(TTableKeys &keys, QtHost &host, QWidget &window, TPracticeForm *practice = nullptr);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    TTableKeys &FKeys;
    TPracticeForm *FPractice;
    QtHost &FHost;
    QPointer<QWidget> FWindow;
};

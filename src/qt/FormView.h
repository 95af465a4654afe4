// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Qt picture of one toolkit-free form: one widget per control, placed at the control's
// position inside its parent's widget, and a Render() that copies the controls' state onto the
// widgets. The view keeps no table state of its own; it only remembers what it last put on screen.
#include "platform/Controls.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class ControlView;
class QtHost;
class QWidget;

QColor ToQColor(TColor color);
// A caption as plain text: the "&" that marks an access key is taken out, "&&" stays one "&".
QString WithoutAccessMarks(const std::string &caption);

class FormView {
  public:
    // Builds the widgets of every control of the form inside client.
    FormView(TForm &form, QtHost &host, QWidget &client);
    ~FormView();
    FormView(const FormView &) = delete;
    FormView &operator=(const FormView &) = delete;

    // Brings every widget in line with its control; touches only what changed since the last call.
    void Render();

    // Runs an event handler the way the message loop does, then re-renders every open window.
    void Run(const std::function<void()> &handler);

    TForm &Form() const { return FForm; }
    QtHost &Host() const { return FHost; }
    QWidget &Client() const { return FClient; }
    ControlView *ViewOf(const TControl &control) const;
    QWidget *WidgetOf(const TControl &control) const;

    // The background a control shows: its own colour, or through ParentColor that of its parents.
    static TColor BackgroundOf(const TControl &control);
    // The font a control writes with: its own, or through ParentFont that of its parents.
    static const TFont &FontOf(const TControl &control);

  private:
    TForm &FForm;
    QtHost &FHost;
    QWidget &FClient;
    std::vector<std::unique_ptr<ControlView>> FViews;
    std::unordered_map<const TControl *, ControlView *> FByControl;
    TColor FBackground = -1;
};

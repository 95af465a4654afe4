// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Qt picture of one toolkit-free form: one widget per control, placed at the control's
// position inside its parent's widget, and a Render() that copies the controls' state onto the
// widgets. The view keeps no table state of its own; it only remembers what it last put on screen.
// A window may have the widgets of its hidden controls made only once they are first to be seen
// (the table's hundreds of empty card places): they lie and take the keyboard in the same order
// as if they had been made with the rest.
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
    enum class TMaking {
        All,      // every control's widget from the start
        WhenShown // a control without controls of its own gets its widget when it is first shown
    };
    // Builds the widgets of the controls of the form inside client: every one, or those that are
    // shown or hold other controls.
    FormView(TForm &form, QtHost &host, QWidget &client, TMaking making = TMaking::All);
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
    // Null for a control that is not the form's, or whose widget waits until it is first shown.
    ControlView *ViewOf(const TControl &control) const;
    QWidget *WidgetOf(const TControl &control) const;

    // The background a control shows: its own colour, or through ParentColor that of its parents.
    static TColor BackgroundOf(const TControl &control);
    // The font a control writes with: its own, or through ParentFont that of its parents.
    static const TFont &FontOf(const TControl &control);

  private:
    struct Place {
        TControl *control;
        std::unique_ptr<ControlView> view;
        // Among the widgets of one parent, one of a higher layer lies over one of a lower layer.
        int layer = 0;
        bool waits = false; // its widget is made when the control is first shown
    };
    void Make(Place &place);
    void MakeLate(Place &place);

    TForm &FForm;
    QtHost &FHost;
    QWidget &FClient;
    std::vector<Place> FPlaces; // in the form's order of its controls
    std::unordered_map<const TControl *, size_t> FIndex;
    TColor FBackground = -1;
};

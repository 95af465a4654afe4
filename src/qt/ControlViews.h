// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One view per control: the widget that shows it and the code that keeps the widget in step.
// New control types get their view through ControlViewRegistry::Register, without touching the
// form views.
#include "FormView.h"
#include "Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

// Whether the control's widget shows: a visible control, but for an empty picture that clicks
// through, which draws nothing.
bool ShownOnScreen(const TControl &control);

class ControlView {
  public:
    ControlView(TControl &control, QWidget *widget);
    virtual ~ControlView() = default;
    ControlView(const ControlView &) = delete;
    ControlView &operator=(const ControlView &) = delete;

    TControl &Control() const { return FControl; }
    QWidget *Widget() const { return FWidget; }

    // Position, size, visibility, enabled state, hint, cursor and font; a derived view adds its own.
    virtual void Render(FormView &view);

  protected:
    // Text colour in the given role and, for a control with a colour of its own, a filled
    // background; unchanged values are not set again.
    void SyncColors(QPalette::ColorRole textRole, TColor text, bool ownBackground, TColor background);

  private:
    TControl &FControl;
    QWidget *FWidget;
    bool FRendered = false;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = false, FEnabled = false;
    std::string FHint;
    TCursor FCursor = TCursor::Default;
    TFont FFont;
    bool FColorsSet = false;
    TColor FTextColor = 0, FBackground = 0;
    bool FOwnBackground = false;
};

// A view for a control type nobody registered: placed and shown, but drawn empty.
using PlainControlView = ControlView;

class LabelView : public ControlView {
  public:
    LabelView(TLabel &label, QWidget &parent);
    void Render(FormView &view) override;
    QLabel *Label() const { return FLabel; }

  private:
    TLabel &FModel;
    QLabel *FLabel;
    std::string FCaption;
    bool FCaptionSet = false;
    int FAlignment = -1;
    bool FWordWrap = false;
};

class GroupBoxView : public ControlView {
  public:
    GroupBoxView(TGroupBox &box, QWidget &parent);
    void Render(FormView &view) override;
    FrameBox *Box() const { return FBox; }

  private:
    TGroupBox &FModel;
    FrameBox *FBox;
    std::string FCaption;
    bool FCaptionSet = false;
};

class ButtonView : public ControlView {
  public:
    ButtonView(TButton &button, QWidget &parent, FormView &view);
    void Render(FormView &view) override;
    QToolButton *Button() const { return FButton; }

  private:
    TButton &FModel;
    QToolButton *FButton;
    std::string FCaption, FGlyph;
    bool FCaptionSet = false, FGlyphSet = false;
};

class RadioButtonView : public ControlView {
  public:
    RadioButtonView(TRadioButton &radio, QWidget &parent, FormView &view);
    void Render(FormView &view) override;
    QRadioButton *Radio() const { return FRadio; }

  private:
    TRadioButton &FModel;
    InertRadio *FRadio;
    std::string FCaption;
    bool FCaptionSet = false;
};

class CheckBoxView : public ControlView {
  public:
    CheckBoxView(TCheckBox &check, QWidget &parent, FormView &view);
    void Render(FormView &view) override;
    QCheckBox *Check() const { return FCheck; }

  private:
    TCheckBox &FModel;
    InertCheck *FCheck;
    std::string FCaption;
    bool FCaptionSet = false;
};

class ImageView : public ControlView {
  public:
    ImageView(TImage &image, QWidget &parent, FormView &view);
    void Render(FormView &view) override;
    CardImage *Image() const { return FImage; }

  private:
    TImage &FModel;
    CardImage *FImage;
    std::string FFile;
    bool FMissing = false, FPictureSet = false;
};

class FrameView : public ControlView {
  public:
    FrameView(TFrame &frame, QWidget &parent);
    void Render(FormView &view) override;
    MarkBox *Box() const { return FBox; }

  private:
    TFrame &FModel;
    MarkBox *FBox;
};

class GridView : public ControlView {
  public:
    GridView(TStringGrid &grid, QWidget &parent);
    void Render(FormView &view) override;
    GridBox *Grid() const { return FGrid; }

  private:
    TStringGrid &FModel;
    GridBox *FGrid;
    std::vector<std::string> FCells;
    std::vector<int> FWidths;
    int FRowHeight = -1;
};

class TrackBarView : public ControlView {
  public:
    TrackBarView(TTrackBar &bar, QWidget &parent);
    void Render(FormView &view) override;
    TrackSlider *Slider() const { return FSlider; }

  private:
    TTrackBar &FModel;
    TrackSlider *FSlider;
};

class EditView : public ControlView {
  public:
    EditView(TEdit &edit, QWidget &parent, FormView &view);
    void Render(FormView &view) override;
    QLineEdit *Edit() const { return FEdit; }

  private:
    TEdit &FModel;
    QLineEdit *FEdit;
    std::string FText;
    bool FTextSet = false;
};

// Which view shows which control type. The standard controls are registered from the start; a
// new control type is added with Register<TNewControl>(creator) before the first form view of a
// window that holds one is built.
class ControlViewRegistry {
  public:
    using Creator = std::function<std::unique_ptr<ControlView>(TControl &, QWidget &parent, FormView &)>;

    static ControlViewRegistry &Instance();

    // Controls of type T, and of types derived from T that have no creator of their own, are shown
    // by the creator. A later registration for the same type replaces the earlier one.
    template <class T, class F> void Register(F creator) {
        Add(
            typeid(T), [](TControl &control) { return dynamic_cast<T *>(&control) != nullptr; },
            [creator](TControl &control, QWidget &parent, FormView &view) {
                return creator(static_cast<T &>(control), parent, view);
            });
    }

    // The view of a control: the creator of its exact type, else that of the nearest registered
    // base type, else a plain placeholder widget.
    std::unique_ptr<ControlView> Create(TControl &control, QWidget &parent, FormView &view) const;

  private:
    ControlViewRegistry();
    void Add(std::type_index type, std::function<bool(TControl &)> matches, Creator creator);
    struct Entry {
        std::type_index type;
        std::function<bool(TControl &)> matches;
        Creator create;
    };
    std::vector<Entry> FEntries;
};

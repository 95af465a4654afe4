// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Toolkit-free controls: the state of every widget that the table logic reads or writes.
// The Qt layer only mirrors these objects on screen; nothing here knows about Qt.
#include "Colors.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class IHost;

class TObject {
  public:
    explicit TObject(std::string name = {}) : Name(std::move(name)) {}
    TObject(const TObject &) = delete;
    TObject &operator=(const TObject &) = delete;
    virtual ~TObject() = default;
    std::string Name;
};

using TNotifyEvent = std::function<void(TObject *)>;

// An error raised inside a handler; it travels to the application's error box.
class Exception : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
class EFOpenError : public Exception {
  public:
    using Exception::Exception;
};

enum class TAlignment { LeftJustify, Center, RightJustify };
enum class TCursor { Default, HandPoint };

struct TFont {
    std::string Name = "Courier New";
    int Size = 16; // pixel height of the characters
    TColor Color = clNavy;
    bool Bold = false;
    bool Underline = false;
    bool operator==(const TFont &) const = default;
};

inline TFont MakeFont(const char *name, int size, TColor color, bool bold = false, bool underline = false) {
    TFont font;
    font.Name = name;
    font.Size = size;
    font.Color = color;
    font.Bold = bold;
    font.Underline = underline;
    return font;
}

class TControl : public TObject {
  public:
    using TObject::TObject;
    void SetBounds(int left, int top, int width, int height) {
        Left = left;
        Top = top;
        Width = width;
        Height = height;
    }
    TControl *Parent = nullptr;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
    bool Enabled = true;
    std::string Caption;
    TFont Font;
    TColor Color = clTeal;
    bool ParentColor = true; // take the background of the parent
    bool ParentFont = true;  // take the font of the parent; off once a control has a font of its own
    std::string Hint;
    TCursor Cursor = TCursor::Default;
};

class TLabel : public TControl {
  public:
    using TControl::TControl;
    TAlignment Alignment = TAlignment::LeftJustify;
    bool CenterVertically = false;
    bool WordWrap = false;
    TNotifyEvent OnClick, OnMouseEnter, OnMouseLeave;
};

class TGroupBox : public TControl {
  public:
    using TControl::TControl;
};

class TButton : public TControl {
  public:
    using TControl::TControl;
    std::string Glyph; // name of the small picture drawn above the caption
    bool Default = false;
    TNotifyEvent OnClick;
    // A user's click: a disabled or hidden button takes none.
    void Click() {
        if (Enabled && Visible && OnClick) OnClick(this);
    }
};

// Check box and radio button share the rule that a change of state made from code runs the
// click handler, exactly as a user's click would, and nothing happens when the state stays.
class TRadioButton : public TControl {
  public:
    using TControl::TControl;
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);
    void Click() {
        if (Enabled && Visible) SetChecked(true);
    }
    // Puts back a kept state as plain data: no click handler runs and the group is left alone,
    // since each of its buttons gets its own kept state.
    void RestoreChecked(bool value) { FChecked = value; }
    std::vector<TRadioButton *> *Group = nullptr; // the radio buttons of one parent
    TNotifyEvent OnClick;

  private:
    bool FChecked = false;
};

class TCheckBox : public TControl {
  public:
    using TControl::TControl;
    bool Checked() const { return FChecked; }
    void SetChecked(bool value) {
        if (value == FChecked) return;
        FChecked = value;
        if (OnClick) OnClick(this);
    }
    void Click() {
        if (Enabled && Visible) SetChecked(!FChecked);
    }
    TNotifyEvent OnClick;
    void RestoreChecked(bool value) { FChecked = value; }

  private:
    bool FChecked = false;
};

// A picture control. The file is read through the host, so a missing file fails exactly where
// the picture is loaded.
class TImage : public TControl {
  public:
    using TControl::TControl;
    const std::string &PictureFile() const { return FPictureFile; }
    bool HasPicture() const { return !FPictureFile.empty(); }
    // The file could not be read: the view draws a plain face for the card instead.
    bool PictureMissing() const { return FMissing; }
    void LoadFromFile(IHost &host, const std::string &file);
    void Assign(const TImage &other) {
        FPictureFile = other.FPictureFile;
        FMissing = other.FMissing;
    }
    void Clear() {
        FPictureFile.clear();
        FMissing = false;
    }
    // Puts back a picture state saved earlier, without reading the file again.
    void Restore(const std::string &file, bool missing) {
        FPictureFile = file;
        FMissing = missing;
    }
    TNotifyEvent OnClick, OnDblClick, OnContextPopup;
    // Without a picture it takes no clicks: they reach what lies beneath (a card it overlaps).
    bool ClickThroughWhenEmpty = false;
    // A few letters drawn on the picture's upper right corner, such as the key that picks the card.
    std::string Badge;

  private:
    std::string FPictureFile;
    bool FMissing = false;
};

class TStringGrid : public TControl {
  public:
    TStringGrid(std::string name, int cols, int rows)
        : TControl(std::move(name)), ColCount(cols), RowCount(rows), ColWidths(cols, 64),
          FCells(static_cast<size_t>(cols * rows)) {}
    std::string &Cells(int col, int row) { return FCells.at(static_cast<size_t>(row * ColCount + col)); }
    const std::string &Cells(int col, int row) const {
        return FCells.at(static_cast<size_t>(row * ColCount + col));
    }
    const int ColCount, RowCount;
    std::vector<int> ColWidths;
    int DefaultRowHeight = 20;
    int FixedCols = 1, FixedRows = 1;

  private:
    std::vector<std::string> FCells;
};

// A rectangle drawn as a border only: it marks a place on the window and takes no clicks.
class TFrame : public TControl {
  public:
    using TControl::TControl;
    int PenWidth = 2;
    TColor PenColor = clYellow;
};

class TTrackBar : public TControl {
  public:
    using TControl::TControl;
    int Min = -10, Max = 10;
    int SelStart = -10, SelEnd = 0;
    int Frequency = 1;
    int Position() const { return FPosition; }
    void SetPosition(int value) { FPosition = value < Min ? Min : (value > Max ? Max : value); }

  private:
    int FPosition = 0;
};

class TEdit : public TControl {
  public:
    using TControl::TControl;
    const std::string &Text() const { return FText; }
    // Every change of the text runs the change handler.
    void SetText(const std::string &value) {
        if (value == FText) return;
        FText = value;
        if (OnChange) OnChange(this);
    }
    TNotifyEvent OnChange;

  private:
    std::string FText;
};

class TTimer : public TObject {
  public:
    using TObject::TObject;
    bool Enabled = true;
    int Interval = 1000;
    TNotifyEvent OnTimer;
};

class TMenuItem : public TObject {
  public:
    explicit TMenuItem(std::string name = {}, std::string caption = {})
        : TObject(std::move(name)), Caption(std::move(caption)) {}
    std::string Caption;
    std::string ShortCut; // "F1", "F2" or empty
    bool Enabled = true;
    bool Checked = false;
    bool Visible = true;
    std::vector<TMenuItem *> Items;
    TNotifyEvent OnClick;
    bool IsSeparator() const { return Caption == "-"; }
    TMenuItem &Add(TMenuItem &child) {
        Items.push_back(&child);
        return *this;
    }
    void Click() {
        if (Enabled && Visible && OnClick) OnClick(this);
    }
};

// A window. Shown modally through the host; Close() ends the modal showing.
class TForm : public TControl {
  public:
    using TControl::TControl;
    int ClientWidth = 0, ClientHeight = 0;
    bool Resizable = false;
    std::vector<TMenuItem *> Menu; // the menu bar, top-level items in order
    // Every control of the window in creation order, parents before their children; the view
    // builds its widgets from this list.
    std::vector<TControl *> Controls;
    void Own(TControl &control, TControl *parent) {
        control.Parent = parent;
        Controls.push_back(&control);
    }
    // Owns a control under `parent` (the form or one of its controls) and puts it in its place.
    void Place(TControl &control, TControl *parent, int left, int top, int width, int height) {
        Own(control, parent);
        control.SetBounds(left, top, width, height);
    }
    virtual void FormShow() {}
    virtual void FormClose() {}
    // The kind of each control, as TFormState works it out once (see FormState.cpp).
    mutable std::vector<std::uint8_t> StateKinds;
    void Close() { CloseRequested = true; }
    bool CloseRequested = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colour grid of the options dialog: sixteen colours in a 4 x 4 grid with a text colour pick
// (primary button) and a background pick (any other button), each marked on its cell.
#include "ControlViews.h"
#include "platform/MoreControls.h"

#include <QAbstractButton>
#include <QWidget>

#include <array>
#include <functional>

class ColorGridWidget : public QWidget {
  public:
    static constexpr int Columns = 4;
    static constexpr int NoPick = TColorGrid::NoPick;

    explicit ColorGridWidget(QWidget *parent);

    // The colour of each cell, row by row.
    void SetColors(const std::array<QColor, 16> &colors);
    // The picks shown by the markers; NoPick marks nothing.
    void SetPicks(int foreground, int background);
    int Foreground() const { return FForeground; }
    int Background() const { return FBackground; }
    // The cell under a point of the widget, or NoPick.
    int CellAt(const QPoint &pos) const;
    QRect CellRect(int index) const;

    // A press on a cell, and every further cell the held button passes over.
    std::function<void(int index, Qt::MouseButton button)> OnPick;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    std::array<QColor, 16> FColors;
    int FForeground = NoPick, FBackground = NoPick;
    Qt::MouseButton FHeld = Qt::NoButton;
    int FLastCell = NoPick;
};

class ColorGridView : public ControlView {
  public:
    ColorGridView(TColorGrid &grid, QWidget &parent, FormView &view);
    void Render(FormView &view) override;
    ColorGridWidget *Grid() const { return FGrid; }

  private:
    TColorGrid &FModel;
    ColorGridWidget *FGrid;
};

// The arrows of an up-down control. The edit it is attached to becomes read-only: only the
// arrows (and the Up and Down keys in the edit) change the number.
class UpDownWidget : public QWidget {
  public:
    explicit UpDownWidget(QWidget *parent);
    QAbstractButton *UpButton() const { return FUp; }
    QAbstractButton *DownButton() const { return FDown; }
    std::function<void(bool up)> OnStep;

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    QAbstractButton *FUp, *FDown;
};

class UpDownView : public ControlView {
  public:
    UpDownView(TUpDown &upDown, QWidget &parent, FormView &view);
    ~UpDownView() override;
    void Render(FormView &view) override;
    UpDownWidget *Arrows() const { return FArrows; }

  private:
    TUpDown &FModel;
    UpDownWidget *FArrows;
    QObject *FKeys = nullptr;
    TColor FEditColor = -1;
};

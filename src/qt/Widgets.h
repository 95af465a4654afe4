// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Widgets that draw a control the way the table expects where Qt's own look differs.
#include <QCheckBox>
#include <QGroupBox>
#include <QPixmap>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <vector>

// A group box with its caption set into the top line of the frame, and its children placed from
// the box's own top-left corner, so positions taken from the layout numbers land where they should.
class FrameBox : public QGroupBox {
  public:
    explicit FrameBox(QWidget *parent) : QGroupBox(parent) {}
    void SetBackground(const QColor &color);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QColor FBackground;
};

// A button with its caption under its glyph that shows when it holds the keyboard focus: the
// style draws no focus frame on such buttons, and Space would press an unseen button.
class FocusButton : public QToolButton {
  public:
    explicit FocusButton(QWidget *parent) : QToolButton(parent) {}

  protected:
    void paintEvent(QPaintEvent *event) override;
};

// A border drawn inside the widget's rectangle; the inside stays see-through.
class MarkBox : public QWidget {
  public:
    explicit MarkBox(QWidget *parent) : QWidget(parent) {}
    void SetPen(const QColor &color, int width);
    QColor PenColor() const { return FColor; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QColor FColor;
    int FWidth = 0;
};

// A picture drawn centred and scaled in proportion; reports clicks, double clicks and the
// context-menu request (right click).
class CardImage : public QWidget {
  public:
    explicit CardImage(QWidget *parent) : QWidget(parent) {}
    // An empty file name shows nothing. The picture of a named file comes from `load` when it is
    // first drawn or looked at (a window that is never painted reads no pictures); a null pixmap,
    // or no `load`, shows the plain face.
    void SetPicture(const QString &file, std::function<QPixmap()> load, const QString &plainRank);
    const QString &PictureFile() const { return FFile; }
    const QPixmap &Picture() const;
    bool ShowsPlainFace() const { return !FFile.isEmpty() && Picture().isNull(); }
    const QString &PlainRank() const { return FRank; }
    // Letters on the upper right corner of whatever is shown, in a box of their own so that they
    // read on any picture.
    void SetBadge(const QString &badge);
    const QString &Badge() const { return FBadge; }
    // Where the badge is drawn; empty without one.
    QRect BadgeRect() const;

    std::function<void()> OnClick, OnDoubleClick, OnContextPopup;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    QString FFile, FRank, FBadge;
    mutable std::function<QPixmap()> FLoad; // until the picture is first wanted
    mutable QPixmap FPixmap;
    QPixmap FScaled;
    bool FPressed = false;
    bool FSwallowRelease = false; // the release that ends a double click is no new click
};

// A display-only grid: fixed heading row and column, given column widths and row height, no
// scroll bars; it stays fully readable when disabled.
class GridBox : public QWidget {
  public:
    explicit GridBox(QWidget *parent) : QWidget(parent) {}
    void SetShape(int cols, int rows, const std::vector<int> &widths, int rowHeight, int fixedCols,
                  int fixedRows);
    void SetCell(int col, int row, const QString &text);
    QString Cell(int col, int row) const;
    // Where a cell is painted, its bevel included; empty for a cell the grid does not have.
    QRect CellRect(int col, int row) const;
    void SetColors(const QColor &background, const QColor &text);
    int ColumnCount() const { return FCols; }
    int RowCount() const { return FRows; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    int FCols = 0, FRows = 0, FRowHeight = 20, FFixedCols = 1, FFixedRows = 1;
    std::vector<int> FWidths;
    std::vector<QString> FCells;
    QColor FBackground = Qt::white, FText = Qt::black;
};

// A horizontal gauge with ticks above and a selected stretch drawn in its groove.
class TrackSlider : public QSlider {
  public:
    explicit TrackSlider(QWidget *parent);
    void SetSelection(int start, int end);
    int SelectionStart() const { return FSelStart; }
    int SelectionEnd() const { return FSelEnd; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    int FSelStart = 0, FSelEnd = 0;
};

// Radio button and check box whose state only the table logic sets: a click is reported, and the
// next render shows whatever state the logic chose.
// As in the original toolkit, the whole control takes the click, not only the mark and its text.
class InertRadio : public QRadioButton {
  public:
    explicit InertRadio(QWidget *parent) : QRadioButton(parent) { setAutoExclusive(false); }

  protected:
    void nextCheckState() override {}
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

class InertCheck : public QCheckBox {
  public:
    explicit InertCheck(QWidget *parent) : QCheckBox(parent) {}

  protected:
    void nextCheckState() override {}
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

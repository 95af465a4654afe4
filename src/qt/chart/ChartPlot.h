// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line chart's plot, drawn by Qt Charts in a library of its own (vbj_chart_plot) that the
// program loads the first time a chart is made: Qt Charts and the OpenGL libraries it pulls in cost
// a start that shows no chart a good share of its CPU. Only this interface crosses over; the plot
// takes the model's numbers and texts and the colours already worked out, and needs nothing else
// of the program.
#include "platform/MoreControls.h"

#include <QColor>

#include <vector>

class QWidget;

// The model's colours as the plot draws them.
struct TPlotColors {
    QColor text, background, grid;
    std::vector<QColor> series; // one per series of the model
};

class IChartPlot {
  public:
    virtual ~IChartPlot() = default;
    // The plot's widget (a QChartView), a child of the widget it was made in.
    virtual QWidget *Widget() const = 0;
    // Throws the series and axes away and makes them again from the model, in the widget's
    // present font and size.
    virtual void Rebuild(const TChart &model, const TPlotColors &colors) = 0;
};

// The library's one entry: a new plot in `parent`, owned by the caller (its widget by the parent).
#define VBJ_CHART_PLOT_ENTRY "VbjMakeChartPlot"
extern "C" IChartPlot *VbjMakeChartPlot(QWidget *parent);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line chart control: one line per series against a shared x axis and a left, and optionally a
// right, value axis. The plot itself is Qt Charts', in the library loaded with the first chart
// (chart/ChartPlot.h).
#include "ControlViews.h"
#include "platform/MoreControls.h"

#include <QFont>
#include <QSize>

#include <memory>

class IChartPlot;

class ChartView : public ControlView {
  public:
    ChartView(TChart &chart, QWidget &parent);
    ~ChartView() override;
    void Render(FormView &view) override;

  private:
    ChartView(TChart &chart, std::unique_ptr<IChartPlot> plot, QWidget &parent);

    TChart &FModel;
    // Null when the plot's library cannot be loaded: the control is then an empty widget.
    std::unique_ptr<IChartPlot> FPlot;
    bool FBuilt = false;
    int FRevision = 0;
    QFont FFont;
    QSize FSize;
};

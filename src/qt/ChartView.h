// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line chart control drawn by Qt Charts: one line per series against a shared x axis and a
// left, and optionally a right, value axis.
#include "ControlViews.h"
#include "platform/MoreControls.h"

#include <QChartView>
#include <QFont>
#include <QSize>

class ChartView : public ControlView {
  public:
    ChartView(TChart &chart, QWidget &parent);
    void Render(FormView &view) override;
    QChartView *Chart() const { return FChart; }

  private:
    // Throws the series and axes away and makes them again from the model.
    void Rebuild();

    TChart &FModel;
    QChartView *FChart;
    bool FBuilt = false;
    int FRevision = 0;
    QFont FFont;
    QSize FSize;
};

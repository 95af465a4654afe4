// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartPlot.h"

#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// Each dash its own pattern, short enough to show in the legend's short stroke.
QPen PenOf(const TChart::TSeries &series, const QColor &color) {
    QPen pen(color, 2);
    // In pen widths: a dash of 4 pixels and a gap of 3, a dot of 1 and a gap of 3; flat ends, so
    // that a dot stays a dot.
    switch (series.Dash) {
    case TChart::TDash::Solid:
        break;
    case TChart::TDash::Dashed:
        pen.setDashPattern({2, 1.5});
        pen.setCapStyle(Qt::FlatCap);
        break;
    case TChart::TDash::Dotted:
        pen.setDashPattern({0.5, 1.5});
        pen.setCapStyle(Qt::FlatCap);
        break;
    }
    return pen;
}

class ChartPlot : public IChartPlot {
  public:
    explicit ChartPlot(QWidget *parent) : FChart(new QChartView(parent)) {
        QChart *plot = FChart->chart();
        // Every change is a new deal: a line that glides to its new place would show values never had.
        plot->setAnimationOptions(QChart::NoAnimation);
        plot->setBackgroundRoundness(0);
        plot->setDropShadowEnabled(false);
        // Every pixel the frame and the legend do not need goes to the plot.
        plot->setMargins(QMargins(2, 2, 2, 2));
        plot->layout()->setContentsMargins(0, 0, 0, 0);
        plot->legend()->setAlignment(Qt::AlignBottom);
        plot->legend()->setContentsMargins(0, 0, 0, 0);
        // Each entry drawn as its line, so the dashed reference line reads as one in the legend too.
        plot->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
        FChart->setRenderHint(QPainter::Antialiasing);
        FChart->setFrameShape(QFrame::NoFrame);
        FChart->setFocusPolicy(Qt::NoFocus);
    }

    QWidget *Widget() const override { return FChart; }

    void Rebuild(const TChart &model, const TPlotColors &colors) override {
        QChart *plot = FChart->chart();
        plot->removeAllSeries();
        for (QAbstractAxis *axis : plot->axes()) {
            plot->removeAxis(axis);
            delete axis;
        }

        const QColor &text = colors.text, &background = colors.background, &grid = colors.grid;
        const QFont font = FChart->font();
        QFont small = font;
        if (font.pixelSize() > 0) small.setPixelSize(std::max(8, font.pixelSize() * 5 / 6));

        // The widget's own background shows around the chart's rectangle while it is laid out.
        FChart->setBackgroundBrush(background);
        plot->setBackgroundBrush(background);
        plot->setBackgroundPen(Qt::NoPen);
        plot->setPlotAreaBackgroundBrush(background);
        plot->setPlotAreaBackgroundPen(QPen(grid));
        plot->setPlotAreaBackgroundVisible(true);
        QLegend *legend = plot->legend();
        legend->setFont(small);
        legend->setLabelColor(text);
        legend->setVisible(!model.Series.empty());

        // The theme dresses what is added to the chart; the model's look is set after it.
        // As many ticks as their labels have room for: a label squeezed by its neighbours would be
        // elided to dots. The plot takes what the legend, the labels and the titles leave.
        const int line = QFontMetrics(font).height();
        const int tall = std::clamp((FChart->height() - 5 * line) * 2 / (3 * line), 2, 6);
        const int wide = std::clamp((FChart->width() - 8 * line) / (4 * line), 2, 6);
        auto makeAxis = [&](const TChart::TAxis &axisModel, Qt::Alignment side) {
            auto *axis = new QValueAxis;
            plot->addAxis(axis, side);
            const TAxisTicks drawn =
                DrawableAxis(axisModel.Min, axisModel.Max, axisModel.Step, side == Qt::AlignBottom ? wide : tall);
            axis->setRange(drawn.Min, drawn.Max);
            if (drawn.Step > 0) {
                axis->setTickType(QValueAxis::TicksDynamic);
                axis->setTickAnchor(0);
                axis->setTickInterval(drawn.Step);
            }
            axis->setLabelFormat("%g");
            axis->setTitleText(QString::fromStdString(axisModel.Title));
            axis->setTitleVisible(!axisModel.Title.empty());
            axis->setLabelsFont(font);
            axis->setTitleFont(font);
            axis->setLabelsColor(text);
            axis->setTitleBrush(text);
            axis->setLinePenColor(text);
            axis->setGridLineColor(grid);
            return axis;
        };
        QValueAxis *x = makeAxis(model.X, Qt::AlignBottom);
        QValueAxis *left = makeAxis(model.Left, Qt::AlignLeft);
        QValueAxis *right = nullptr;
        if (model.HasRight) {
            right = makeAxis(model.Right, Qt::AlignRight);
            // Its ticks fall on the left axis's grid, or elsewhere: a second grid adds nothing.
            right->setGridLineVisible(false);
        }

        for (size_t i = 0; i < model.Series.size(); ++i) {
            const TChart::TSeries &series = model.Series[i];
            auto *lineSeries = new QLineSeries;
            lineSeries->setName(QString::fromStdString(series.Name));
            QList<QPointF> points;
            points.reserve(static_cast<qsizetype>(series.Points.size()));
            // A point that is no number has no place on the plot.
            for (const TChart::TPoint &point : series.Points)
                if (std::isfinite(point.X) && std::isfinite(point.Y)) points.append(QPointF(point.X, point.Y));
            lineSeries->replace(points);
            plot->addSeries(lineSeries);
            lineSeries->setPen(PenOf(series, i < colors.series.size() ? colors.series[i] : text));
            lineSeries->setPointsVisible(series.Markers);
            lineSeries->attachAxis(x);
            lineSeries->attachAxis(series.RightAxis && right ? right : left);
        }
    }

  private:
    QChartView *FChart;
};

} // namespace

extern "C" IChartPlot *VbjMakeChartPlot(QWidget *parent) {
    return new ChartPlot(parent);
}

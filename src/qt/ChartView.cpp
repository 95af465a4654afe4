// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartView.h"
#include "chart/ChartPlot.h"
#include "platform/Contrast.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

// Set by the build: the plot library's file name, and where an installed program finds it,
// relative to the program's folder.
#ifndef VBJ_CHART_LIBRARY
#define VBJ_CHART_LIBRARY "libvbj_chart_plot.so"
#endif
#ifndef VBJ_CHART_FROM_BIN
#define VBJ_CHART_FROM_BIN "../lib/vornak-blackjack"
#endif

namespace {

using PlotMaker = IChartPlot *(*)(QWidget *);

// The plot library's entry, loaded once: beside the program (the build's layout), where the install
// puts it, else by the system's search for libraries, which also finds one a test links in. The
// library stays loaded to the end.
PlotMaker MakerOfPlots() {
    static const PlotMaker maker = []() -> PlotMaker {
        const QDir program(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString());
        QStringList problems;
        for (const QString &file : {program.filePath(VBJ_CHART_LIBRARY),
                                    QDir::cleanPath(program.filePath(VBJ_CHART_FROM_BIN "/" VBJ_CHART_LIBRARY)),
                                    QString(VBJ_CHART_LIBRARY)}) {
            QLibrary library(file);
            if (auto make = reinterpret_cast<PlotMaker>(library.resolve(VBJ_CHART_PLOT_ENTRY))) return make;
            problems << library.errorString();
        }
        qWarning("No chart can be drawn: %s", qPrintable(problems.join("; ")));
        return nullptr;
    }();
    return maker;
}

std::unique_ptr<IChartPlot> MakePlot(QWidget &parent) {
    const PlotMaker make = MakerOfPlots();
    return std::unique_ptr<IChartPlot>(make ? make(&parent) : nullptr);
}

} // namespace

ChartView::ChartView(TChart &chart, QWidget &parent) : ChartView(chart, MakePlot(parent), parent) {}

ChartView::ChartView(TChart &chart, std::unique_ptr<IChartPlot> plot, QWidget &parent)
    : ControlView(chart, plot ? plot->Widget() : new QWidget(&parent)), FModel(chart), FPlot(std::move(plot)) {}

ChartView::~ChartView() = default;

void ChartView::Render(FormView &view) {
    ControlView::Render(view);
    if (!FPlot) return;
    // The chart's texts take the control's font, which the base view has just put on the widget.
    // Its size too: the number of ticks follows the room their labels have.
    QWidget *widget = Widget();
    if (FBuilt && FModel.Revision == FRevision && widget->font() == FFont && widget->size() == FSize) return;
    FBuilt = true;
    FRevision = FModel.Revision;
    FFont = widget->font();
    FSize = widget->size();
    TPlotColors colors;
    colors.text = ToQColor(FModel.Text);
    colors.background = ToQColor(FModel.Background);
    // Grid lines a quarter of the way to the text colour: seen on any background, yet behind the lines.
    colors.grid = ToQColor(Mix(FModel.Background, FModel.Text, 0.25));
    for (const TChart::TSeries &series : FModel.Series)
        colors.series.push_back(ToQColor(series.Color));
    FPlot->Rebuild(FModel, colors);
}

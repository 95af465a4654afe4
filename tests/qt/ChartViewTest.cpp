// SPDX-License-Identifier: GPL-3.0-or-later
// The line chart control on screen: its series, axes and colours come from the model, and only a
// new revision of the model makes the chart again.
#include "qt/ChartView.h"
#include "qt/QtApp.h"
#include "qt/QtHost.h"
#include "qt/chart/ChartPlot.h"

#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QLibrary>
#include <QLegend>
#include <QLineSeries>
#include <QPointer>
#include <QTest>
#include <QValueAxis>

#include <cmath>
#include <limits>
#include <memory>

namespace {

class TChartForm : public TForm {
  public:
    TChartForm() : TForm("ChartForm") {
        ClientWidth = 400;
        ClientHeight = 300;
        Place(Chart, this, 10, 10, 380, 280);
        Chart.X = {"Cards dealt", 0, 312};
        Chart.Left = {"Edge, %", -3, 2};
        Chart.Right = {"True count", -4, 4};
        Chart.HasRight = true;
        Chart.Background = clTeal;
        Chart.Text = clWhite;
        using TDash = TChart::TDash;
        Chart.Series = {
            {"Edge", clYellow, false, TDash::Solid, true, {{0, -0.5}, {20, -0.25}, {45, 0.75}}},
            {"True count", clAqua, true, TDash::Dashed, true, {{0, 0}, {20, 1.5}, {45, 3.25}}},
            {"Off the top", clSilver, false, TDash::Dotted, false, {{0, -0.5}, {312, -0.5}}},
        };
        // Revision stays 0: what the model holds before its first change is drawn too.
    }
    TChart Chart{"Chart"};
};

QList<QPointF> ToPoints(const std::vector<TChart::TPoint> &points) {
    QList<QPointF> result;
    for (const TChart::TPoint &point : points)
        result.append(QPointF(point.X, point.Y));
    return result;
}

QValueAxis *AxisAt(QChart &chart, Qt::Alignment side) {
    for (QAbstractAxis *axis : chart.axes())
        if (axis->alignment() == side) return qobject_cast<QValueAxis *>(axis);
    return nullptr;
}

QList<QLineSeries *> LinesOf(QChart &chart) {
    QList<QLineSeries *> lines;
    for (QAbstractSeries *series : chart.series())
        if (auto *line = qobject_cast<QLineSeries *>(series)) lines.append(line);
    return lines;
}

} // namespace

class ChartViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QtHost> host;
    std::unique_ptr<TChartForm> form;
    std::unique_ptr<QWidget> client;
    std::unique_ptr<FormView> view;

    QChart &Chart() {
        auto *chartView = qobject_cast<QChartView *>(view->WidgetOf(form->Chart));
        Q_ASSERT(chartView);
        return *chartView->chart();
    }

    // Every series of the model drawn as a line with its name, points, colour, dash, markers and
    // axis, and the axes with the model's titles and ranges.
    void CheckShowsModel() {
        const TChart &model = form->Chart;
        QChart &chart = Chart();
        const QList<QLineSeries *> lines = LinesOf(chart);
        QCOMPARE(lines.size(), qsizetype(model.Series.size()));
        QCOMPARE(chart.series().size(), lines.size());

        QValueAxis *x = AxisAt(chart, Qt::AlignBottom);
        QValueAxis *left = AxisAt(chart, Qt::AlignLeft);
        QValueAxis *right = AxisAt(chart, Qt::AlignRight);
        QVERIFY(x && left);
        QCOMPARE(right != nullptr, model.HasRight);
        QCOMPARE(chart.axes().size(), model.HasRight ? 3 : 2);
        const std::vector<std::pair<QValueAxis *, const TChart::TAxis *>> axes = {
            {x, &model.X}, {left, &model.Left}, {right, &model.Right}};
        for (const auto &[axis, axisModel] : axes) {
            if (!axis) continue;
            QCOMPARE(axis->titleText(), QString::fromStdString(axisModel->Title));
            QCOMPARE(axis->min(), axisModel->Min);
            QCOMPARE(axis->max(), axisModel->Max);
        }

        for (qsizetype i = 0; i < lines.size(); ++i) {
            const TChart::TSeries &series = model.Series[static_cast<size_t>(i)];
            QLineSeries *line = lines[i];
            QCOMPARE(line->name(), QString::fromStdString(series.Name));
            QCOMPARE(line->points(), ToPoints(series.Points));
            QCOMPARE(line->pen().color(), ToQColor(series.Color));
            const QPen pen = line->pen();
            QCOMPARE(pen.style() == Qt::SolidLine, series.Dash == TChart::TDash::Solid);
            // A dash of its own for each kind of line, which the legend's marks draw too.
            for (qsizetype j = 0; j < i; ++j)
                if (model.Series[static_cast<size_t>(j)].Dash != series.Dash)
                    QVERIFY(lines[j]->pen().dashPattern() != pen.dashPattern() ||
                            lines[j]->pen().style() != pen.style());
            QCOMPARE(line->pointsVisible(), series.Markers);
            QValueAxis *against = series.RightAxis && model.HasRight ? right : left;
            const QList<QAbstractAxis *> attached = line->attachedAxes();
            QCOMPARE(attached.size(), 2);
            QVERIFY(attached.contains(x));
            QVERIFY(attached.contains(against));
        }
    }

  private slots:
    void initTestCase() { PrepareApplication(); }

    void init() {
        host = std::make_unique<QtHost>();
        form = std::make_unique<TChartForm>();
        client = std::make_unique<QWidget>();
        client->resize(form->ClientWidth, form->ClientHeight);
        view = std::make_unique<FormView>(*form, *host, *client);
        view->Render();
        client->show();
        QVERIFY(QTest::qWaitForWindowExposed(client.get()));
    }

    void cleanup() {
        view.reset();
        client.reset();
        form.reset();
        host.reset();
    }

    void showsTheSeriesOnTheirAxes() {
        QVERIFY(qobject_cast<QChartView *>(view->WidgetOf(form->Chart)));
        QCOMPARE(view->WidgetOf(form->Chart)->geometry(), QRect(10, 10, 380, 280));
        CheckShowsModel();
        // No chance of a line drawn mid-way between two deals.
        QCOMPARE(Chart().animationOptions(), QChart::NoAnimation);
    }

    void drawsInTheModelsColours() {
        const QColor teal = ToQColor(clTeal), white = ToQColor(clWhite);
        QChart &chart = Chart();
        QCOMPARE(chart.plotAreaBackgroundBrush().color(), teal);
        QVERIFY(chart.isPlotAreaBackgroundVisible());
        QCOMPARE(chart.backgroundBrush().color(), teal);
        QCOMPARE(chart.legend()->labelColor(), white);
        QCOMPARE(chart.legend()->alignment(), Qt::AlignBottom);
        QCOMPARE(chart.legend()->markerShape(), QLegend::MarkerShapeFromSeries);
        for (QAbstractAxis *axis : chart.axes()) {
            QCOMPARE(axis->labelsColor(), white);
            QCOMPARE(axis->titleBrush().color(), white);
        }

        form->Chart.Background = clWhite;
        form->Chart.Text = clNavy;
        ++form->Chart.Revision;
        view->Render();
        QCOMPARE(chart.plotAreaBackgroundBrush().color(), white);
        QCOMPARE(chart.legend()->labelColor(), ToQColor(clNavy));
        for (QAbstractAxis *axis : chart.axes())
            QCOMPARE(axis->labelsColor(), ToQColor(clNavy));
    }

    void followsEachNewRevision() {
        TChart &model = form->Chart;
        model.Series[0].Points.push_back({70, 1.25});
        model.Series[1].Points.push_back({70, -2});
        model.X.Max = 208;
        model.Left = {"Edge", -5, 5};
        ++model.Revision;
        view->Render();
        CheckShowsModel();

        // Down to one line on one axis: the right axis goes, and a right-axis series falls back
        // to the left one rather than to no axis at all.
        model.HasRight = false;
        model.Series.erase(model.Series.begin());
        model.Series.pop_back();
        ++model.Revision;
        view->Render();
        CheckShowsModel();

        model.Series.clear();
        ++model.Revision;
        view->Render();
        CheckShowsModel();
        QVERIFY(!Chart().legend()->isVisible());
    }

    void keepsTheChartUntilTheRevisionChanges() {
        const QList<QLineSeries *> before = LinesOf(Chart());
        // Watched by guards, which a rebuild would clear even if new series took the old addresses.
        QList<QPointer<QLineSeries>> guards(before.begin(), before.end());
        const QList<QPointF> shown = before[0]->points();
        QPointer<QValueAxis> x = AxisAt(Chart(), Qt::AlignBottom);
        form->Chart.Series[0].Points = {{0, 1}};
        form->Chart.X.Max = 100;
        // A move of the control is still the base view's, without making the chart again.
        form->Chart.SetBounds(20, 30, 380, 280);
        view->Render();
        QCOMPARE(view->WidgetOf(form->Chart)->geometry(), QRect(20, 30, 380, 280));
        for (const QPointer<QLineSeries> &guard : guards)
            QVERIFY(guard);
        QVERIFY(x);
        QCOMPARE(LinesOf(Chart()), before);
        QCOMPARE(before[0]->points(), shown);
        QCOMPARE(x->max(), 312.0);

        ++form->Chart.Revision;
        view->Render();
        QCOMPARE(LinesOf(Chart())[0]->points(), QList<QPointF>{QPointF(0, 1)});
        QCOMPARE(AxisAt(Chart(), Qt::AlignBottom)->max(), 100.0);
    }

    void ticksFallOnRoundNumbers_data() {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("step"); // 0: the axis's own fixed ticks
        QTest::newRow("six decks of cards") << 0.0 << 312.0 << 100.0;
        QTest::newRow("edge in percent") << -4.0 << 3.0 << 2.0;
        QTest::newRow("true count") << -5.0 << 5.0 << 2.0;
        QTest::newRow("six whole steps") << 0.0 << 6.0 << 1.0;
        QTest::newRow("below one") << -0.5 << 0.25 << 0.2;
        QTest::newRow("no span") << 2.0 << 2.0 << 0.0;
    }
    void ticksFallOnRoundNumbers() {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, step);
        // Wide enough for six steps.
        form->Chart.SetBounds(10, 10, 800, 600);
        form->Chart.X = {"", min, max};
        ++form->Chart.Revision;
        view->Render();
        QValueAxis *x = AxisAt(Chart(), Qt::AlignBottom);
        if (step == 0) {
            QCOMPARE(x->tickType(), QValueAxis::TicksFixed);
            return;
        }
        // Counted from zero, whatever the range's ends, and the range itself left as given.
        QCOMPARE(x->tickType(), QValueAxis::TicksDynamic);
        QCOMPARE(x->tickAnchor(), 0.0);
        QCOMPARE(x->tickInterval(), step);
        QCOMPARE(x->min(), min);
        QCOMPARE(x->max(), max);
    }

    // A short chart gets fewer ticks, so that no label is squeezed to dots; a tall one more, as
    // soon as it is resized.
    void ticksThinOutOnASmallChart() {
        form->Chart.Left = {"", -2, 4};
        ++form->Chart.Revision;
        const std::pair<QRect, double> sizes[] = {{QRect(10, 10, 384, 186), 2.0}, {QRect(10, 10, 800, 600), 1.0}};
        for (const auto &[bounds, step] : sizes) {
            form->Chart.SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
            view->Render();
            QValueAxis *left = AxisAt(Chart(), Qt::AlignLeft);
            QCOMPARE(left->tickInterval(), step);
        }
    }

    // Axes given a step and as many steps each keep their ticks level, also where the chart is
    // too small for every step and each axis takes a multiple of its own.
    void ticksOfTwoAxesStayLevel_data() {
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<double>("leftTick");
        QTest::addColumn<double>("rightTick");
        QTest::newRow("room for every step") << QRect(10, 10, 800, 600) << 1.0 << 2.0;
        QTest::newRow("a short chart") << QRect(10, 10, 384, 186) << 2.0 << 4.0;
    }
    void ticksOfTwoAxesStayLevel() {
        QFETCH(QRect, bounds);
        QFETCH(double, leftTick);
        QFETCH(double, rightTick);
        form->Chart.Left = {"", -2, 4, 1};
        form->Chart.Right = {"", -4, 8, 2};
        form->Chart.SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        ++form->Chart.Revision;
        view->Render();
        QValueAxis *left = AxisAt(Chart(), Qt::AlignLeft);
        QValueAxis *right = AxisAt(Chart(), Qt::AlignRight);
        QCOMPARE(left->tickInterval(), leftTick);
        QCOMPARE(right->tickInterval(), rightTick);
        QCOMPARE(left->tickAnchor(), 0.0);
        QCOMPARE(right->tickAnchor(), 0.0);
        // The zeros at one height on the screen.
        const QPointF leftZero = Chart().mapToPosition(QPointF(0, 0), LinesOf(Chart())[0]);
        const QPointF rightZero = Chart().mapToPosition(QPointF(0, 0), LinesOf(Chart())[1]);
        QCOMPARE(leftZero.y(), rightZero.y());
    }

    // Numbers past any chart (an edge of 1e308 as a percentage is infinite) are drawn, and the
    // drawing ends: ends that are numbers, a bounded count of ticks, no point that is no number.
    void drawsWhateverNumbersItIsGiven_data() {
        const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("value");
        QTest::newRow("1e308 percent") << -3.0 << 1e308 * 100 << 1.0 << 1e308 * 100;
        QTest::newRow("1e308") << -1e308 << 1e308 << 1.0 << 1e308;
        QTest::newRow("infinite ends") << -inf << inf << 0.0 << -inf;
        QTest::newRow("not a number") << nan << nan << nan << nan;
        QTest::newRow("a step below any number's") << 0.0 << 1e300 << 1e-300 << 5e299;
        QTest::newRow("a span its ends cannot tell") << 1e15 << 1e15 + 1 << 0.0 << 1e15;
    }
    void drawsWhateverNumbersItIsGiven() {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, step);
        QFETCH(double, value);
        form->Chart.Left = {"Edge, %", min, max, step};
        form->Chart.Right = {"True count", min, max, step};
        form->Chart.Series[0].Points = {{0, value}, {20, 0.5}, {std::numeric_limits<double>::quiet_NaN(), 1}};
        ++form->Chart.Revision;
        view->Render();
        QVERIFY(!client->grab().isNull());
        for (const Qt::Alignment side : {Qt::AlignLeft, Qt::AlignRight}) {
            QValueAxis *axis = AxisAt(Chart(), side);
            QVERIFY(axis);
            QVERIFY(std::isfinite(axis->min()) && std::isfinite(axis->max()));
            if (axis->tickType() == QValueAxis::TicksDynamic) {
                QVERIFY(axis->tickInterval() > 0);
                QVERIFY((axis->max() - axis->min()) / axis->tickInterval() <= 6 * (1 + 1e-6));
            }
        }
        for (const QPointF &point : LinesOf(Chart())[0]->points())
            QVERIFY(std::isfinite(point.x()) && std::isfinite(point.y()));
        QCOMPARE(LinesOf(Chart())[0]->count(), std::isfinite(value) ? 2 : 1);
    }

    void textsTakeTheControlsFont() {
        form->Chart.ParentFont = false;
        form->Chart.Font.Name = "Arial";
        form->Chart.Font.Size = 15;
        view->Render();
        QValueAxis *x = AxisAt(Chart(), Qt::AlignBottom);
        QCOMPARE(x->labelsFont().pixelSize(), 15);
        QCOMPARE(x->titleFont().pixelSize(), 15);
        // The legend is smaller than the axes' texts.
        QCOMPARE(Chart().legend()->font().pixelSize(), 12);
    }

    // The program links no Qt Charts: it loads the plot's library that the build writes beside it,
    // the first place it looks, and the plots come from there.
    void theLibraryBesideTheProgramDrawsThePlots() {
        QCOMPARE(QFileInfo(VBJ_CHART_PLOT_FILE).absolutePath(), QFileInfo(VBJ_PROGRAM).absolutePath());
        QLibrary library(QFileInfo(VBJ_PROGRAM).dir().filePath(QFileInfo(VBJ_CHART_PLOT_FILE).fileName()));
        const auto make = reinterpret_cast<IChartPlot *(*)(QWidget *)>(library.resolve(VBJ_CHART_PLOT_ENTRY));
        QVERIFY2(make, qPrintable(library.errorString()));
        QWidget parent;
        parent.resize(400, 300);
        std::unique_ptr<IChartPlot> plot(make(&parent));
        auto *chartView = qobject_cast<QChartView *>(plot->Widget());
        QVERIFY(chartView);
        QCOMPARE(chartView->parentWidget(), &parent);
        chartView->resize(380, 280);
        const TChart &model = form->Chart;
        TPlotColors colors{Qt::white, Qt::darkCyan, Qt::gray, {Qt::yellow, Qt::cyan}};
        plot->Rebuild(model, colors);
        const QList<QLineSeries *> lines = LinesOf(*chartView->chart());
        QCOMPARE(lines.size(), qsizetype(model.Series.size()));
        QCOMPARE(lines[0]->pen().color(), QColor(Qt::yellow));
        QCOMPARE(lines[1]->pen().color(), QColor(Qt::cyan));
        // A series past the colours given is drawn in the text's colour rather than none.
        QCOMPARE(lines[2]->pen().color(), QColor(Qt::white));
        QCOMPARE(chartView->chart()->plotAreaBackgroundBrush().color(), QColor(Qt::darkCyan));
    }
};

QTEST_MAIN(ChartViewTest)
#include "ChartViewTest.moc"

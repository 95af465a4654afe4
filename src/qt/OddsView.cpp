#include "OddsView.h"

#include "odds/Odds.h"

#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

OddsView::OddsView(TOddsForm &form, QtHost &host, QWidget *table)
    : QWidget(table, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::CustomizeWindowHint),
      FForm(form), FHost(host), FTable(table), FClient(new QWidget(this)) {
    setObjectName(QString::fromStdString(form.Name));
    FClient->setObjectName("client");
    FClient->setFixedSize(form.ClientWidth, form.ClientHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FClient);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FForm.Refresh();
    FView = std::make_unique<FormView>(form, host, *FClient);
}

OddsView::~OddsView() {
    Reap(true);
}

void OddsView::Render() {
    // The host renders every view after each event; a closed window costs nothing.
    if (isVisible()) Follow();
}

void OddsView::Follow() {
    FForm.Refresh();
    if (FForm.Caption != FCaption) setWindowTitle(QString::fromStdString(FCaption = FForm.Caption));
    FView->Render();
    if (const std::optional<TOddsForm::RoundInput> wanted = FForm.RoundWanted()) StartRound(*wanted);
    Reap(false);
}

void OddsView::StartRound(const TOddsForm::RoundInput &input) {
    // An older computation is for a shoe that is gone: tell it to stop; its result would be
    // dropped anyway.
    for (Job &job : FJobs)
        job.stop->store(true);
    FForm.RoundStarted(input);
    ++FStarted;

    Job job;
    job.stop = std::make_shared<std::atomic<bool>>(false);
    job.done = std::make_shared<std::atomic<bool>>(false);
    QPointer<OddsView> self(this);
    job.thread = std::thread([self, input, stop = job.stop, done = job.done] {
        const std::optional<double> value = odds::NextRoundValue(input.shoe, input.rules, stop.get());
        if (!stop->load()) {
            // Back on the user-interface thread; the window may have moved on (or gone) by then.
            QMetaObject::invokeMethod(
                self.data(),
                [self, input, value] {
                    if (!self) return;
                    self->FForm.RoundDone(input, value);
                    self->FView->Render();
                },
                Qt::QueuedConnection);
        }
        done->store(true);
    });
    FJobs.push_back(std::move(job));
}

// Joins the computations that have ended (all of them, stopping them first, when `all`).
void OddsView::Reap(bool all) {
    for (auto it = FJobs.begin(); it != FJobs.end();) {
        if (all) it->stop->store(true);
        if (all || it->done->load()) {
            if (it->thread.joinable()) it->thread.join();
            it = FJobs.erase(it);
        } else {
            ++it;
        }
    }
}

void OddsView::ShowBeside() {
    Follow();
    if (!isVisible() && FTable) {
        const QRect frame = FTable->frameGeometry();
        QPoint at(frame.right() + 8, frame.top());
        if (const QScreen *screen = FTable->screen()) {
            const QRect room = screen->availableGeometry();
            const int wide = FForm.ClientWidth;
            if (at.x() + wide > room.right()) at.setX(std::max(room.left(), room.right() - wide));
        }
        move(at);
    }
    show();
    raise();
}

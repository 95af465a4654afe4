// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormView.h"
#include "ControlViews.h"
#include "QtHost.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

QColor ToQColor(TColor color) {
    return QColor(ColorRed(color), ColorGreen(color), ColorBlue(color));
}

QString WithoutAccessMarks(const std::string &caption) {
    if (caption.find('&') == std::string::npos) return QString::fromStdString(caption);
    std::string plain;
    plain.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        // "&x" shows x, "&&" shows one "&", a lone "&" at the end shows nothing.
        if (caption[i] == '&') {
            if (++i < caption.size()) plain += caption[i];
            continue;
        }
        plain += caption[i];
    }
    return QString::fromStdString(plain);
}

FormView::FormView(TForm &form, QtHost &host, QWidget &client, TMaking making)
    : FForm(form), FHost(host), FClient(client) {
    const int count = static_cast<int>(form.Controls.size());
    std::unordered_set<const TControl *> parents;
    for (const TControl *control : form.Controls)
        if (control->Parent) parents.insert(control->Parent);
    FPlaces.reserve(form.Controls.size());
    std::vector<size_t> images;
    for (TControl *control : form.Controls) {
        const size_t index = FPlaces.size();
        FIndex[control] = index;
        // Marks lie over everything, as they were raised last.
        const int layer = dynamic_cast<const TFrame *>(control) ? 2 * count + static_cast<int>(index)
                                                                : static_cast<int>(index);
        FPlaces.push_back({control, nullptr, layer,
                           making == TMaking::WhenShown && !parents.count(control) && !ShownOnScreen(*control)});
        if (dynamic_cast<const TImage *>(control)) images.push_back(index);
    }
    // Pictures that overlap lie like dealt cards: over every other control, a lower row over a
    // higher one, and within a row each card over the one to its left.
    std::stable_sort(images.begin(), images.end(), [this](size_t a, size_t b) {
        const TControl &ca = *FPlaces[a].control, &cb = *FPlaces[b].control;
        return ca.Top != cb.Top ? ca.Top < cb.Top : ca.Left < cb.Left;
    });
    for (size_t i = 0; i < images.size(); ++i)
        FPlaces[images[i]].layer = count + static_cast<int>(i);

    // Made in the form's order, each over the ones before; then those of a higher layer are
    // raised in the order of their layers.
    std::vector<Place *> raised;
    for (Place &place : FPlaces) {
        if (place.waits) continue;
        Make(place);
        if (place.layer >= count) raised.push_back(&place);
    }
    std::stable_sort(raised.begin(), raised.end(), [](const Place *a, const Place *b) { return a->layer < b->layer; });
    for (Place *place : raised)
        place->view->Widget()->raise();
}

FormView::~FormView() = default;

void FormView::Make(Place &place) {
    TControl &control = *place.control;
    QWidget *parent = &FClient;
    if (control.Parent && control.Parent != &FForm)
        if (QWidget *parentWidget = WidgetOf(*control.Parent)) parent = parentWidget;
    place.view = ControlViewRegistry::Instance().Create(control, *parent, *this);
}

// A widget made after the others: under the lowest of its siblings that lie over it, and in the
// keyboard's order after the control before it that takes the focus.
void FormView::MakeLate(Place &place) {
    Make(place);
    QWidget *widget = place.view->Widget();
    QWidget *over = nullptr;
    int overLayer = 0;
    for (const Place &other : FPlaces) {
        if (!other.view || other.layer <= place.layer || (over && other.layer >= overLayer)) continue;
        QWidget *sibling = other.view->Widget();
        if (sibling == widget || sibling->parentWidget() != widget->parentWidget()) continue;
        over = sibling;
        overLayer = other.layer;
    }
    if (over) widget->stackUnder(over);

    if (!(widget->focusPolicy() & Qt::TabFocus)) return;
    const auto takesFocus = [](const Place &p) { return p.view && (p.view->Widget()->focusPolicy() & Qt::TabFocus); };
    const auto at = std::make_reverse_iterator(FPlaces.begin() + (&place - FPlaces.data()));
    const auto before = std::find_if(at, FPlaces.rend(), takesFocus);
    // The first one goes after the client. A client that takes no keyboard leaves it where Qt put
    // it, last: Qt moves nothing to follow a widget that takes none.
    QWidget::setTabOrder(before != FPlaces.rend() ? before->view->Widget() : &FClient, widget);
}

void FormView::Render() {
    if (FForm.Color != FBackground) {
        FBackground = FForm.Color;
        QPalette palette = FClient.palette();
        palette.setColor(QPalette::Window, ToQColor(FBackground));
        FClient.setPalette(palette);
        FClient.setAutoFillBackground(true);
    }
    for (Place &place : FPlaces) {
        if (!place.view) {
            if (!ShownOnScreen(*place.control)) continue;
            MakeLate(place);
        }
        place.view->Render(*this);
    }
}

void FormView::Run(const std::function<void()> &handler) {
    FHost.Run(handler);
}

ControlView *FormView::ViewOf(const TControl &control) const {
    const auto found = FIndex.find(&control);
    return found == FIndex.end() ? nullptr : FPlaces[found->second].view.get();
}

QWidget *FormView::WidgetOf(const TControl &control) const {
    ControlView *view = ViewOf(control);
    return view ? view->Widget() : nullptr;
}

TColor FormView::BackgroundOf(const TControl &control) {
    const TControl *c = &control;
    while (c->ParentColor && c->Parent)
        c = c->Parent;
    return c->Color;
}

const TFont &FormView::FontOf(const TControl &control) {
    const TControl *c = &control;
    while (c->ParentFont && c->Parent)
        c = c->Parent;
    return c->Font;
}

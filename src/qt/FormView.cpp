// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormView.h"
#include "ControlViews.h"
#include "QtHost.h"

#include <algorithm>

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

FormView::FormView(TForm &form, QtHost &host, QWidget &client) : FForm(form), FHost(host), FClient(client) {
    std::vector<ImageView *> images;
    for (TControl *control : form.Controls) {
        QWidget *parent = &client;
        if (control->Parent && control->Parent != &form)
            if (QWidget *parentWidget = WidgetOf(*control->Parent)) parent = parentWidget;
        std::unique_ptr<ControlView> view = ControlViewRegistry::Instance().Create(*control, *parent, *this);
        if (auto *image = dynamic_cast<ImageView *>(view.get())) images.push_back(image);
        FByControl[control] = view.get();
        FViews.push_back(std::move(view));
    }
    // Pictures that overlap lie like dealt cards: a lower row over a higher one, and within a row
    // each card over the one to its left.
    std::stable_sort(images.begin(), images.end(), [](const ImageView *a, const ImageView *b) {
        const TControl &ca = a->Control(), &cb = b->Control();
        return ca.Top != cb.Top ? ca.Top < cb.Top : ca.Left < cb.Left;
    });
    for (ImageView *image : images)
        image->Widget()->raise();
}

FormView::~FormView() = default;

void FormView::Render() {
    if (FForm.Color != FBackground) {
        FBackground = FForm.Color;
        QPalette palette = FClient.palette();
        palette.setColor(QPalette::Window, ToQColor(FBackground));
        FClient.setPalette(palette);
        FClient.setAutoFillBackground(true);
    }
    for (auto &view : FViews)
        view->Render(*this);
}

void FormView::Run(const std::function<void()> &handler) {
    FHost.Run(handler);
}

ControlView *FormView::ViewOf(const TControl &control) const {
    const auto found = FByControl.find(&control);
    return found == FByControl.end() ? nullptr : found->second;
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

#pragma once
// Pages opened as an operator opens them: from the home panel's button of the bound device.
#include <QAbstractButton>
#include <QLabel>
#include <gtest/gtest.h>

#include "facade/tests/FacadeFixture.h"
#include "devconfig/CDeviceConfigPanel.h"
#include "devconfig/CDeviceConfigWidget.h"
#include "shell/CButtonPanel.h"

namespace tarvik::test {

// Binds the shown frame, clicks the panel's button and waits until the page holds its record.
template <typename Page>
Page *openFromPanel(CDeviceConfigWidget *frame, long device, int channel, ConfigPanelType group, int function)
{
    frame->show();
    emit frame->bindDeviceChannel(device, channel);
    QAbstractButton *button = nullptr;
    const bool shown = waitFor([&] {
        button = frame->panel()->group(group)->button(function);
        return button && frame->panel()->isButtonShown(function) && button->isEnabled();
    });
    EXPECT_TRUE(shown) << "the panel never showed button " << function;
    if (!shown)
        return nullptr;
    button->click();
    auto *page = qobject_cast<Page *>(frame->currentPage());
    EXPECT_NE(page, nullptr) << "the button showed " << frame->currentPage()->metaObject()->className();
    if (page)
        EXPECT_TRUE(waitFor([page] { return page->isEnabled(); })) << "the record never arrived";
    return page;
}

// Every visible label and button of `top` shows its whole text inside `top`.
inline void expectNothingClipped(QWidget *top)
{
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(top) || w->inherits("QScrollBar") || w->parentWidget()->inherits("QAbstractScrollArea"))
            continue;
        const QRect inTop(w->mapTo(top, QPoint(0, 0)), w->size());
        EXPECT_TRUE(top->rect().contains(inTop)) << w->objectName().toStdString() << " lies outside";
        if (auto *label = qobject_cast<QLabel *>(w))
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
}

} // namespace tarvik::test

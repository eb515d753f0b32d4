#pragma once
#include "COverlayDragLabel.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

// One channel's OSD lines over the captured picture, each in its 24-pixel band, with the
// picture showing around them; dragged like the titles.
class COsdInfoWidget : public COverlayDragLabel
{
    Q_OBJECT
public:
    explicit COsdInfoWidget(QWidget *parent);

    void setPicRect(int left, int top, int width, int height, int lineCount, Tulmo_OSDInfoConfig *osd);
    const Tulmo_OSDInfoConfig &osd() const { return m_osd; }
    int lineCount() const { return m_lineCount; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_lineCount = 0;
    Tulmo_OSDInfoConfig m_osd{};
};

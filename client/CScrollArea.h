#pragma once
// The Device Set tab's drop area: takes record-plan channel drags and reports the channel.
#include <QScrollArea>

class CScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit CScrollArea(QWidget *parent = nullptr);

signals:
    void addDevicePlanByDrag(long deviceId, int channel);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

#pragma once
#include "COverlayDragLabel.h"

// A one-line title over the captured picture, a white box the operator drags into place:
// kind 0 the channel title, 1 the time.
class COverplayOSDWidget : public COverlayDragLabel
{
    Q_OBJECT
public:
    COverplayOSDWidget(QWidget *parent, int kind);

    void setPicRect(int left, int top, int width, int height, QString text);
    QString getName() const { return m_text; }
    QFont getFont() const;
    int labelKind() const { return m_kind; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    int m_kind;
};

#pragma once
#include "widgets/CFramelessWidget.h"

class QLabel;

// One parking place over a captured picture: a green outline with a caption in its top-left
// corner, moved and resized by the frameless widget's rules, the picture showing through.
class CCoverArea : public CFramelessWidget
{
    Q_OBJECT
public:
    CCoverArea(QRect bounds, QWidget *parent, bool flag, QString caption);

    // The geometry as given: the bounds and the least size apply only to the operator's drags.
    void setArea(QRect rect) { setGeometry(rect); }
    QLabel *captionLabel() const { return m_pCaption; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_pCaption;
};

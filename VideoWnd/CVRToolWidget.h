#pragma once
// The translucent bar of fisheye buttons: the camera mount (ceiling, wall) and the view shape
// the picture is dewarped into. It only shows and reports the choice; TulmoClient dewarps.
#include <QWidget>

class QButtonGroup;
class QGridLayout;
class QToolButton;

class CVRToolWidget : public QWidget
{
    Q_OBJECT
public:
    CVRToolWidget(int fishType, int mount, int shape, QWidget *parent);

    void setUiType(int fishType);
    void setShowType(int mount, int shape);
    void changedBtnSize(int mode);
    // 1 the two-row bar (types 1, 2, 4), 2 the one-row bar (types 3, 5), 0 otherwise.
    int getVRType() const;

    int mount() const { return m_mount; }
    int shape() const { return m_shape; }
    QToolButton *ceilingButton() const { return m_ceiling; }
    QToolButton *wallButton() const { return m_wall; }
    QButtonGroup *shapeGroup() const { return m_shapes; }

signals:
    void sig_setVRMountAndShapeType(int mount, int shape);

public slots:
    void onBtnClicked(int id);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QToolButton *makeButton(const QString &icon, const QString &tip);
    void addShape(int row, int column, int mount, int shape, const char *icon = nullptr);
    void uncheckShapes(int firstId, int lastId);

    QGridLayout *m_layout;
    int m_fishType;
    int m_mount;
    int m_shape;
    int m_btnSizeMode = -1;
    QToolButton *m_ceiling = nullptr;
    QToolButton *m_wall = nullptr;
    QButtonGroup *m_shapes;
};

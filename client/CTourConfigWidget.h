#pragma once
#include <QMap>
#include <QRecursiveMutex>
#include <QWidget>

#include "facade/CGlobalLogic.h"

class CTourNodeWidget;
class CTourProjectConfig;
class QGridLayout;
class QGroupBox;
class QToolButton;

// The tour projects of one group as tiles in ascending project id, with an Add tile behind them.
class CTourConfigWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CTourConfigWidget(QWidget *parent);

    int currentGroupId() const { return m_nCurrentGroupId; }
    int columnCount() const { return m_nColumnCount; }
    QMap<int, CTourNodeWidget *> tiles() const { return m_tiles; }
    QToolButton *addTile() const { return m_pAddButton; }
    QGroupBox *groupBox() const { return m_pGroupBox; }
    QGridLayout *tileGrid() const { return m_pGrid; }
    CTourProjectConfig *projectEditor() const { return m_pEditor; }

public slots:
    void initProjectData(int nGroupID, QString strGroupName);
    void onAddProject();
    void onEditProject(int id);
    void onRemoveProject(int id);
    void onProjectAdded(Tulmo_ProjectInfo project);
    void onProjectRemoved(int id);
    void onProjectEdited(Tulmo_ProjectInfo project);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void newGrid();
    void relayAll();
    void place(QWidget *widget, int position, int rowSpan);

    int m_nCurrentGroupId = 0;
    int m_nColumnCount = 6;
    QMap<int, CTourNodeWidget *> m_tiles;
    CTourProjectConfig *m_pEditor = nullptr;
    QToolButton *m_pAddButton = nullptr;
    QGroupBox *m_pGroupBox = nullptr;
    QWidget *m_pHSpacer = nullptr;
    QWidget *m_pVSpacer = nullptr;
    QGridLayout *m_pGrid = nullptr;
    QRecursiveMutex m_mutex;
};

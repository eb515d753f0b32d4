#pragma once
#include <QWidget>

#include "platform/tulmoclient/TulmoClient.h"

class CTourNodeWnd;
class QLabel;
class QToolButton;

// One tile of a tour group's projects: the split miniature, the name, edit and delete.
class CTourNodeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CTourNodeWidget(QWidget *parent);

    void init(int id, tagTulmo_ProjectInfo *info);
    int projectId() const { return m_nProjectId; }
    QLabel *nameLabel() const { return m_pNameLabel; }
    CTourNodeWnd *miniature() const { return m_pNodeWnd; }
    QToolButton *editButton() const { return m_pEdit; }
    QToolButton *deleteButton() const { return m_pDelete; }

signals:
    void edit(int);
    void remove(int);

public slots:
    void onEdit();
    void onClose();

private:
    int m_nProjectId = -1;
    QLabel *m_pNameLabel = nullptr;
    CTourNodeWnd *m_pNodeWnd = nullptr;
    QToolButton *m_pEdit = nullptr;
    QToolButton *m_pDelete = nullptr;
};

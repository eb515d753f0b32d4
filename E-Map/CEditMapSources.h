#pragma once
// The small modal dialog that asks for the picture and the name of a new map. It reports both
// with addMap and closes, unless a receiver answers onSetAddMapResult(0) during that signal.
// Painted as a box dialog, but not dragged.
#include <QScopedPointer>

#include "widgets/CBoxDialog.h"

namespace Ui {
class CEditMapSources;
}

class CEditMapSources : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CEditMapSources(QWidget *parent = nullptr);
    ~CEditMapSources() override;

    void setFile(const QString &path);
    // The open-file dialog every map picture is chosen with; empty when cancelled.
    static QString choosePicture(QWidget *parent);

signals:
    void addMap(QString picturePath, QString mapName);

public slots:
    void onSetAddMapResult(int result);
    void on_ok_clicked();
    void on_cancel_clicked();
    void on_browse_clicked();

protected:
    // No dragging: the shared frame moves the dialog on any press.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QString m_strPicturePath;
    QString m_strMapName;
    int m_nAccept = 1;
    QScopedPointer<Ui::CEditMapSources> ui;
};

#pragma once
// The payload of a channel dragged onto a map: its camera id is the data of the format "id".
#include <QMimeData>
#include <QStringList>

class MyMimeData : public QMimeData
{
    Q_OBJECT
public:
    MyMimeData();

    bool hasFormat(const QString &mimeType) const override;

private:
    QStringList m_formats;
};

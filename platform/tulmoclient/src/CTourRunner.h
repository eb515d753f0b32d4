#pragma once
// A running tour: the projects of a tour group (or of all groups) shown one after the other in
// the windows of a live page, each for its stay time, round and round until stopped.
#include <QVector>

#include "TulmoRecords.h"

class CMediaEngine;

class CTourRunner
{
public:
    CTourRunner(CMediaEngine &engine, int firstWindow, const QVector<tagTulmo_ProjectInfo> &projects);

    void start(qint64 nowMs);
    void tick(qint64 nowMs);

private:
    void show(int index, qint64 nowMs);

    CMediaEngine &m_engine;
    const int m_firstWindow;
    const QVector<tagTulmo_ProjectInfo> m_projects;
    QVector<Tulmo_WindowBinding> m_shown;   // what the tour started in each window
    int m_index = -1;
    qint64 m_nextMs = 0;
};

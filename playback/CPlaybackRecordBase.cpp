#include "CPlaybackRecordBase.h"

CPlaybackRecordBase::CPlaybackRecordBase(int windowBaseIndex, QWidget *parent)
    : QWidget(parent)
    , m_windowBaseIndex(windowBaseIndex)
{
}

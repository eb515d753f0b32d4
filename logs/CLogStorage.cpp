/*
 * Edits the two flags of a device's log storage, with flash open to change only while memory is
 * on. initLogStorageSet has to come first: it fills the boxes and sets the device that onSave
 * addresses, which is -1 until then. onSave packs the boxes into m_record, hands that to the
 * facade and closes the dialog without waiting for the device.
 */
#include "CLogStorage.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QToolButton>

#include "facade/CGlobalLogic.h"

namespace {
constexpr int kLogStorageType = 340;
}

CLogStorage::CLogStorage(QWidget *parent)
    : CBoxDialog(parent, (Qt::Dialog | Qt::FramelessWindowHint) & ~Qt::WindowContextHelpButtonHint)
    , m_pMemory(new QCheckBox(tr("Memory"), this))
    , m_pFlash(new QCheckBox(tr("Flash"), this))
    , m_pSave(new QToolButton(this))
    , m_pCancel(new QToolButton(this))
{
    setWindowTitle(tr("Log Storage Ctrl"));
    setObjectName(boxObjectName("LogStorageDlg"));
    setFixedSize(340, 200);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(20, 40, 20, 10);
    for (QToolButton *button : {m_pSave, m_pCancel}) {
        button->setObjectName(QStringLiteral("CommonToolButton"));
        button->setFixedSize(100, 35);
    }
    m_pSave->setText(tr("Save"));
    m_pCancel->setText(tr("Cancel"));
    auto *gap = new QFrame(this);
    gap->setFixedHeight(35);
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(m_pMemory, 0, 0);
    layout->addWidget(m_pFlash, 1, 0);
    layout->addWidget(m_pSave, 2, 0);
    layout->addWidget(gap, 2, 1);
    layout->addWidget(m_pCancel, 2, 2);

    connect(m_pSave, &QToolButton::clicked, this, &CLogStorage::onSave);
    connect(m_pCancel, &QToolButton::clicked, this, &CLogStorage::close);
    // clicked is emitted for clicks but not for setChecked, so loading a record does not run this
    // slot and a flash flag stays as the device reported it.
    connect(m_pMemory, &QCheckBox::clicked, this, &CLogStorage::onCheckBoxMemoryClicked);
}

void CLogStorage::initLogStorageSet(long device, Tulmo_LogStorage *record)
{
    // The lowest bit alone counts: 1 and 3 show as checked, 2 as unchecked.
    const bool memory = record->memory & 1;
    m_pMemory->setChecked(memory);
    m_pFlash->setEnabled(memory);
    // Shown as the device has it, even where it cannot take effect.
    m_pFlash->setChecked(record->flash & 1);
    m_device = device;
}

void CLogStorage::onCheckBoxMemoryClicked()
{
    if (m_pMemory->isChecked()) {
        m_pFlash->setEnabled(true);
    } else {
        // Switching memory off clears flash too, so a save then sends 0 and 0. Switching memory on
        // again leaves flash unchecked.
        m_pFlash->setEnabled(false);
        m_pFlash->setChecked(false);
    }
}

void CLogStorage::onSave()
{
    m_record.memory = m_pMemory->isChecked() ? 1 : 0;
    m_record.flash = m_pFlash->isChecked() ? 1 : 0;
    CGlobalLogic::Instance()->saveDeviceConfig(m_device, -1, kLogStorageType, reinterpret_cast<char *>(&m_record),
                                               int(sizeof(m_record)));
    // The result comes later, to the device log tab.
    accept();
}

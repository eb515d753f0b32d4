#include "CRecordPlanDeviceSetItem.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <cstring>

#include "core/CStyleManager.h"
#include "core/TextField.h"

CRecordPlanDeviceSetItem::CRecordPlanDeviceSetItem(int kind, QWidget *parent)
    : QWidget(parent)
    , m_nKind(kind)
{
    std::memset(&m_record, 0, sizeof m_record);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    if (kind == 0) {
        resize(175, 140);
        m_pChannelButton = new QToolButton(this);
        m_pChannelButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_pChannelButton->setCheckable(false);
        const QString icon = CStyleManager::styleDir() + QStringLiteral("/icons/recordchannel.png");
        m_pChannelButton->setStyleSheet(
            QStringLiteral("QToolButton{border:0px;border-image:url(%1);}"
                           "QToolButton:hover{border:0px;border-image:url(%1);}"
                           "QToolButton:checked{border:0px;border-image:url(%1);color:rgb(250,250,250);}")
                .arg(icon));
        m_pCaption = new QLabel(this);
        m_pCaption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_pCaption->setFixedHeight(20);
        m_pDeleteButton = new QToolButton(this);
        m_pDeleteButton->setFixedSize(20, 20);
        m_pDeleteButton->setObjectName(QStringLiteral("TabCloseButton"));
        grid->addWidget(m_pChannelButton, 0, 0, 1, 2);
        grid->addWidget(m_pCaption, 1, 0);
        grid->addWidget(m_pDeleteButton, 1, 1);
        connect(m_pChannelButton, &QToolButton::clicked, this, &CRecordPlanDeviceSetItem::onBtnMainShow);
        connect(m_pDeleteButton, &QToolButton::clicked, this, &CRecordPlanDeviceSetItem::onBtnDelete);
        // The tile's width is fixed: a long caption is cut short and shown whole as the tip.
        connect(this, &CRecordPlanDeviceSetItem::setText, m_pCaption, [this](const QString &text) {
            m_pCaption->setToolTip(text);
            m_pCaption->setText(m_pCaption->fontMetrics().elidedText(text, Qt::ElideRight, 175 - 20));
        });
        if (parent)
            connect(this, SIGNAL(removeDevice(long, int, long)), parent, SLOT(onRemoveDevice(long, int, long)));
    } else if (kind == 1) {
        auto *button = new QToolButton(this);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto *blank = new QWidget(this);
        blank->setFixedHeight(20);
        grid->addWidget(button, 0, 0);
        grid->addWidget(blank, 1, 0);
    } else if (kind == 2) {
        auto *blank = new QWidget(this);
        blank->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        grid->addWidget(blank, 0, 0);
    }
}

int CRecordPlanDeviceSetItem::setItemDeviceInfo(tagTulmo_RecordPlanDevice *record)
{
    if (record)
        std::memcpy(&m_record, record, sizeof m_record);
    const QString stream = m_record.stream != 0 ? tr("Sub") : tr("Main");
    emit setText(QStringLiteral("%1:Ch%2-%3")
                     .arg(tarvik::fieldText(m_record.deviceName))
                     .arg(m_record.channel + 1)
                     .arg(stream));
    return 1;
}

void CRecordPlanDeviceSetItem::onBtnDelete()
{
    emit removeDevice(long(m_record.deviceId), m_record.channel, long(reinterpret_cast<quintptr>(this)));
}

void CRecordPlanDeviceSetItem::onBtnMainShow()
{
}

#include "CDigitalChannelStatusConfig.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include "core/LogCategories.h"
#include "core/TextField.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

namespace {

constexpr int StatusType = 70;
constexpr int StatusEntries = 64;

const char *const StateWords[] = {
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "Offline"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "ExceedMaxLink"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "None"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "NoConfig"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "NoLogin"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "NoConnect"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "Connected"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "UnKnown"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "ForbitLocalIP"),
    QT_TRANSLATE_NOOP("CDigitalChannelStatusConfig", "LoginFailed"),
};

QStandardItem *cell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

QToolButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setMinimumSize(80, 35);
    return b;
}

} // namespace

CDigitalChannelStatusConfig::CDigitalChannelStatusConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pModel(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CDigitalChannelStatusConfig"));
    init(StatusType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(SDK_NetDecorderChnStatusAll)));
    resize(891, 670);
    m_pModel->setHorizontalHeaderLabels({tr("Channel"), tr("Max Resolution"), tr("Current Resolution"), tr("Connect Status")});

    auto *grid = new QGridLayout(this);
    grid->setSpacing(10);
    grid->setContentsMargins(30, 40, 20, 20);
    m_pTable = new QTableView(this);
    m_pTable->setObjectName(QStringLiteral("tableViewDigitalChannelStatus"));
    m_pTable->setFixedWidth(750);
    m_pTable->setMinimumHeight(450);
    grid->addWidget(m_pTable, 0, 0);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pApply = button(tr("Apply"), this);
    m_pOK = button(tr("OK"), this);
    m_pCancel = button(tr("Cancel"), this);
    for (QToolButton *b : {m_pApply, m_pOK, m_pCancel})
        buttons->addWidget(b);
    grid->addLayout(buttons, 2, 0, 1, 2);

    m_pTable->setModel(m_pModel);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The given widths, or what a header needs in the skin's font.
    const int widths[] = {100, 150, 150, 150};
    for (int c = 0; c < 4; ++c)
        m_pTable->setColumnWidth(c, qMax(widths[c], m_pTable->horizontalHeader()->sectionSizeHint(c)));
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pTable->verticalHeader()->hide();
    m_pTable->horizontalHeader()->setSectionsClickable(false);
    m_pTable->horizontalHeader()->setSortIndicatorShown(false);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    m_pTable->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));

    m_pApply->hide();
    m_pOK->hide();
    connect(m_pOK, &QToolButton::clicked, this, &CDigitalChannelStatusConfig::onOK);
    connect(m_pApply, &QToolButton::clicked, this, &CDigitalChannelStatusConfig::onApply);
    connect(m_pCancel, &QToolButton::clicked, this, &CDigitalChannelStatusConfig::returnToMainPanel);
    m_pApply->setObjectName(QStringLiteral("toolButtonApply"));
    m_pOK->setObjectName(QStringLiteral("toolButtonOK"));
    m_pCancel->setObjectName(QStringLiteral("toolButtonCancel"));
    for (QToolButton *b : {m_pApply, m_pOK, m_pCancel})
        b->setObjectName(QStringLiteral("NormalControlButton"));
}

QString CDigitalChannelStatusConfig::maxResolutionText(const QString &reported)
{
    return reported == QLatin1String("Unknown") || reported == QLatin1String("0x0") ? tr("UnKnown") : reported;
}

QString CDigitalChannelStatusConfig::currentResolutionText(const QString &reported)
{
    if (reported == QLatin1String("Unknown"))
        return tr("UnKnown");
    QString text = reported;
    return text.replace(QLatin1String("0x0"), tr("UnKnown"));
}

QString CDigitalChannelStatusConfig::stateText(const QString &reported)
{
    for (const char *word : StateWords) {
        if (reported == QLatin1String(word))
            return tr(word);
    }
    return reported;
}

void CDigitalChannelStatusConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_pCancel);
}

void CDigitalChannelStatusConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != StatusType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "update DigitalChannelStatusConfig";
    onEnableAllControl(nResult != 0);
    m_pModel->removeRows(0, m_pModel->rowCount());
    // A failed read comes with an empty text, not a record.
    const auto *record = nResult > 0 ? reinterpret_cast<const SDK_NetDecorderChnStatusAll *>(pConfig) : nullptr;
    for (int i = 0; record && i < StatusEntries && record->entries[i].channel[0] != 0; ++i) {
        const SDK_NetDecorderChnStatus &e = record->entries[i];
        m_pModel->appendRow({cell(tarvik::fieldText(e.channel)), cell(maxResolutionText(tarvik::fieldText(e.maxResolution))),
                             cell(currentResolutionText(tarvik::fieldText(e.currentResolution))),
                             cell(stateText(tarvik::fieldText(e.connectState)))});
    }
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CDigitalChannelStatusConfig::onSaveConfig()
{
    CConfigPageBase::onSaveConfig();
}

void CDigitalChannelStatusConfig::onApply()
{
    onSaveConfig();
}

void CDigitalChannelStatusConfig::onOK()
{
    leaveOnceSaved([this] { onApply(); }, [this] { emit returnToMainPanel(); });
}

#include "CUserAuthorityWidget.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>

#include "facade/RecordDefaults.h"
#include "ui_CUserAuthorityWidget.h"

namespace {

// Row labels in bit order of the rights word.
const char *const kRightNames[CUserAuthorityWidget::RightCount] = {
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "Monitor"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "Playback"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "PTZ"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "DeviceConfig"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "DeviceManger"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "ClientLog"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "AlarmConfig"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "Emap"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "ClientConfig"),
    QT_TRANSLATE_NOOP("CUserAuthorityWidget", "Record"),
};

} // namespace

CUserAuthorityWidget::CUserAuthorityWidget(QWidget *parent)
    : CBoxDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , ui(new Ui::CUserAuthorityWidget)
    , m_user(tarvik::zeroed<Tulmo_UserInfo>())
{
    ui->setupUi(this);
    ui->toolButtonOK->setObjectName(QStringLiteral("EnableToolButton"));
    ui->toolButtonCancel->setObjectName(QStringLiteral("EnableToolButton"));
    setObjectName(boxObjectName("CUserAuthorityDlg"));
    setWindowTitle(tr("User Rights"));

    for (const char *name : kRightNames)
        m_rightNames << tr(name);

    m_pModel = new QStandardItemModel(0, 2, this);
    m_pModel->setHorizontalHeaderLabels({tr("No."), tr("Authority")});
    QTableView *table = ui->tableViewRight;
    table->setModel(m_pModel);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setColumnWidth(0, 70);
    table->setColumnWidth(1, 200);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));

    connect(ui->toolButtonOK, &QToolButton::clicked, this, &CUserAuthorityWidget::onBtnOk);
    connect(ui->toolButtonCancel, &QToolButton::clicked, this, &CUserAuthorityWidget::onBtnCancel);
    connect(ui->checkBoxSelectAll, &QCheckBox::stateChanged, this, &CUserAuthorityWidget::onStateChangded);
}

CUserAuthorityWidget::~CUserAuthorityWidget() = default;

void CUserAuthorityWidget::onShowUserAuthority(Tulmo_UserInfo user)
{
    m_user = user;
    m_pModel->removeRows(0, m_pModel->rowCount());
    for (int r = 0; r < RightCount; ++r) {
        auto *number = new QStandardItem(QString::number(r + 1));
        number->setTextAlignment(Qt::AlignCenter);
        number->setCheckable(true);
        number->setEditable(false);
        number->setCheckState((unsigned(user.rights) >> r) & 1u ? Qt::Checked : Qt::Unchecked);
        auto *name = new QStandardItem(m_rightNames.at(r));
        name->setTextAlignment(Qt::AlignCenter);
        name->setEditable(false);
        m_pModel->appendRow({number, name});
    }
    // "Select All" keeps its state from the last opening: it says nothing about this user.
    const bool editable = user.level != 0;
    ui->checkBoxSelectAll->setEnabled(editable);
    ui->tableViewRight->setEnabled(editable);
    ui->toolButtonOK->setEnabled(editable);
}

int CUserAuthorityWidget::checkedRights() const
{
    int rights = 0;
    for (int r = 0; r < m_pModel->rowCount(); ++r) {
        if (m_pModel->item(r, 0)->checkState() == Qt::Checked)
            rights |= 1 << r;
    }
    return rights;
}

bool CUserAuthorityWidget::isRightChecked(int right) const
{
    const QStandardItem *item = m_pModel->item(right, 0);
    return item && item->checkState() == Qt::Checked;
}

void CUserAuthorityWidget::onBtnOk()
{
    Tulmo_UserInfo user = m_user;
    user.rights = checkedRights();
    emit setUserInfo(user);
    close();
}

void CUserAuthorityWidget::onBtnCancel()
{
    close();
}

void CUserAuthorityWidget::onStateChangded(int state)
{
    setAllChecked(state == Qt::Checked);
}

void CUserAuthorityWidget::setAllChecked(bool checked)
{
    for (int r = 0; r < m_pModel->rowCount(); ++r)
        m_pModel->item(r, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

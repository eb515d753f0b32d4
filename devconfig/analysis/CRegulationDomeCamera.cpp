#include "CRegulationDomeCamera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <cstring>

#include "CDomeCameraPresetPoint.h"
#include "RuleDialog.h"
#include "widgets/CIntRangeValidator.h"
#include "widgets/FancyMessageBox.h"

namespace {

QComboBox *numberCombo(QWidget *parent, int first, int last)
{
    auto *combo = new QComboBox(parent);
    for (int n = first; n <= last; ++n)
        combo->addItem(QString::number(n));
    return combo;
}

// A stored value the combo has no item for leaves it without a selection, so OK can tell it
// from a pick and write the value back as it came.
void showIndex(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void keepOrPick(int &field, const QComboBox *combo, int offset)
{
    if (combo->currentIndex() >= 0)
        field = combo->currentIndex() + offset;
}

QStandardItem *centred(int value)
{
    auto *item = new QStandardItem(QString::number(value));
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

CRegulationDomeCamera::CRegulationDomeCamera(QWidget *parent)
    : CBoxDialog(parent, Qt::Dialog)
{
    RuleDialog::setUpFrame(this, QStringLiteral("CRegulationDomeCamera"), tr("CRegulationDomeCamera"),
                           tr("Regulation Dome Camera"), DragNever);
    resize(468, 406);

    m_pPresetPoint = new CDomeCameraPresetPoint(this);
    m_pModel = new QStandardItemModel(0, 3, this);
    m_pModel->setHorizontalHeaderLabels({tr("No."), tr("PresetPoint"), tr("TimeInterval")});

    m_pEnable = new QCheckBox(tr("Enable"), this);
    m_pEnable->setObjectName(QStringLiteral("checkBoxEnable"));
    m_pSpeed = new QComboBox(this);
    m_pSpeed->setObjectName(QStringLiteral("comboBoxTrackSpeed"));
    m_pSpeed->addItems({tr("quick"), tr("mid"), tr("slow")});
    m_pTargetSize = new QComboBox(this);
    m_pTargetSize->setObjectName(QStringLiteral("comboBoxTargetSize"));
    m_pTargetSize->addItems({tr("big"), tr("mid"), tr("small")});
    m_pChangedLimit = numberCombo(this, 1, 18);
    m_pChangedLimit->setObjectName(QStringLiteral("comboBoxChangedLimet"));
    m_pType = new QComboBox(this);
    m_pType->setObjectName(QStringLiteral("comboBoxType"));
    m_pType->addItems({tr("Presetpoint tracking"), tr("cruise tracking")});
    m_pOverTime = numberCombo(this, 10, 29);
    m_pOverTime->setObjectName(QStringLiteral("comboBoxOverTime"));
    m_pKeepWatchLabel = new QLabel(tr("Keep Watch"), this);
    m_pKeepWatch = numberCombo(this, 1, 32);
    m_pKeepWatch->setObjectName(QStringLiteral("comboBoxKeepWatch"));
    m_pRegionalBlock = new QPushButton(tr("Regional Block"), this);
    m_pRegionalBlock->setObjectName(QStringLiteral("NormalFunctionToolButton"));
    m_pLineLabel = new QLabel(tr("Cruise line"), this);
    m_pLine = numberCombo(this, 1, kLineCount);
    m_pLine->setObjectName(QStringLiteral("comboBoxCruiseLine"));
    m_pPresetLabel = new QLabel(tr("Preset point"), this);
    m_pPreset = numberCombo(this, 1, 32);
    m_pPreset->setObjectName(QStringLiteral("comboBoxPresetPoint"));
    m_pIntervalLabel = new QLabel(tr("TimeInterVal"), this);
    m_pInterval = new QLineEdit(this);
    m_pInterval->setObjectName(QStringLiteral("lineEditTimeInterVal"));
    m_pInterval->setMaximumWidth(50);
    // More than 5 and less than 120 minutes, as the add below checks.
    m_pInterval->setValidator(new CIntRangeValidator(6, 119, m_pInterval));
    m_pAdd = new QPushButton(tr("AddPresetPoint"), this);
    m_pDelete = new QPushButton(tr("DeletePRPoint"), this);
    for (QPushButton *button : {m_pAdd, m_pDelete})
        button->setObjectName(QStringLiteral("NormalFunctionToolButton"));

    m_pTable = new QTableView(this);
    m_pTable->setModel(m_pModel);
    m_pTable->verticalHeader()->hide();
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pTable->setColumnWidth(0, 40);
    m_pTable->setColumnWidth(1, 95);
    m_pTable->setColumnWidth(2, 100);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    m_pTable->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));

    m_pOk = RuleDialog::controlButton(tr("OK"), this);
    m_pCancel = RuleDialog::controlButton(tr("Cancel"), this);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, bandHeight() + 12, 20, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(m_pEnable, 0, 0, 1, 2);
    const auto addRow = [&](int row, int column, const QString &text, QWidget *control, QLabel *label = nullptr) {
        grid->addWidget(label ? label : new QLabel(text, this), row, column);
        grid->addWidget(control, row, column + 1);
    };
    addRow(1, 0, tr("TrackSpeed"), m_pSpeed);
    addRow(1, 2, tr("TargetSize"), m_pTargetSize);
    addRow(2, 0, tr("ChangedLimet"), m_pChangedLimit);
    addRow(2, 2, tr("Type"), m_pType);
    addRow(3, 0, tr("OverTime"), m_pOverTime);
    addRow(3, 2, QString(), m_pKeepWatch, m_pKeepWatchLabel);
    grid->addWidget(m_pRegionalBlock, 4, 0, 1, 2, Qt::AlignLeft);
    addRow(4, 0, QString(), m_pLine, m_pLineLabel);
    addRow(4, 2, QString(), m_pPreset, m_pPresetLabel);
    auto *pointRow = new QHBoxLayout;
    pointRow->addWidget(m_pIntervalLabel);
    pointRow->addWidget(m_pInterval);
    pointRow->addStretch(1);
    pointRow->addWidget(m_pAdd);
    pointRow->addWidget(m_pDelete);
    grid->addLayout(pointRow, 5, 0, 1, 4);
    grid->addWidget(m_pTable, 6, 0, 1, 4);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    grid->addLayout(buttons, 7, 0, 1, 4);

    connect(m_pPresetPoint, &CDomeCameraPresetPoint::savePresetPointInfo, this,
            &CRegulationDomeCamera::onSavePresetPointInfo);
    connect(m_pPreset, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CRegulationDomeCamera::onComboBoxPresetChanged);
    connect(m_pType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CRegulationDomeCamera::onComboBoxTypeChanged);
    connect(m_pLine, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CRegulationDomeCamera::onComboBoxCruiseChanged);
    connect(m_pAdd, &QPushButton::clicked, this, &CRegulationDomeCamera::onAddPresetPoint);
    connect(m_pDelete, &QPushButton::clicked, this, &CRegulationDomeCamera::onDeletaDataRow);
    connect(m_pRegionalBlock, &QPushButton::clicked, this, &CRegulationDomeCamera::onOpenPresetPointSetting);
    connect(m_pOk, &QPushButton::clicked, this, &CRegulationDomeCamera::onSaveDomeConfigInfo);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(this, &CRegulationDomeCamera::updateCapturePic, m_pPresetPoint, &CDomeCameraPresetPoint::updateCapturePic);

    onEnableAllControl(true);
}

tagTulmo_BCT_POINT_S *CRegulationDomeCamera::currentLinePoints()
{
    return m_currentLine >= 0 && m_currentLine < kLineCount ? m_rule.lines[m_currentLine] : nullptr;
}

void CRegulationDomeCamera::setGainDomeCameraDataValue(tagTulmo_BCT_RULE_S *rule, long channel,
                                                       Tulmo_BALLCAMERA_COVER_S *cover)
{
    if (!rule)
        return;
    m_channel = channel;
    std::memcpy(&m_rule, rule, sizeof m_rule);
    if (cover)
        std::memcpy(&m_cover, cover, sizeof m_cover);

    // The change slots would only repeat what is set here; a stored slot-0 preset the combo has
    // no item for must not be overwritten by the combo losing its selection.
    const QSignalBlocker quietType(m_pType), quietLine(m_pLine), quietPreset(m_pPreset);
    m_pEnable->setChecked(m_rule.enable != 0);
    showIndex(m_pSpeed, m_rule.trackSpeed);
    showIndex(m_pTargetSize, m_rule.targetSize);
    showIndex(m_pChangedLimit, m_rule.changedLimit - 1);
    showIndex(m_pType, m_rule.trackType);
    showIndex(m_pOverTime, (m_rule.trackType == 1 ? m_rule.cruiseOverTime : m_rule.presetOverTime) - 10);
    showIndex(m_pKeepWatch, m_rule.keepWatchPreset - 1);
    m_currentLine = m_rule.cruiseLine >= 0 && m_rule.cruiseLine < kLineCount ? m_rule.cruiseLine : -1;
    showIndex(m_pLine, m_currentLine);
    if (const tagTulmo_BCT_POINT_S *points = currentLinePoints()) {
        showIndex(m_pPreset, points[0].preset - 1);
        m_pInterval->setText(QString::number(points[0].interval));
    } else {
        m_pPreset->setCurrentIndex(-1);
        m_pInterval->clear();
    }
    for (QWidget *w : std::initializer_list<QWidget *>{m_pLine, m_pPreset, m_pInterval, m_pTable, m_pAdd, m_pDelete})
        w->setEnabled(m_currentLine >= 0);
    onEnableAllControl(m_rule.trackType == 0);
    showPresetPointInfo();
}

void CRegulationDomeCamera::onComboBoxTypeChanged(int index)
{
    showIndex(m_pOverTime, (index == 0 ? m_rule.presetOverTime : m_rule.cruiseOverTime) - 10);
    onEnableAllControl(index == 0);
}

void CRegulationDomeCamera::onEnableAllControl(bool presetTracking)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_pKeepWatchLabel, m_pKeepWatch, m_pRegionalBlock})
        w->setVisible(presetTracking);
    for (QWidget *w : std::initializer_list<QWidget *>{m_pLineLabel, m_pLine, m_pPresetLabel, m_pPreset,
                                                       m_pIntervalLabel, m_pInterval, m_pTable, m_pAdd, m_pDelete})
        w->setVisible(!presetTracking);
}

void CRegulationDomeCamera::showPresetPointInfo()
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    const tagTulmo_BCT_POINT_S *points = currentLinePoints();
    if (!points)
        return;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (points[slot].preset != 0)
            m_pModel->appendRow({centred(slot + 1), centred(points[slot].preset), centred(points[slot].interval)});
    }
}

void CRegulationDomeCamera::onComboBoxCruiseChanged(int index)
{
    m_currentLine = index >= 0 && index < kLineCount ? index : -1;
    showPresetPointInfo();
}

void CRegulationDomeCamera::onAddPresetPoint()
{
    const int interval = m_pInterval->text().toInt();
    if (interval <= 5 || interval >= 120) {
        FancyMessageBox::showMessage(tr("The time interval must be more than 5 and less than 120 minutes"));
        return;
    }
    tagTulmo_BCT_POINT_S *points = currentLinePoints();
    if (!points || m_pPreset->currentIndex() < 0)
        return;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (points[slot].preset == 0) {
            points[slot].preset = static_cast<signed char>(m_pPreset->currentIndex() + 1);
            points[slot].interval = static_cast<signed char>(interval);
            break;
        }
    }
    showPresetPointInfo();
}

void CRegulationDomeCamera::onDeletaDataRow()
{
    tagTulmo_BCT_POINT_S *points = currentLinePoints();
    const QModelIndexList rows = m_pTable->selectionModel()->selectedRows();
    if (!points || rows.isEmpty())
        return;
    const QStandardItem *number = m_pModel->item(rows.first().row(), 0);
    if (!number)
        return;
    // A line may hold empty slots before filled ones, so the row's "No." names the slot.
    const int slot = number->text().toInt() - 1;
    if (slot < 0 || slot >= kSlotCount)
        return;
    m_pModel->removeRow(rows.first().row());
    for (int k = slot; k < kSlotCount - 1; ++k)
        points[k] = points[k + 1];
    points[kSlotCount - 1] = {};
    showPresetPointInfo();
}

void CRegulationDomeCamera::onComboBoxPresetChanged(int index)
{
    tagTulmo_BCT_POINT_S *points = currentLinePoints();
    if (points && index >= 0)
        points[0].preset = static_cast<signed char>(index + 1);
}

void CRegulationDomeCamera::onOpenPresetPointSetting()
{
    // Without a selection the order turns the dome to what the record holds.
    const int preset = m_pKeepWatch->currentIndex() >= 0 ? m_pKeepWatch->currentIndex() + 1 : m_rule.keepWatchPreset;
    const int speed = (m_pSpeed->currentIndex() >= 0 ? m_pSpeed->currentIndex() : m_rule.trackSpeed) + 1;
    emit ptzControllOrder(kGoToPreset, preset, int(m_channel), speed, kRulePicture);
    openPresetPointDialog();
}

void CRegulationDomeCamera::onUpdateCapturePic(QString strFile)
{
    Q_UNUSED(strFile);
    openPresetPointDialog();
}

void CRegulationDomeCamera::openPresetPointDialog()
{
    m_pPresetPoint->updataPresetPointInfo(&m_cover);
    m_pPresetPoint->exec();
}

void CRegulationDomeCamera::onSavePresetPointInfo()
{
    std::memcpy(&m_cover, &m_pPresetPoint->cover(), sizeof m_cover);
}

void CRegulationDomeCamera::onSaveDomeConfigInfo()
{
    if (m_pType->currentIndex() == 0)
        keepOrPick(m_rule.presetOverTime, m_pOverTime, 10);
    else if (m_pType->currentIndex() == 1)
        keepOrPick(m_rule.cruiseOverTime, m_pOverTime, 10);
    m_rule.enable = m_pEnable->isChecked() ? 1 : 0;
    keepOrPick(m_rule.trackSpeed, m_pSpeed, 0);
    keepOrPick(m_rule.targetSize, m_pTargetSize, 0);
    keepOrPick(m_rule.changedLimit, m_pChangedLimit, 1);
    keepOrPick(m_rule.trackType, m_pType, 0);
    keepOrPick(m_rule.keepWatchPreset, m_pKeepWatch, 1);
    keepOrPick(m_rule.cruiseLine, m_pLine, 0);
    accept();
    emit getStrRuleBCT();
}

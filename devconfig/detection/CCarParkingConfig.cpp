/*
 * Fills a form from the bound channel's entry in a parking record and writes the edits back to
 * that same entry. The constructor builds the controls, then the lists, then the dialog, and
 * connects signals last. entry() decides for the show, update, save and picture paths whether the
 * channel can be handled; with null, showEvent() leaves only a notice and Cancel. onUpdateConfig()
 * copies the record into the controls and the dialog, and onSaveConfig() gathers from both before
 * it calls the base. The places are drawn by a round trip: onAreaSet() asks for a picture and
 * onUpdateCapturePic() opens the dialog on it.
 */
#include "CCarParkingConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

#include "CDistrictSetDisplay.h"
#include "core/LogCategories.h"
#include "devconfig/platform/PlatformFields.h"

using namespace tarvik::platform;

namespace {

// Held as UTF-8: index 0 is the whole country, then the provinces' plate characters.
const char *const kProvinces[CCarParkingConfig::Provinces] = {
    "全国", "京", "津", "沪", "渝", "琼", "皖", "粤", "冀", "豫", "云", "辽",
    "黑", "湘", "鲁", "新", "苏", "浙", "赣", "鄂", "桂", "甘", "晋", "蒙",
    "陕", "吉", "闽", "贵", "青", "藏", "川", "宁", "警", "港", "澳", "学"};

// The value of Qt::Checked as the int that stateChanged carries; onUpdateConfig() passes the same
// number when it calls the slot itself.
constexpr int kChecked = 2;

QPushButton *controlButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Fixes the width to 100..110 and the height to 25 unless the caller allows more; the maximum
// plate field passes QWIDGETSIZE_MAX and so has no upper height limit.
void sizeField(QWidget *field, int maximumHeight = 25)
{
    field->setMinimumSize(100, 25);
    field->setMaximumSize(110, maximumHeight);
}

// An index no item stands for goes back as it came.
void saveIndex(int *field, const QComboBox *box)
{
    // The combo reports -1 when nothing is selected, and -1 must not reach the record. A stored
    // city of 30 selects nothing in a list of 26, so this leaves the field untouched.
    if (box->currentIndex() >= 0)
        *field = box->currentIndex();
}

} // namespace

// The page is the Qt parent of every control made here and deletes them with itself. Only Enable
// has a slot for its changes; the combos, the edits and the log box are read when onSaveConfig()
// runs.
CCarParkingConfig::CCarParkingConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pEnable(new QCheckBox(tr("Enable"), this))
    , m_pSet(controlButton(tr("Drawing  parking  recognition area"), "btnSet", this))
    , m_pProvince(new QComboBox(this))
    , m_pCity(new QComboBox(this))
    , m_pMax(new QLineEdit(this))
    , m_pMin(new QLineEdit(this))
    , m_pSaveLog(new QCheckBox(tr("Save Log"), this))
    , m_pApply(controlButton(tr("Apply"), "btnApply", this))
    , m_pOK(controlButton(tr("OK"), "btnOK", this))
    , m_pCancel(controlButton(tr("Cancel"), "btnCancel", this))
    , m_pNotice(new QLabel(this))
{
    setObjectName(QStringLiteral("DeviceConfig_PARKING_LOT_DETECT"));
    resize(716, 655);
    // init() gets the address of m_pRecord and the record's size. entry() forms addresses from
    // that pointer without a null test, so this must run before the page is shown or updated.
    init(Type, reinterpret_cast<void **>(&m_pRecord), int(sizeof(PARKING_DETECT_CONFIG_INFO)));

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(30);
    grid->setContentsMargins(30, 40, 30, 30);
    const auto label = [this](const QString &text, const char *name) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    m_pEnable->setObjectName(QStringLiteral("checkBoxEnable"));
    grid->addWidget(m_pEnable, 0, 0, 1, 1);
    grid->addWidget(m_pSet, 0, 2, 1, 3);
    grid->addWidget(label(tr("Province"), "label"), 1, 0, 1, 1);
    m_pProvince->setObjectName(QStringLiteral("comboBoxProvince"));
    sizeField(m_pProvince);
    grid->addWidget(m_pProvince, 1, 1, 1, 1);
    grid->addWidget(label(tr("City"), "label_2"), 1, 2, 1, 1);
    m_pCity->setObjectName(QStringLiteral("comboBoxCity"));
    sizeField(m_pCity);
    grid->addWidget(m_pCity, 1, 3, 1, 1);
    QLabel *maxLabel = label(tr("Max license plate"), "label_3");
    grid->addWidget(maxLabel, 2, 0, 1, 1);
    m_pMax->setObjectName(QStringLiteral("lineEditMax"));
    sizeField(m_pMax, QWIDGETSIZE_MAX);
    grid->addWidget(m_pMax, 2, 1, 1, 1);
    QLabel *minLabel = label(tr("Min license plate"), "label_4");
    grid->addWidget(minLabel, 2, 2, 1, 1);
    m_pMin->setObjectName(QStringLiteral("lineEditMin"));
    sizeField(m_pMin);
    grid->addWidget(m_pMin, 2, 3, 1, 2);
    // Both limits accept 0 to 8192. The labels are kept in locals because their translated text
    // goes along with each field. Both fields are added before order() ties the minimum to the
    // maximum.
    numberFields().add(m_pMax, maxLabel->text(), 0, MostPlate);
    numberFields().add(m_pMin, minLabel->text(), 0, MostPlate);
    numberFields().order(m_pMin, m_pMax);
    // Enable greys every other control of the page.
    numberFields().reachedBy(m_pEnable, {this});
    grid->addItem(new QSpacerItem(129, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 5);
    m_pSaveLog->setObjectName(QStringLiteral("checkBoxSaveLog"));
    grid->addWidget(m_pSaveLog, 3, 0, 1, 1);
    m_pNotice->setObjectName(QStringLiteral("labelNotice"));
    m_pNotice->setWordWrap(true);
    m_pNotice->hide();
    grid->addWidget(m_pNotice, 4, 0, 1, 6, Qt::AlignTop);
    // Shares row 4 with the notice: its vertical stretch takes the spare height and keeps the
    // buttons at the bottom even while the notice is hidden.
    grid->addItem(new QSpacerItem(20, 373, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (QPushButton *button : {m_pApply, m_pOK, m_pCancel}) {
        button->setMinimumSize(80, 35);
        row->addWidget(button);
    }
    grid->addLayout(row, 5, 0, 1, 6);

    // The item index is the number stored in the record, so the order of kProvinces is part of the
    // data: 7 stands for 粤. Reordering the table would change what saved settings mean.
    for (int i = 0; i < Provinces; ++i)
        m_pProvince->addItem(QString::fromUtf8(kProvinces[i]));
    // Cities are the letters A to Z by index: 0 shows A, 2 shows C and 25 shows Z.
    for (int i = 0; i < Cities; ++i)
        m_pCity->addItem(QString(QChar('A' + i)));
    // The city can be seen but not changed by the operator. Both enabling methods repeat this
    // call, since they switch the form's controls as a group.
    m_pCity->setEnabled(false);
    for (QPushButton *button : {m_pSet, m_pApply, m_pOK, m_pCancel})
        button->setObjectName(QStringLiteral("NormalControlButton"));

    // The dialog has no Qt parent; the unique_ptr alone owns it.
    m_pDialog = std::make_unique<CDistrictSetDisplay>();

    connect(m_pEnable, &QCheckBox::stateChanged, this, &CCarParkingConfig::onCheckEnabledChanged);
    connect(m_pSet, &QPushButton::clicked, this, &CCarParkingConfig::onAreaSet);
    connect(m_pApply, &QPushButton::clicked, this, &CCarParkingConfig::onApply);
    connect(m_pOK, &QPushButton::clicked, this, &CCarParkingConfig::onOK);
    connect(m_pCancel, &QPushButton::clicked, this, &CCarParkingConfig::returnToMainPanel);
}

// Defined here, where CDistrictSetDisplay is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
CCarParkingConfig::~CCarParkingConfig() = default;

// Looks at the current binding on every call, so a pointer taken for one channel should not be
// kept across a change of binding.
tagTulmo_ParkingEntry *CCarParkingConfig::entry() const
{
    const int channel = _commonInfo.nChannel;
    if (channel < 0 || channel >= Tulmo_ParkingChannels)
        return nullptr;
    return &m_pRecord->channels[channel];
}

void CCarParkingConfig::showEvent(QShowEvent *event)
{
    if (entry()) {
        m_pNotice->hide();
        CConfigPageBase::showEvent(event);
        return;
    }
    // Nothing to read or write for this binding: no request, no overlay, no values of another
    // channel; only the way back stays usable, beside the notice.
    CLoadingWidget::showEvent(event);
    // A child cannot be enabled inside a disabled parent, so the page itself has to be on for
    // Cancel to work.
    setEnabled(true);
    emit hideLoading();
    // Unchecking a checked box runs onCheckEnabledChanged(), which changes enabled states too.
    // onEnableAllControl(false) therefore follows the resets and has the last word.
    m_pEnable->setChecked(false);
    m_pSaveLog->setChecked(false);
    m_pProvince->setCurrentIndex(-1);
    m_pCity->setCurrentIndex(-1);
    m_pMax->clear();
    m_pMin->clear();
    onEnableAllControl(false);
    // Channels count from 0 in the code and from 1 in the text: index 64 is reported as channel
    // 65.
    if (_commonInfo.nChannel < 0)
        m_pNotice->setText(tr("Parking detection is set for each channel: choose one of the device's channels."));
    else
        m_pNotice->setText(tr("Channel %1 has no parking detection settings: the device keeps them for channels 1 to %2 only.")
                               .arg(_commonInfo.nChannel + 1)
                               .arg(int(Tulmo_ParkingChannels)));
    m_pNotice->setEnabled(true);
    m_pNotice->show();
}

void CCarParkingConfig::onEnableAllControl(bool on)
{
    enableFormControls(on, m_pCancel);
    m_pCity->setEnabled(false);
}

void CCarParkingConfig::onCheckEnabledChanged(int state)
{
    // The switch and the three buttons keep whatever state they have.
    QList<QPair<QWidget *, bool>> kept;
    // WA_ForceDisabled tells whether the widget itself was switched off. isEnabled() would also be
    // false while the whole page is disabled, and restoring that would leave the widget off after
    // the page comes back.
    for (QWidget *w : QList<QWidget *>{m_pEnable, m_pOK, m_pApply})
        kept.append({w, !w->testAttribute(Qt::WA_ForceDisabled)});
    enableFormControls(state == kChecked, m_pCancel);
    for (const auto &k : kept)
        k.first->setEnabled(k.second);
    m_pCity->setEnabled(false);
}

void CCarParkingConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    // A reply for another type, device or channel must not overwrite what this page shows.
    if (nType != Type || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    tagTulmo_ParkingEntry *e = entry();
    if (!e)
        return;
    qCDebug(lcDevices) << __FILE__ << __LINE__ << Q_FUNC_INFO << "update CCarParkingConfig";
    // Runs first because onCheckEnabledChanged() preserves the states of Enable, OK and Apply that
    // this call sets from the result.
    onEnableAllControl(nResult != 0);
    const bool enabled = loadFlag(reinterpret_cast<const char *>(&e->enable));
    // Called directly because setChecked() emits nothing when the box already has that state, and
    // the controls would then keep the states set from nResult.
    onCheckEnabledChanged(enabled ? kChecked : 0);
    m_pEnable->setChecked(enabled);
    m_pCity->setCurrentIndex(e->param.city >= 0 && e->param.city < Cities ? e->param.city : -1);
    m_pProvince->setCurrentIndex(e->param.province >= 0 && e->param.province < Provinces ? e->param.province : -1);
    m_pMax->setText(QString::number(e->param.maxPlate));
    m_pMin->setText(QString::number(e->param.minPlate));
    m_pSaveLog->setChecked(loadFlag(reinterpret_cast<const char *>(&e->saveLog)));
    // Loaded on each reply, not just when the dialog opens, because onSaveConfig() reads the
    // dialog back even if the operator never opened it.
    m_pDialog->initPlateInfo(&e->param, QString());
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CCarParkingConfig::onSaveConfig()
{
    tagTulmo_ParkingEntry *e = entry();
    if (!e)
        return;
    // The dialog writes into the same param as the lines below, so it goes first and the page's
    // own fields are what finally stands.
    m_pDialog->getPlateInfo(&e->param);
    saveFlag(reinterpret_cast<char *>(&e->enable), m_pEnable->isChecked());
    saveFlag(reinterpret_cast<char *>(&e->saveLog), m_pSaveLog->isChecked());
    saveIndex(&e->param.city, m_pCity);
    saveIndex(&e->param.province, m_pProvince);
    e->param.minPlate = signedNumber(m_pMin->text());
    e->param.maxPlate = signedNumber(m_pMax->text());
    CConfigPageBase::onSaveConfig();
}

void CCarParkingConfig::onApply()
{
    onSaveConfig();
}

void CCarParkingConfig::onOK()
{
    // The return is handed over as a callback instead of being emitted straight after onApply(),
    // so leaveOnceSaved() decides when the page is left.
    leaveOnceSaved([this] { onApply(); }, [this] { emit returnToMainPanel(); });
}

void CCarParkingConfig::onAreaSet()
{
    // Only requests the picture; the dialog opens when onUpdateCapturePic() receives its path.
    if (entry())
        emit catchPicture();
}

void CCarParkingConfig::onUpdateCapturePic(QString path)
{
    // Every captured picture reaches every page: only the page on show, with no dialog open, takes it.
    tagTulmo_ParkingEntry *e = entry();
    if (!e || !isVisible() || m_pDialog->isVisible())
        return;
    m_pDialog->initPlateInfo(&e->param, path);
    // exec() runs its own event loop, so more pictures can arrive while the dialog is open; the
    // visibility test above turns them away. Its drawings reach the record later, in
    // onSaveConfig().
    m_pDialog->exec();
}

/*
 * Shows the wireless dial-up record in a form and writes the form back into it. An update fills
 * the controls from the record, and a save copies them back before passing on to the base class.
 * The type list drives the access point and dial number through presets, and the enable box
 * switches the editable fields. Text goes through m_texts, so that unedited fields keep their
 * bytes. Filling the type list triggers the same preset slot as a user's choice, which is why the
 * texts are set after it.
 */
#include "CNet3GConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <iterator>

#include "NetAddress.h"
#include "core/LogCategories.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CMyIpAddrEdit.h"
#include "ui_CNet3GConfig.h"

namespace {

constexpr int kWirelessType = 18;
// Used both to restrict typing and to bound what a save writes; it counts encoded bytes.
constexpr int kTextLimit = 63;

// The position in this list plus 1 is the record's netType, so entries cannot be reordered.
const char *const kTypes[] = {
    QT_TRANSLATE_NOOP("CNet3GConfig", "TD-SCDMA"), QT_TRANSLATE_NOOP("CNet3GConfig", "WCDMA"),
    QT_TRANSLATE_NOOP("CNet3GConfig", "CDMA1X"),   QT_TRANSLATE_NOOP("CNet3GConfig", "GPRS"),
    QT_TRANSLATE_NOOP("CNet3GConfig", "EVDO"),     QT_TRANSLATE_NOOP("CNet3GConfig", "4G"),
};
// Serves both as the position of "4G" and as the number of types listed before it.
constexpr int k4GPosition = 5;

// What choosing a list position puts into the access point and dial number, by position.
struct Preset
{
    const char *accessPoint;
    const char *dialNumber;
};
// There is no row for "4G", so choosing it leaves both texts as they are.
const Preset kPresets[] = {
    {"cmnet", "*99***1#"}, {"3gnet", "*99#"}, {"ChinaNet", "#777"}, {"ChinaNet", "#777"}, {"ChinaNet", "#777"},
};

} // namespace

CNet3GConfig::CNet3GConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CNet3GConfig)
{
    m_pUi->setupUi(this);
    setObjectName(QStringLiteral("DeviceConfigWidget_CNet3GConfig"));
    // Passes the address of the pointer itself; the update and save slots reach the record through
    // m_pRecord.
    init(kWirelessType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(WIRELESS_CONFIG_INFO)));
    Ui::CNet3GConfig &ui = *m_pUi;
    ui.comboBoxWirelessType->clear();
    ui.comboBoxWirelessType->addItem(tr("AUTO"));
    for (int i = 0; i < k4GPosition; ++i)
        ui.comboBoxWirelessType->addItem(tr(kTypes[i]));
    ui.lineEditIPAddress->setEnabled(false);
    for (QLineEdit *edit : {ui.lineEditWirelessAP, ui.lineEditWirelessDialNum, ui.lineEditUserName, ui.lineEditPassWord})
        CKeptTextFields::limitTo(edit, kTextLimit, CKeptTextFields::Local8Bit);
    // Connected after the first fill, since adding "AUTO" to the empty list selects position 0 and
    // would put the first preset into the edits.
    connect(ui.checkBoxEnableWireless, &QCheckBox::stateChanged, this, &CNet3GConfig::onstateChanged);
    connect(ui.comboBoxWirelessType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CNet3GConfig::onCurrentIndexChanged);
}

CNet3GConfig::~CNet3GConfig()
{
    delete m_pUi;
}

void CNet3GConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, nullptr);
}

void CNet3GConfig::setDependentsEnabled(bool enabled)
{
    Ui::CNet3GConfig &ui = *m_pUi;
    for (QWidget *w : std::initializer_list<QWidget *>{ui.comboBoxWirelessType, ui.lineEditWirelessAP,
                                                       ui.lineEditWirelessDialNum, ui.lineEditUserName,
                                                       ui.lineEditPassWord})
        w->setEnabled(enabled);
    // The address is for display, so it stays disabled whichever way the switch is set.
    ui.lineEditIPAddress->setEnabled(false);
}

void CNet3GConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    // A reply for another type, device or channel must not redraw this form.
    if (nType != kWirelessType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "update3GConfig";
    Ui::CNet3GConfig &ui = *m_pUi;
    const WIRELESS_CONFIG_INFO &r = *m_pRecord;
    onEnableAllControl(nResult != 0);
    const bool enabled = (r.enabled & 1) != 0;
    ui.checkBoxEnableWireless->setChecked(enabled);
    // Called directly because setChecked() emits nothing when the state stays the same, while the
    // line enabling the whole form may have changed the dependents. It therefore has to come after
    // that line.
    setDependentsEnabled(enabled);

    ui.comboBoxWirelessType->clear();
    const int types = _commonInfo.ability(k4GAbility) ? k4GPosition + 1 : k4GPosition;
    for (int i = 0; i < types; ++i)
        ui.comboBoxWirelessType->addItem(tr(kTypes[i]));
    // A type no entry stands for selects none, and goes back as it came.
    const int position = r.netType - 1;
    // A netType of 3 selects position 2, "CDMA1X". A netType of 6 on a device without the ability
    // gives position 5 in a list of 5, so nothing is selected.
    ui.comboBoxWirelessType->setCurrentIndex(position >= 0 && position < types ? position : -1);

    // After the type, whose presets the record's own texts replace.
    m_texts.show(ui.lineEditWirelessAP, r.accessPoint, int(sizeof r.accessPoint), CKeptTextFields::Local8Bit);
    m_texts.show(ui.lineEditWirelessDialNum, r.dialNumber, int(sizeof r.dialNumber), CKeptTextFields::Local8Bit);
    m_texts.show(ui.lineEditUserName, r.user, int(sizeof r.user), CKeptTextFields::Local8Bit);
    m_texts.show(ui.lineEditPassWord, r.password, int(sizeof r.password), CKeptTextFields::Local8Bit);
    ui.lineEditIPAddress->setText(netaddress::dotted(r.ip));
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CNet3GConfig::onSaveConfig()
{
    Ui::CNet3GConfig &ui = *m_pUi;
    WIRELESS_CONFIG_INFO &r = *m_pRecord;
    r.enabled = ui.checkBoxEnableWireless->isChecked() ? 1 : 0;
    // With no selection the stored type is kept; otherwise the position is turned back into the
    // 1-based value.
    if (ui.comboBoxWirelessType->currentIndex() >= 0)
        r.netType = ui.comboBoxWirelessType->currentIndex() + 1;
    m_texts.store(ui.lineEditWirelessAP, r.accessPoint, int(sizeof r.accessPoint), kTextLimit);
    m_texts.store(ui.lineEditWirelessDialNum, r.dialNumber, int(sizeof r.dialNumber), kTextLimit);
    m_texts.store(ui.lineEditUserName, r.user, int(sizeof r.user), kTextLimit);
    m_texts.store(ui.lineEditPassWord, r.password, int(sizeof r.password), kTextLimit);
    r.ip = netaddress::storedOf(ui.lineEditIPAddress);
    // Comes last, when the record already holds the form's values.
    CConfigPageBase::onSaveConfig();
}

void CNet3GConfig::onstateChanged(int state)
{
    // Any state other than these two changes nothing.
    if (state == Qt::Unchecked)
        setDependentsEnabled(false);
    else if (state == Qt::Checked)
        setDependentsEnabled(true);
}

void CNet3GConfig::onCurrentIndexChanged(int nIndex)
{
    // Also reached while the list is rebuilt: clear() reports -1, which has no preset.
    if (nIndex < 0 || nIndex >= int(std::size(kPresets)))
        return;
    // A preset that differs from the text last shown counts as an edit, so the next save writes it
    // to the record.
    m_pUi->lineEditWirelessAP->setText(QLatin1String(kPresets[nIndex].accessPoint));
    m_pUi->lineEditWirelessDialNum->setText(QLatin1String(kPresets[nIndex].dialNumber));
}

#include "CLPRConfig.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstring>

#include "devconfig/platform/PlatformFields.h"
#include "widgets/CIntRangeValidator.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CLPRConfig.h"

using namespace tarvik::platform;

namespace {

void copyText(char *field, int width, const QString &text)
{
    terminatedCopy(field, width, text.toUtf8());
}

} // namespace

CLPRConfig::CLPRConfig(QWidget *parent)
    : CAreaDrawDialog(parent)
    , m_pUi(new Ui::CLPRConfig)
    , m_pConfig(std::make_unique<tagTulmo_PlateDetectCfg>())
    , m_pRegions(std::make_unique<LicensePlateLetterCode[]>(PlateRegionCount))
{
    m_pUi->setupUi(this);
    setWindowTitle(tr("Plate Area and Config"));
    bindDrawing(m_pUi->labelPicture, &m_pConfig->area);
    {
        plateregions::Sources sources;
        initLicensePlateLetterCode_Short(sources.cities, sources.abbreviations, sources.names);
    }

    QComboBox *province = m_pUi->comboBoxProvinceName;
    for (int code = 0; code < PlateProvinceCount; ++code) {
        const LicensePlateLetterCode &r = m_pRegions[code];
        province->addItem(QStringLiteral("%1_%2").arg(QString::fromUtf8(r.name), QString::fromUtf8(r.abbreviation)),
                          code);
    }
    province->setCurrentIndex(-1);
    connect(province, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CLPRConfig::onCurrentProvinecNameChanged);
    connect(m_pUi->comboBoxCityName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CLPRConfig::onCurrentCityNameChanged);
    province->setCurrentIndex(0);
    m_pUi->lineEditMaxWidth->setText(QString::number(160));
    m_pUi->lineEditMinWidth->setText(QString::number(100));
    for (QLineEdit *width : {m_pUi->lineEditMaxWidth, m_pUi->lineEditMinWidth})
        width->setValidator(new CIntRangeValidator(LeastWidth, MostWidth, width));

    m_pUi->checkBoxEnable->hide();
    m_pUi->labellabelLicensePlateType->hide();
    m_pUi->comboBoxlabelLicensePlateType->hide();
    m_pUi->toolButtonApply->hide();

    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &CLPRConfig::onOK);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CLPRConfig::onCancel);
    connect(m_pUi->toolButtonApply, &QToolButton::clicked, this, &CLPRConfig::onApply);
    connect(m_pUi->checkBoxEnable, &QCheckBox::stateChanged, this, &CLPRConfig::onStateChanged);
}

CLPRConfig::~CLPRConfig()
{
    delete m_pUi;
}

void CLPRConfig::initLicensePlateLetterCode_Short(QString (*cityLists)[PlateLetterCount], QString *abbreviations,
                                                  QString *names)
{
    for (int code = PlateRegion_First; code <= PlateRegion_Last; ++code)
        initLicensePlateLetterCode(cityLists, abbreviations, names, Province_LicensePlateLetterCode(code));
}

void CLPRConfig::initLicensePlateLetterCode(QString (*cityLists)[PlateLetterCount], QString *abbreviations,
                                            QString *names, Province_LicensePlateLetterCode code)
{
    if (code < PlateRegion_First || code > PlateRegion_Last)
        return;
    LicensePlateLetterCode &r = m_pRegions[code];
    r.code = code;
    copyText(r.abbreviation, int(sizeof r.abbreviation), abbreviations[code]);
    copyText(r.name, int(sizeof r.name), names[code]);
    if (code > PlateRegion_LastProvince) {
        // The special classes have one plate letter, named as the class itself.
        r.cities[0].letterIndex = 0;
        r.cities[0].letter = plateregions::Letters[0];
        copyText(r.cities[0].cityName, int(sizeof r.cities[0].cityName), names[code]);
        r.cityCount = 1;
        return;
    }
    int n = 0;
    for (int i = 0; i < PlateLetterCount; ++i) {
        const QString &city = cityLists[code][i];
        if (city.isEmpty())
            continue;
        LicensePlateCityCode &entry = r.cities[n++];
        entry.letterIndex = i;
        entry.letter = plateregions::Letters[i];
        copyText(entry.cityName, int(sizeof entry.cityName), city);
    }
    r.cityCount = n;
}

int CLPRConfig::initPlateInfo(tagTulmo_PlateDetectCfg *cfg, QString picturePath)
{
    if (cfg) {
        std::memcpy(m_pConfig.get(), cfg, sizeof(tagTulmo_PlateDetectCfg));
        // A run starts from the channel's own values, not from what the last run left.
        loadControls();
        placeStoredRect();
    }
    setPicturePath(picturePath);
    return 1;
}

int CLPRConfig::getPlateInfo(tagTulmo_PlateDetectCfg *cfg)
{
    if (cfg)
        std::memcpy(cfg, m_pConfig.get(), sizeof(tagTulmo_PlateDetectCfg));
    return 1;
}

int CLPRConfig::rowOf(const QComboBox *box, int value)
{
    for (int row = 0; row < box->count(); ++row) {
        if (box->itemData(row, Qt::UserRole).toInt() == value)
            return row;
    }
    return -1;
}

int CLPRConfig::setCurrentIndexByItemData(QComboBox *box, int value)
{
    const int row = rowOf(box, value);
    if (row >= 0)
        box->setCurrentIndex(row);
    return 1;
}

int CLPRConfig::getCurrentIndexByItemData(QComboBox *box)
{
    const int row = box->currentIndex();
    return row < 0 ? 0 : box->itemData(row, Qt::UserRole).toInt();
}

void CLPRConfig::onCurrentProvinecNameChanged(int row)
{
    QComboBox *city = m_pUi->comboBoxCityName;
    city->clear();
    if (row < 0) {
        m_pUi->labellabelLicensePlatePrefixShow->clear();
        return;
    }
    const int code = m_pUi->comboBoxProvinceName->itemData(row, Qt::UserRole).toInt();
    if (code < PlateRegion_First || code > PlateRegion_Last)
        return;
    const LicensePlateLetterCode &r = m_pRegions[code];
    for (int i = 0; i < r.cityCount && i < PlateLetterCount; ++i) {
        const LicensePlateCityCode &entry = r.cities[i];
        city->addItem(QStringLiteral("%1_%2").arg(QString::fromUtf8(entry.cityName), QChar::fromLatin1(entry.letter)),
                      entry.letterIndex);
    }
}

void CLPRConfig::onCurrentCityNameChanged(int row)
{
    const int provinceRow = m_pUi->comboBoxProvinceName->currentIndex();
    if (provinceRow < 0 || row < 0) {
        m_pUi->labellabelLicensePlatePrefixShow->clear();
        return;
    }
    const int code = m_pUi->comboBoxProvinceName->itemData(provinceRow, Qt::UserRole).toInt();
    if (code < PlateRegion_First || code > PlateRegion_Last || row >= m_pRegions[code].cityCount)
        return;
    const LicensePlateLetterCode &r = m_pRegions[code];
    m_pUi->labellabelLicensePlatePrefixShow->setText(
        QStringLiteral("%1%2").arg(QString::fromUtf8(r.abbreviation), QChar::fromLatin1(r.cities[row].letter)));
}

void CLPRConfig::loadControls()
{
    m_pUi->lineEditMinWidth->setText(QString::number(m_pConfig->minWidth));
    m_pUi->lineEditMaxWidth->setText(QString::number(m_pConfig->maxWidth));
    // A region or city no row carries selects none, so that OK keeps it as held.
    QComboBox *province = m_pUi->comboBoxProvinceName;
    province->setCurrentIndex(rowOf(province, m_pConfig->province));
    QComboBox *city = m_pUi->comboBoxCityName;
    city->setCurrentIndex(rowOf(city, m_pConfig->city));
}

void CLPRConfig::onUpdateConfig(int, long, int, char *, int)
{
    loadControls();
    placeStoredRect();
    startRepaintTimer();
}

void CLPRConfig::onSaveConfig()
{
    storeControls();
}

bool CLPRConfig::storeControls()
{
    const int most = signedNumber(m_pUi->lineEditMaxWidth->text());
    const int least = signedNumber(m_pUi->lineEditMinWidth->text());
    if (most < LeastWidth || most > MostWidth || least < LeastWidth || least > MostWidth || least > most) {
        FancyMessageBox::showMessage(tr("MaxWidth or MinWidth error."));
        return false;
    }
    m_pConfig->maxWidth = most;
    m_pConfig->minWidth = least;
    if (m_pUi->comboBoxProvinceName->currentIndex() >= 0)
        m_pConfig->province = getCurrentIndexByItemData(m_pUi->comboBoxProvinceName);
    if (m_pUi->comboBoxCityName->currentIndex() >= 0)
        m_pConfig->city = getCurrentIndexByItemData(m_pUi->comboBoxCityName);
    return true;
}

void CLPRConfig::onOK()
{
    // Widths the detection cannot take keep the dialog open for the operator to mend them.
    if (storeControls())
        accept();
}

void CLPRConfig::onApply()
{
    onSaveConfig();
}

void CLPRConfig::onCancel()
{
    reject();
}

void CLPRConfig::onStateChanged(int state)
{
    const bool on = state > 0;
    for (QWidget *w : QList<QWidget *>{m_pUi->comboBoxCityName, m_pUi->comboBoxlabelLicensePlateType,
                                       m_pUi->comboBoxProvinceName, m_pUi->lineEditMaxWidth,
                                       m_pUi->lineEditMinWidth, m_pUi->labelPicture,
                                       m_pUi->labellabelLicensePlatePrefixShow})
        w->setEnabled(on);
}

#include "CCameraParamConfig.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <functional>

#include "core/LogCategories.h"
#include "devconfig/CDeviceConfigWidget.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CCameraParamConfig.h"

namespace {

constexpr int kCameraType = 45;
constexpr int kChannels = 64;
// The times stop before the ability block's byte 146, which says more than a time.
constexpr int kMostShutterTimes = int(sizeof(SDK_CameraAbility::shutterTimes) / sizeof(unsigned int));
constexpr double kLeastExposureUs = 100;
constexpr double kMostExposureUs = 80000;

// The form's fixed lists, by control.
const char *const kOffOn[] = {QT_TRANSLATE_NOOP("CCameraParamConfig", "OFF"), QT_TRANSLATE_NOOP("CCameraParamConfig", "ON")};
const char *const kIrCut[] = {QT_TRANSLATE_NOOP("CCameraParamConfig", "SyncSwitch"),
                              QT_TRANSLATE_NOOP("CCameraParamConfig", "AutoSwitch")};
const char *const kLevels[] = {"0", "1", "2", "3", "4", "5"};
const char *const kSlowShutter[] = {
    QT_TRANSLATE_NOOP("CCameraParamConfig", "None"), QT_TRANSLATE_NOOP("CCameraParamConfig", "Low"),
    QT_TRANSLATE_NOOP("CCameraParamConfig", "Middle"), QT_TRANSLATE_NOOP("CCameraParamConfig", "Strong")};
const char *const kScenes[] = {QT_TRANSLATE_NOOP("CCameraParamConfig", "Auto"),
                               QT_TRANSLATE_NOOP("CCameraParamConfig", "Indoor"),
                               QT_TRANSLATE_NOOP("CCameraParamConfig", "Outdoor")};
const char *const kProfiles[] = {QT_TRANSLATE_NOOP("CCameraParamConfig", "Style1"),
                                 QT_TRANSLATE_NOOP("CCameraParamConfig", "Style2"),
                                 QT_TRANSLATE_NOOP("CCameraParamConfig", "Style3")};
const char *const kOrientations[] = {
    QT_TRANSLATE_NOOP("CCameraParamConfig", "NormalMode"), QT_TRANSLATE_NOOP("CCameraParamConfig", "CorridorMode1"),
    QT_TRANSLATE_NOOP("CCameraParamConfig", "Reflection"), QT_TRANSLATE_NOOP("CCameraParamConfig", "CorridorMode2")};
const char *const kMounts[] = {QT_TRANSLATE_NOOP("CCameraParamConfig", "Ceil"),
                               QT_TRANSLATE_NOOP("CCameraParamConfig", "Tabl"),
                               QT_TRANSLATE_NOOP("CCameraParamConfig", "Wall")};

struct CodedItem
{
    const char *text;
    int code;
};

// The day/night modes in list order; which of them a device offers is decided on each load.
const CodedItem kDayNightModes[] = {
    {QT_TRANSLATE_NOOP("CCameraParamConfig", "StarlightInfrared"), Tulmo_DayNight_StarlightInfrared},
    {QT_TRANSLATE_NOOP("CCameraParamConfig", "WiteFullColor"), Tulmo_DayNight_WhiteFullColour},
    {QT_TRANSLATE_NOOP("CCameraParamConfig", "BlackWhite"), Tulmo_DayNight_BlackWhite},
    {QT_TRANSLATE_NOOP("CCameraParamConfig", "Smart alert"), Tulmo_DayNight_SmartAlert},
    {QT_TRANSLATE_NOOP("CCameraParamConfig", "IntelligentVariableLight"), Tulmo_DayNight_VariableLight},
    {QT_TRANSLATE_NOOP("CCameraParamConfig", "IntelligentInfrared"), Tulmo_DayNight_IntelligentInfrared},
    {QT_TRANSLATE_NOOP("CCameraParamConfig", "Plate Detect"), Tulmo_DayNight_PlateDetect},
};

struct FisheyeScene
{
    int mount;
    const char *text;
    int code;
};

const FisheyeScene kFisheyeScenes[] = {
    {0, QT_TRANSLATE_NOOP("CCameraParamConfig", "ORIG"), 0},      {0, QT_TRANSLATE_NOOP("CCameraParamConfig", "R"), 1},
    {0, QT_TRANSLATE_NOOP("CCameraParamConfig", "P360_SEPE"), 6}, {0, QT_TRANSLATE_NOOP("CCameraParamConfig", "RRRR_R"), 10},
    {2, QT_TRANSLATE_NOOP("CCameraParamConfig", "ORIG"), 3},
};

template <size_t N>
void addItems(QComboBox *box, const char *const (&texts)[N])
{
    for (const char *text : texts)
        box->addItem(QCoreApplication::translate("CCameraParamConfig", text));
}

bool bit0(unsigned char flag)
{
    return (flag & 1) != 0;
}

// Milliseconds as typed, in whole microseconds; a text that is no number counts 0.
double exposureMicroseconds(const QString &text)
{
    return std::trunc((double(text.toFloat()) + 0.0001) * 1000.0);
}

QString exposureText(int microseconds)
{
    return QString::asprintf("%0.3f", double(float(microseconds) / 1000.0f));
}

} // namespace

CCameraParamConfig::CCameraParamConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CCameraParamConfig)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CCameraParamConfig"));
    init(kCameraType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(CAMERA_PARAM_INFO)));
    m_pUi->setupUi(this);
    fillItems();

    m_pUi->horizontalSliderDNCThreshold->setRange(10, 50);
    m_pUi->horizontalSliderDNCThreshold->setValue(20);
    m_pUi->horizontalSliderAESensitivity->setRange(1, 10);
    m_pUi->horizontalSliderAESensitivity->setValue(5);
    m_pUi->SoftPhotoAdjustSlider->setRange(0, 5);
    m_pUi->SoftPhotoAdjustSlider->setPageStep(1);
    m_pUi->SoftPhotoAdjustSlider->setValue(3);
    m_pUi->label_13->setText(QString::number(m_pUi->horizontalSliderDNCThreshold->value()));
    m_pUi->label_14->setText(QString::number(m_pUi->horizontalSliderAESensitivity->value()));
    m_pUi->SoftPhotoAdjustSliderValue->setText(QString::number(m_pUi->SoftPhotoAdjustSlider->value()));

    // Whole numbers 0 to 100 only: a trailing letter would be saved as 0. An upper limit or a
    // level is named with the row it belongs to.
    numberFields().add(m_pUi->lineEditAEReference, 0, 100);
    const auto named = [](const QLabel *row, const QLabel *field) { return NumberFields::nameOfLabels({row, field}); };
    numberFields().add(m_pUi->lineEditAGCUpper, named(m_pUi->labelAGC, m_pUi->labelAGCUpper), 0, 100);
    numberFields().add(m_pUi->lineEditWideDynamicUpper, named(m_pUi->labelWideDynamic, m_pUi->labelWideDynamicUpper), 0,
                       100);
    numberFields().add(m_pUi->lineEditClearFogLevel, named(m_pUi->labelClearFog, m_pUi->labelClearFogLevel), 0, 100);
    numberFields().reachedBy(m_pUi->comboBoxAGC, {m_pUi->lineEditAGCUpper});
    numberFields().reachedBy(m_pUi->comboBoxWideDynamic, {m_pUi->lineEditWideDynamicUpper});
    numberFields().reachedBy(m_pUi->comboBoxClearFog, {m_pUi->lineEditClearFogLevel});
    const QRegularExpression time(QStringLiteral("100|([0-9]{0,2}[.][0-9]{1,3})"));
    for (QLineEdit *edit : {m_pUi->lineEditExposureModeTimeLower, m_pUi->lineEditExposureModeTimeUpper})
        edit->setValidator(new QRegularExpressionValidator(time, edit));

    m_pUi->comboBoxClearFog->setCurrentIndex(-1);
    m_pUi->comboBoxFisheyeApp->setCurrentIndex(0);
    m_pUi->comboBoxFisheyeApp->setEnabled(false);
    for (QWidget *hidden : {static_cast<QWidget *>(m_pUi->comboBoxVideoProfile),
                            static_cast<QWidget *>(m_pUi->labelVideoProfile),
                            static_cast<QWidget *>(m_pUi->SoftPhotoAdjustLabel),
                            static_cast<QWidget *>(m_pUi->SoftPhotoAdjustSlider),
                            static_cast<QWidget *>(m_pUi->SoftPhotoAdjustSliderValue)})
        hidden->hide();
    for (QWidget *button : {m_pUi->toolButtonApply, m_pUi->toolButtonOK, m_pUi->toolButtonCancel})
        button->setObjectName(QStringLiteral("NormalControlButton"));

    connect(m_pUi->toolButtonOK, &QToolButton::clicked, this, &CCameraParamConfig::onOK);
    connect(m_pUi->toolButtonCancel, &QToolButton::clicked, this, &CCameraParamConfig::returnToMainPanel);
    connect(m_pUi->toolButtonApply, &QToolButton::clicked, this, &CCameraParamConfig::onApply);
    connect(m_pUi->horizontalSliderDNCThreshold, &QSlider::valueChanged, this,
            &CCameraParamConfig::onSliderValueChangedDNCT);
    connect(m_pUi->horizontalSliderAESensitivity, &QSlider::valueChanged, this,
            &CCameraParamConfig::onSliderValueChangedAE);
    connect(m_pUi->SoftPhotoAdjustSlider, &QSlider::valueChanged, this, &CCameraParamConfig::onSliderValueChangedSP);
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(m_pUi->comboBoxExposureMode, indexChanged, this, &CCameraParamConfig::onCurrentIndexChangedScene);
    connect(m_pUi->comboBoxAGC, indexChanged, this, &CCameraParamConfig::onCurrentIndexAGC);
    connect(m_pUi->comboBoxWideDynamic, indexChanged, this, &CCameraParamConfig::onCurrentIndexWideDynamic);
    connect(m_pUi->comboBoxClearFog, indexChanged, this, &CCameraParamConfig::onCurrentIndexClearFogChanged);
    connect(m_pUi->comboBoxDayNightMode, indexChanged, this, &CCameraParamConfig::onCurrentIndexDayNightModeChanged);

    // What the operator sets by hand is saved, also the value a control already showed.
    for (QComboBox *box : findChildren<QComboBox *>())
        connect(box, QOverload<int>::of(&QComboBox::activated), this, [this, box] { release(box); });
    for (QSlider *slider : findChildren<QSlider *>())
        connect(slider, &QSlider::actionTriggered, this, [this, slider] { release(slider); });
}

CCameraParamConfig::~CCameraParamConfig()
{
    delete m_pUi;
}

void CCameraParamConfig::fillItems()
{
    addItems(m_pUi->comboBoxIRCUT, kIrCut);
    addItems(m_pUi->comboBoxDayNTLevel, kLevels);
    addItems(m_pUi->comboBoxNightNTLevel, kLevels);
    addItems(m_pUi->comboBoxSlowShutter, kSlowShutter);
    addItems(m_pUi->comboBoxSceneMode, kScenes);
    addItems(m_pUi->comboBoxVideoProfile, kProfiles);
    addItems(m_pUi->comboBoxParamMode, kOrientations);
    addItems(m_pUi->comboBoxFisheyeApp, kMounts);
    for (QComboBox *box : {m_pUi->comboBoxAGC, m_pUi->comboBoxWideDynamic, m_pUi->comboBoxBlacklight,
                           m_pUi->comboBoxAutoIris, m_pUi->comboBoxMirror, m_pUi->comboBoxFlip,
                           m_pUi->comboBoxAntiFlashing, m_pUi->comboBoxIRSwap, m_pUi->comboBoxNoRedFaceExposure,
                           m_pUi->comboBoxClearFog})
        addItems(box, kOffOn);
    // Until the first load: every day/night mode but plate detection, and the ceiling scenes.
    for (const CodedItem &mode : kDayNightModes) {
        if (mode.code != Tulmo_DayNight_PlateDetect)
            m_pUi->comboBoxDayNightMode->addItem(tr(mode.text));
    }
    for (const FisheyeScene &scene : kFisheyeScenes) {
        if (scene.mount == 0)
            m_pUi->comboBoxFisheyeSecene->addItem(tr(scene.text));
    }
}

void CCameraParamConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_pUi->toolButtonCancel);
    m_pUi->comboBoxFisheyeApp->setEnabled(false);
}

bool CCameraParamConfig::channelHasElement() const
{
    return _commonInfo.nChannel >= 0 && _commonInfo.nChannel < kChannels;
}

void CCameraParamConfig::showIndex(QComboBox *box, int stored)
{
    if (stored >= 0 && stored < box->count()) {
        box->setCurrentIndex(stored);
    } else {
        box->setCurrentIndex(-1);
        m_unshown.insert(box);
    }
}

void CCameraParamConfig::showData(QComboBox *box, int stored, int fallback)
{
    const int index = box->findData(stored);
    box->setCurrentIndex(index >= 0 ? index : fallback);
    if (index < 0)
        m_unshown.insert(box);
}

void CCameraParamConfig::showSliderValue(QAbstractSlider *slider, int stored)
{
    slider->setValue(stored);
    if (slider->value() != stored)
        m_unshown.insert(slider);
}

void CCameraParamConfig::takeIndex(const QComboBox *box, int *field) const
{
    if (!holds(box) && box->currentIndex() >= 0)
        *field = box->currentIndex();
}

void CCameraParamConfig::takeSliderValue(const QAbstractSlider *slider, int *field) const
{
    if (!holds(slider))
        *field = slider->value();
}

void CCameraParamConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    if (nType != kCameraType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "Update CameraParam Config";
    const bool usable = nResult != 0 && channelHasElement();
    onEnableAllControl(usable);
    if (!channelHasElement()) {
        FancyMessageBox::showMessage(tr("This channel has no camera parameters"));
        CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
        return;
    }

    CAMERA_PARAM_INFO &r = *m_pRecord;
    const int ch = _commonInfo.nChannel;
    auto &param = *reinterpret_cast<SDK_CameraParam *>(r.camera[ch]);
    auto &extra = *reinterpret_cast<SDK_CameraParamEx *>(r.broadTrends[ch]);
    const auto &ability = *reinterpret_cast<const SDK_CameraAbility *>(r.cameraAbility);
    m_unshown.clear();

    fillExposureList();
    showIndex(m_pUi->comboBoxExposureMode, param.exposureMode);
    showIndex(m_pUi->comboBoxSceneMode, param.sceneMode);
    if (param.exposureLower == 0 && param.exposureUpper == 0) {
        m_pUi->lineEditExposureModeTimeLower->setText(QStringLiteral("0"));
        m_pUi->lineEditExposureModeTimeUpper->setText(QStringLiteral("80.0"));
    } else {
        m_pUi->lineEditExposureModeTimeLower->setText(exposureText(param.exposureLower));
        m_pUi->lineEditExposureModeTimeUpper->setText(exposureText(param.exposureUpper));
    }
    showIndex(m_pUi->comboBoxBlacklight, param.backlight);
    showIndex(m_pUi->comboBoxAutoIris, param.autoIris);

    fillDayNightList();
    if (bit0(r.softPhotosensitive)) {
        showSliderValue(m_pUi->SoftPhotoAdjustSlider, extra.softPhotoLevel);
        m_pUi->SoftPhotoAdjustSliderValue->setText(QString::number(m_pUi->SoftPhotoAdjustSlider->value()));
    } else {
        m_unshown.insert(m_pUi->SoftPhotoAdjustSlider);
    }
    showData(m_pUi->comboBoxDayNightMode, param.dayNightMode, 0);
    showDayNightRows(param.dayNightMode);

    showIndex(m_pUi->comboBoxAGC, param.agc);
    m_pUi->lineEditAGCUpper->setText(QString::number(param.agcUpper));
    m_pUi->lineEditAEReference->setText(QString::number(param.aeReference));
    showIndex(m_pUi->comboBoxWideDynamic, extra.wideDynamic);

    const bool orientation = _commonInfo.ability(Tulmo_Ability_CameraOrientation);
    m_pUi->labelMode->setVisible(orientation);
    m_pUi->comboBoxParamMode->setVisible(orientation);
    if (orientation)
        showIndex(m_pUi->comboBoxParamMode, extra.orientationMode);
    const bool noRedFace = ability.noRedFaceExposure != 0;
    m_pUi->labelNoRedFaceExposure->setVisible(noRedFace);
    m_pUi->comboBoxNoRedFaceExposure->setVisible(noRedFace);
    if (noRedFace)
        showIndex(m_pUi->comboBoxNoRedFaceExposure, extra.noRedFaceExposure);

    m_pUi->lineEditWideDynamicUpper->setText(QString::number(extra.wideDynamicLevel));
    showIndex(m_pUi->comboBoxSlowShutter, int(quint32(param.slowShutter) >> 1));
    showIndex(m_pUi->comboBoxIRCUT, param.irCut);
    showIndex(m_pUi->comboBoxDayNTLevel, param.dayLevel);
    showIndex(m_pUi->comboBoxNightNTLevel, param.nightLevel);
    showSliderValue(m_pUi->horizontalSliderDNCThreshold, param.dncThreshold);
    showSliderValue(m_pUi->horizontalSliderAESensitivity, param.aeSensitivity);
    m_pUi->label_13->setText(QString::number(m_pUi->horizontalSliderDNCThreshold->value()));
    m_pUi->label_14->setText(QString::number(m_pUi->horizontalSliderAESensitivity->value()));
    showIndex(m_pUi->comboBoxAntiFlashing, param.antiFlicker);
    showIndex(m_pUi->comboBoxFlip, param.flip);
    showIndex(m_pUi->comboBoxMirror, param.mirror);
    showIndex(m_pUi->comboBoxIRSwap, param.irSwap);
    showIndex(m_pUi->comboBoxVideoProfile, extra.videoProfile);

    const bool clearFog = bit0(r.command217Valid);
    for (QWidget *w : {static_cast<QWidget *>(m_pUi->labelClearFog), static_cast<QWidget *>(m_pUi->comboBoxClearFog),
                       static_cast<QWidget *>(m_pUi->labelClearFogLevel),
                       static_cast<QWidget *>(m_pUi->lineEditClearFogLevel)})
        w->setVisible(clearFog);
    if (clearFog) {
        const auto &fog = *reinterpret_cast<const SDK_ClearFog *>(r.command217[ch]);
        m_pUi->comboBoxClearFog->setCurrentIndex(fog.enable & 1);
        m_pUi->lineEditClearFogLevel->setText(QString::number(fog.level));
    }

    const bool fisheye = bit0(r.fisheyeBitratePresent);
    for (QWidget *w : {static_cast<QWidget *>(m_pUi->labelFisheyeApp), static_cast<QWidget *>(m_pUi->comboBoxFisheyeApp),
                       static_cast<QWidget *>(m_pUi->labelFisheyeSecene),
                       static_cast<QWidget *>(m_pUi->comboBoxFisheyeSecene)})
        w->setVisible(fisheye);
    if (fisheye) {
        const auto &lens = *reinterpret_cast<const SDK_FishEyeParam *>(r.fisheyeBitrate);
        const int mount = lens.mount >= 0 && lens.mount < m_pUi->comboBoxFisheyeApp->count() ? lens.mount : -1;
        m_pUi->comboBoxFisheyeApp->setCurrentIndex(mount);
        fillFisheyeScenes(lens.mount);
        showData(m_pUi->comboBoxFisheyeSecene, lens.scene, -1);
    }

    // The upper limits follow their switches after every load, also when the index stayed.
    m_pUi->lineEditAGCUpper->setEnabled(usable && m_pUi->comboBoxAGC->currentIndex() != 0);
    m_pUi->lineEditWideDynamicUpper->setEnabled(usable && m_pUi->comboBoxWideDynamic->currentIndex() != 0);
    m_pUi->lineEditClearFogLevel->setEnabled(usable && m_pUi->comboBoxClearFog->currentIndex() != 0);
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CCameraParamConfig::fillExposureList()
{
    auto &ability = *reinterpret_cast<SDK_CameraAbility *>(m_pRecord->cameraAbility);
    const int count = qBound(0, ability.shutterCount, kMostShutterTimes);
    // Longest first; the sorted list stays in the record, whose ability block the device keeps.
    std::sort(ability.shutterTimes, ability.shutterTimes + count, std::greater<unsigned int>());
    QComboBox *box = m_pUi->comboBoxExposureMode;
    box->clear();
    box->addItem(tr("Auto"));
    for (int i = 0; i < count; ++i) {
        const unsigned int t = ability.shutterTimes[i];
        // A time of 0 keeps its place, so the stored indexes after it keep their meaning.
        const QString fraction = t == 0 ? QStringLiteral("0")
                                        : QStringLiteral("1/") + QString::number(int(1000000.0f / float(t)));
        box->addItem(tr("HandOper") + fraction);
    }
}

void CCameraParamConfig::fillDayNightList()
{
    const CAMERA_PARAM_INFO &r = *m_pRecord;
    QComboBox *box = m_pUi->comboBoxDayNightMode;
    box->clear();
    for (const CodedItem &mode : kDayNightModes) {
        bool offered = true;
        if (mode.code == Tulmo_DayNight_SmartAlert)
            offered = bit0(r.humanDetection);
        else if (mode.code == Tulmo_DayNight_VariableLight || mode.code == Tulmo_DayNight_IntelligentInfrared)
            offered = bit0(r.softPhotosensitive);
        else if (mode.code == Tulmo_DayNight_PlateDetect)
            offered = _commonInfo.ability(Tulmo_Ability_PlateDetectMode);
        if (offered)
            box->addItem(tr(mode.text), mode.code);
    }
}

void CCameraParamConfig::fillFisheyeScenes(int mount)
{
    QComboBox *box = m_pUi->comboBoxFisheyeSecene;
    box->clear();
    for (const FisheyeScene &scene : kFisheyeScenes) {
        if (scene.mount == mount)
            box->addItem(tr(scene.text), scene.code);
    }
}

void CCameraParamConfig::showDayNightRows(int mode)
{
    const bool conversion = mode >= Tulmo_DayNight_StarlightInfrared && mode <= Tulmo_DayNight_BlackWhite;
    m_pUi->label_11->setVisible(conversion);
    m_pUi->horizontalSliderDNCThreshold->setVisible(conversion);
    m_pUi->label_13->setVisible(conversion);
    m_pUi->SoftPhotoAdjustLabel->setVisible(!conversion);
    m_pUi->SoftPhotoAdjustSlider->setVisible(!conversion);
    m_pUi->SoftPhotoAdjustSliderValue->setVisible(!conversion);
}

void CCameraParamConfig::onSliderValueChangedDNCT(int value)
{
    m_pUi->label_13->setText(QString::number(value));
}

void CCameraParamConfig::onSliderValueChangedAE(int value)
{
    m_pUi->label_14->setText(QString::number(value));
}

void CCameraParamConfig::onSliderValueChangedSP(int value)
{
    m_pUi->SoftPhotoAdjustSliderValue->setText(QString::number(value));
}

void CCameraParamConfig::onCurrentIndexChangedScene(int index)
{
    for (QWidget *w : {static_cast<QWidget *>(m_pUi->label_5), static_cast<QWidget *>(m_pUi->lineEditExposureModeTimeLower),
                       static_cast<QWidget *>(m_pUi->label_3), static_cast<QWidget *>(m_pUi->lineEditExposureModeTimeUpper),
                       static_cast<QWidget *>(m_pUi->label_4)})
        w->setVisible(index == 0);
}

void CCameraParamConfig::onCurrentIndexAGC(int index)
{
    m_pUi->lineEditAGCUpper->setEnabled(index != 0);
}

void CCameraParamConfig::onCurrentIndexWideDynamic(int index)
{
    m_pUi->lineEditWideDynamicUpper->setEnabled(index != 0);
}

void CCameraParamConfig::onCurrentIndexClearFogChanged(int index)
{
    m_pUi->lineEditClearFogLevel->setEnabled(index != 0);
}

void CCameraParamConfig::onCurrentIndexDayNightModeChanged(int index)
{
    showDayNightRows(index >= 0 ? m_pUi->comboBoxDayNightMode->itemData(index).toInt() : 0);
}

bool CCameraParamConfig::onSaveCameraConfig()
{
    if (!channelHasElement()) {
        FancyMessageBox::showMessage(tr("This channel has no camera parameters"));
        return false;
    }
    CDeviceConfigWidget *frame = configFrame(this);
    if (!frame || !frame->recordIsCurrent(recordBuffer())) {
        if (frame)
            frame->showNotReadNotice();
        return false;
    }
    const bool automatic = m_pUi->comboBoxExposureMode->currentIndex() == 0;
    const double lower = exposureMicroseconds(m_pUi->lineEditExposureModeTimeLower->text());
    const double upper = exposureMicroseconds(m_pUi->lineEditExposureModeTimeUpper->text());
    if (automatic
        && (lower < kLeastExposureUs || lower > kMostExposureUs || upper < kLeastExposureUs || upper > kMostExposureUs)) {
        FancyMessageBox::showMessage(tr("The exposure time must be more than 0.1 ms and less than 80 ms"));
        return false;
    }
    // The window is told, not mended as it is typed: a lower time above the upper one is refused.
    if (automatic && lower > upper) {
        FancyMessageBox::showMessage(tr("The upper exposure time may not be less than the lower one"));
        m_pUi->lineEditExposureModeTimeUpper->setFocus(Qt::OtherFocusReason);
        m_pUi->lineEditExposureModeTimeUpper->selectAll();
        return false;
    }
    if (!numberFields().check())
        return false;

    CAMERA_PARAM_INFO &r = *m_pRecord;
    const int ch = _commonInfo.nChannel;
    auto &param = *reinterpret_cast<SDK_CameraParam *>(r.camera[ch]);
    auto &extra = *reinterpret_cast<SDK_CameraParamEx *>(r.broadTrends[ch]);
    const auto &ability = *reinterpret_cast<const SDK_CameraAbility *>(r.cameraAbility);

    takeIndex(m_pUi->comboBoxSceneMode, &param.sceneMode);
    if (automatic) {
        param.exposureLower = int(lower);
        param.exposureUpper = int(upper);
    }
    // A mode the list does not carry goes back with the human-detection switch it came with.
    if (!holds(m_pUi->comboBoxDayNightMode)) {
        QComboBox *box = m_pUi->comboBoxDayNightMode;
        param.dayNightMode = box->itemData(box->currentIndex()).toInt();
        r.humanDetect[ch][0] = param.dayNightMode == Tulmo_DayNight_SmartAlert ? 1 : 0;
    }
    takeIndex(m_pUi->comboBoxAutoIris, &param.autoIris);
    takeIndex(m_pUi->comboBoxAGC, &param.agc);
    param.agcUpper = m_pUi->lineEditAGCUpper->text().toUInt();
    takeIndex(m_pUi->comboBoxBlacklight, &param.backlight);
    param.aeReference = m_pUi->lineEditAEReference->text().toUInt();
    takeIndex(m_pUi->comboBoxWideDynamic, &extra.wideDynamic);
    extra.wideDynamicLevel = m_pUi->lineEditWideDynamicUpper->text().toUInt();
    if (_commonInfo.ability(Tulmo_Ability_CameraOrientation))
        takeIndex(m_pUi->comboBoxParamMode, &extra.orientationMode);
    if (ability.noRedFaceExposure != 0)
        takeIndex(m_pUi->comboBoxNoRedFaceExposure, &extra.noRedFaceExposure);
    if (!holds(m_pUi->comboBoxSlowShutter) && m_pUi->comboBoxSlowShutter->currentIndex() >= 0)
        param.slowShutter = 2 * m_pUi->comboBoxSlowShutter->currentIndex();
    takeIndex(m_pUi->comboBoxIRCUT, &param.irCut);
    takeIndex(m_pUi->comboBoxDayNTLevel, &param.dayLevel);
    takeIndex(m_pUi->comboBoxNightNTLevel, &param.nightLevel);
    takeSliderValue(m_pUi->horizontalSliderDNCThreshold, &param.dncThreshold);
    takeSliderValue(m_pUi->horizontalSliderAESensitivity, &param.aeSensitivity);
    takeIndex(m_pUi->comboBoxAntiFlashing, &param.antiFlicker);
    takeIndex(m_pUi->comboBoxMirror, &param.mirror);
    takeIndex(m_pUi->comboBoxFlip, &param.flip);
    takeIndex(m_pUi->comboBoxIRSwap, &param.irSwap);
    takeIndex(m_pUi->comboBoxVideoProfile, &extra.videoProfile);
    takeIndex(m_pUi->comboBoxExposureMode, &param.exposureMode);
    if (bit0(r.command217Valid)) {
        auto &fog = *reinterpret_cast<SDK_ClearFog *>(r.command217[ch]);
        if (m_pUi->comboBoxClearFog->currentIndex() >= 0)
            fog.enable = m_pUi->comboBoxClearFog->currentIndex() != 0 ? 1 : 0;
        fog.level = m_pUi->lineEditClearFogLevel->text().toInt();
    }
    if (bit0(r.fisheyeBitratePresent) && !holds(m_pUi->comboBoxFisheyeSecene)
        && m_pUi->comboBoxFisheyeSecene->currentIndex() >= 0) {
        auto &lens = *reinterpret_cast<SDK_FishEyeParam *>(r.fisheyeBitrate);
        lens.scene = m_pUi->comboBoxFisheyeSecene->currentData().toInt();
    }
    if (_commonInfo.ability(Tulmo_Ability_SoftPhotosensitive))
        takeSliderValue(m_pUi->SoftPhotoAdjustSlider, &extra.softPhotoLevel);

    CConfigPageBase::onSaveConfig();
    return true;
}

void CCameraParamConfig::onApply()
{
    onSaveCameraConfig();
}

void CCameraParamConfig::onOK()
{
    leaveOnceSaved([this] { onApply(); }, [this] { emit returnToMainPanel(); });
}

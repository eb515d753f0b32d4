#include "CMonitorWidget.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "CellTitleButton.h"
#include "QSubWidget.h"

namespace {

const char *const kGreenSheet = "QComboBox{background-color:transparent;color:rgb(0,255,0);}";
const char *const kWhiteSheet = "QComboBox{background-color:transparent;color:rgb(255,255,255);}";

// The strip is 20 pixels high and dark: the boxes stay within it and their lists are dark too
// (the list took the light sheet of lists everywhere else and showed white on white).
const char *const kStripBoxSheet =
    "QComboBox{min-height:0px;padding:0px 2px;border:none;}"
    "QComboBox QAbstractItemView{background-color:rgb(40,44,52);color:rgb(255,255,255);"
    "selection-background-color:rgb(60,180,255);selection-color:rgb(0,0,0);border:1px solid rgb(90,100,115);}";

QComboBox *titleCombo(QWidget *strip, const QString &tip, const char *sheet)
{
    auto *box = new QComboBox(strip);
    box->setFixedHeight(18);
    box->setToolTip(tip);
    box->setMinimumWidth(20);
    box->setMaximumWidth(80);
    box->view()->setMinimumWidth(80);
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    box->setStyleSheet(QLatin1String(sheet) + QLatin1String(kStripBoxSheet));
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

CMonitorWidget::CMonitorWidget(QWidget *parent, int index, int count)
    : CVideoWidget(parent, index, count, WND_TYPE_REALPLAY)
{
    QWidget *strip = titleStrip();
    QHBoxLayout *row = titleLayout();

    m_text = new QLabel(strip);
    m_text->setMinimumWidth(20);
    m_text->setMaximumWidth(150);
    m_text->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_text->setStyleSheet(QLatin1String(kGreenSheet));
    m_text->setFocusPolicy(Qt::NoFocus);
    m_text->hide();
    connect(surface(), &QSubWidget::sig_setText, m_text, &QLabel::setText);
    row->addWidget(m_text);

    m_fishMode = titleCombo(strip, tr("Fish Mode"), kGreenSheet);
    m_fishMode->hide();
    connect(m_fishMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CVideoWidget::slot_OnChangeFishMode);
    row->addWidget(m_fishMode);

    m_proportion = titleCombo(strip, tr("Video Proportion"), kWhiteSheet);
    m_proportion->addItems({tr("Auto"), tr("Original"), tr("4:3"), tr("16:9")});
    m_proportion->setCurrentIndex(0);
    connect(m_proportion, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CVideoWidget::slot_OnChangeProtortion);
    row->addWidget(m_proportion);

    m_record = makeCellTitleButton(strip, tr("Record"),
                                   {":/resources/images/unrecord.png", ":/resources/images/record.png"}, true, true);
    m_capture = makeCellTitleButton(
        strip, tr("Snapshot"), {":/resources/images/snapshot.png", nullptr, ":/resources/images/snapshot2.png"}, false,
        true);
    m_audio = makeCellTitleButton(strip, tr("Audio"),
                                  {":/resources/images/unaudio.png", ":/resources/images/audio.png"}, true, true);
    m_ptz = makeCellTitleButton(strip, tr("PTZ"),
                                {":/resources/images/ptz.png", nullptr, ":/resources/images/ptz2.png"}, false, true);
    m_color = makeCellTitleButton(
        strip, tr("Video Color"), {":/resources/images/color.png", nullptr, ":/resources/images/color2.png"}, false,
        true);
    // Shown: it is the only way to the colour panel.
    m_close = makeCellTitleButton(strip, tr("Close"), {":/resources/images/close.png"}, false, false);
    for (QToolButton *button : {m_record, m_capture, m_audio, m_ptz, m_color, m_close})
        row->addWidget(button);
    connect(m_record, &QToolButton::clicked, this, &CMonitorWidget::slot_onRecordClick);
    connect(m_capture, &QToolButton::clicked, this, &CMonitorWidget::slot_onCaptureClick);
    connect(m_audio, &QToolButton::clicked, this, &CMonitorWidget::slot_onAudioClick);
    connect(m_ptz, &QToolButton::clicked, this, &CMonitorWidget::onPtzClick);
    connect(m_color, &QToolButton::clicked, this, &CMonitorWidget::onColorClick);
    connect(m_close, &QToolButton::clicked, this, &CMonitorWidget::slot_onStopClick);
    connect(this, &CVideoWidget::hideFunction, this, &CMonitorWidget::hideWndTitle);

    strip->setFixedHeight(20);
    strip->raise();
    strip->hide();
    QSizePolicy policy = surface()->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    surface()->setSizePolicy(policy);
}

void CMonitorWidget::OnActive(bool bActive, bool)
{
    CVideoWidget::OnActive(bActive, false);
}

void CMonitorWidget::SetFishEyeEnable(bool enable, int mode)
{
    m_fishMode->setVisible(enable);
    // Refilling reports nothing: the choice is the device's, not the operator's.
    disconnect(m_fishMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &CVideoWidget::slot_OnChangeFishMode);
    m_fishMode->clear();
    if (mode == -1) {
        m_fishMode->hide();
    } else if (unsigned(mode) <= 3) {
        const QString ceiling = tr("Ceil") + QStringLiteral("_");
        m_fishMode->addItems({ceiling + QStringLiteral("1O+3R"), ceiling + QStringLiteral("4R"),
                              ceiling + QStringLiteral("2P"), ceiling + QStringLiteral("1O")});
        m_fishMode->setCurrentIndex(mode);
    } else if (mode == 4) {
        m_fishMode->addItem(tr("Wall") + QStringLiteral("_") + QStringLiteral("P180"));
        m_fishMode->setCurrentIndex(0);
    }
    connect(m_fishMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CVideoWidget::slot_OnChangeFishMode);
}

void CMonitorWidget::OnChangeProportion(int index)
{
    markProportionSetByCode();
    m_proportion->setCurrentIndex(index);
}

void CMonitorWidget::hideWndTitle(bool hide)
{
    m_titleSuppressed = hide;
    titleStrip()->setVisible(!hide);
}

void CMonitorWidget::slot_onAudioClick()
{
    reportButton(BTN_AUDIO);
}

void CMonitorWidget::slot_onRecordClick()
{
    reportButton(BTN_RECORD);
}

void CMonitorWidget::slot_onStopClick()
{
    reportButton(BTN_CLOSE);
}

void CMonitorWidget::slot_onCaptureClick()
{
    reportButton(BTN_CAPTURE);
}

void CMonitorWidget::onPtzClick()
{
    emit sig_activWnd(GetFrameHWND());
    emit sig_onPtzClicked();
}

void CMonitorWidget::onColorClick()
{
    emit sig_activWnd(GetFrameHWND());
    emit sig_colorBtnClicked();
}

void CMonitorWidget::onShowPtzWidget(bool show)
{
    if (show)
        emit sig_ptzBtnClicked();
}

void CMonitorWidget::slot_setBtnCheck(Btn_Type_EX button, bool checked)
{
    if (button == BTN_RECORD)
        m_record->setChecked(checked);
    else if (button == BTN_AUDIO)
        m_audio->setChecked(checked);
}

void CMonitorWidget::slot_resetWnd()
{
    CVideoWidget::slot_resetWnd();
}

void CMonitorWidget::showEvent(QShowEvent *)
{
    if (surface()->isPlaying())
        titleStrip()->setVisible(!m_titleSuppressed);
}

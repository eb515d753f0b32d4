/*
 * Fills the title strip of a playback cell and turns its button clicks into reportButton calls.
 * The cell does not act on a click itself: the audio button's state is set from outside through
 * slot_setBtnCheck and cleared by slot_resetWnd. Text for the strip's label comes from the
 * surface's sig_setText.
 */
#include "CPlayBackViewWidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "CellTitleButton.h"
#include "QSubWidget.h"
#include "core/LogCategories.h"

CPlayBackViewWidget::CPlayBackViewWidget(QWidget *parent, int index, int count, _WND_TYPE type)
    : CVideoWidget(parent, index, count, type)
{
    QWidget *strip = titleStrip();
    m_text = new QLabel(strip);
    m_text->setMinimumWidth(20);
    m_text->setMaximumWidth(150);
    m_text->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_text->setStyleSheet(QStringLiteral("QComboBox{background-color:transparent;color:rgb(0,255,0);}"));
    m_text->setFocusPolicy(Qt::NoFocus);
    connect(surface(), &QSubWidget::sig_setText, m_text, &QLabel::setText);

    m_capture = makeCellTitleButton(
        strip, tr("Snapshot"), {":/resources/images/snapshot.png", nullptr, ":/resources/images/snapshot2.png"}, false,
        true);
    m_audio = makeCellTitleButton(strip, tr("Audio"),
                                  {":/resources/images/unaudio.png", ":/resources/images/audio.png"}, true, false);
    m_close = makeCellTitleButton(strip, tr("Close"), {":/resources/images/close.png"}, false, false);
    m_close->hide();
    titleLayout()->addWidget(m_text);
    for (QToolButton *button : {m_capture, m_audio, m_close})
        titleLayout()->addWidget(button);
    connect(m_capture, &QToolButton::clicked, this, &CPlayBackViewWidget::slot_onCaptureClick);
    connect(m_audio, &QToolButton::clicked, this, &CPlayBackViewWidget::slot_onAudioClick);
    connect(m_close, &QToolButton::clicked, this, &CPlayBackViewWidget::slot_onStopClick);

    // For other window types the controls are still created, so the getters and slots keep valid
    // pointers; only the strip and its buttons are hidden.
    if (type != WND_TYPE_PLAYBACK) {
        m_capture->hide();
        m_audio->hide();
        strip->hide();
    }
}

CPlayBackViewWidget::~CPlayBackViewWidget()
{
    qCDebug(lcWidgets) << "CPlayBackViewWidget Delete**************************************";
}

// The second argument is ignored and the base class is told false, whatever the caller asked for.
void CPlayBackViewWidget::OnActive(bool bActive, bool)
{
    CVideoWidget::OnActive(bActive, false);
}

void CPlayBackViewWidget::slot_onStopClick()
{
    reportButton(BTN_CLOSE);
}

void CPlayBackViewWidget::slot_onCaptureClick()
{
    reportButton(BTN_CAPTURE);
}

void CPlayBackViewWidget::slot_onAudioClick()
{
    reportButton(BTN_AUDIO);
}

void CPlayBackViewWidget::slot_setBtnCheck(Btn_Type_EX button, bool checked)
{
    // Buttons other than audio have no state to show here. setChecked does not emit clicked, so
    // setting the state does not report a new click.
    if (button == BTN_AUDIO)
        m_audio->setChecked(checked);
}

void CPlayBackViewWidget::slot_resetWnd()
{
    m_audio->setChecked(false);
    CVideoWidget::slot_resetWnd();
}

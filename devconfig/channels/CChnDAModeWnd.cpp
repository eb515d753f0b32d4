/*
 * Keeps one tile's switch state and lets its button flip it. A click inverts the state and
 * announces the tile's number; the next paint picks the button's icon from the state.
 */
#include "CChnDAModeWnd.h"

#include <QIcon>

#include "core/CStyleManager.h"
#include "ui_CChnDAModeWnd.h"

CChnDAModeWnd::CChnDAModeWnd(QWidget *parent, int number)
    : QWidget(parent)
    , m_pUi(new Ui::CChnDAModeWnd)
    , m_nNumber(number)
{
    m_pUi->setupUi(this);
    m_pUi->label->clear();
    m_pUi->frame->hide();
    m_pUi->btnDAChange->setStyleSheet(QStringLiteral("QToolButton{background:rgba(0,0,0,0);}"));
    m_pUi->btnDAChange->setIconSize(QSize(40, 16));
}

CChnDAModeWnd::~CChnDAModeWnd()
{
    delete m_pUi;
}

void CChnDAModeWnd::setBtnVisible(bool visible)
{
    m_pUi->frame->setVisible(visible);
}

bool CChnDAModeWnd::btnVisible() const
{
    // isHidden() reads the frame's own flag; isVisible() would also be false while the page itself
    // is not shown.
    return !m_pUi->frame->isHidden();
}

void CChnDAModeWnd::setChannelText(const QString &text)
{
    m_pUi->label->setText(text);
}

QString CChnDAModeWnd::channelText() const
{
    return m_pUi->label->text();
}

void CChnDAModeWnd::setDAStatus(bool nType)
{
    // The icon follows at the next paint.
    m_nStatus = nType ? 1 : 0;
}

void CChnDAModeWnd::on_btnDAChange_clicked()
{
    // Flipped before the signal, so a directly connected slot already reads the new state.
    m_nStatus = m_nStatus ? 0 : 1;
    emit updateChannelMode(m_nNumber);
}

void CChnDAModeWnd::paintEvent(QPaintEvent *event)
{
    // Looked up on every paint (the skin may have changed); set only when it differs, since
    // setting an icon repaints the button and with it the tile beneath.
    if (!m_pUi->frame->isHidden()) {
        const QString path = QStringLiteral("%1/icons/%2.png")
                                 .arg(CStyleManager::styleDir(), m_nStatus ? QStringLiteral("toD") : QStringLiteral("toA"));
        if (path != m_iconPath) {
            m_iconPath = path;
            m_pUi->btnDAChange->setIcon(QIcon(path));
        }
    }
    QWidget::paintEvent(event);
}

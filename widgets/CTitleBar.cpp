#include "CTitleBar.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

#include "core/CMainIni.h"

CTitleBar::CTitleBar(QWidget *owner)
    : QFrame(owner)
    , m_pOwner(owner)
    , m_pBtnMin(new QToolButton(this))
    , m_pBtnMax(new QToolButton(this))
    , m_pBtnClose(new QToolButton(this))
{
    const struct { QToolButton *button; const char *name; QString tip; } buttons[] = {
        {m_pBtnMin, "SysMin", tr("Min")},
        {m_pBtnMax, "SysMax", tr("Max")},
        {m_pBtnClose, "SysClose", tr("Close")},
    };
    for (const auto &b : buttons) {
        b.button->setObjectName(QLatin1String(b.name));
        b.button->setToolTip(b.tip);
        b.button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    connect(m_pBtnMin, &QToolButton::clicked, this, [this] { onMinimal(); });
    connect(m_pBtnMax, &QToolButton::clicked, this, [this](bool checked) { onMaxNormal(checked); });
    connect(m_pBtnClose, &QToolButton::clicked, this, [this] { onClose(); });
    if (CMainIni::isHasFrame()) {
        m_pBtnMin->hide();
        m_pBtnMax->hide();
        m_pBtnClose->hide();
    }
}

void CTitleBar::initUI(const QString &styleDir)
{
    setObjectName(QStringLiteral("DlgTitleBar"));
    const struct { QToolButton *button; const char *icon; } buttons[] = {
        {m_pBtnMin, "/buttons/sys_min.png"},
        {m_pBtnMax, "/buttons/sys_max.png"},
        {m_pBtnClose, "/buttons/sys_cls.png"},
    };
    for (const auto &b : buttons) {
        b.button->setFixedSize(m_buttonSize);
        b.button->setIcon(QIcon(styleDir + QLatin1String(b.icon)));
    }
    m_pBtnMax->setCheckable(true);
}

void CTitleBar::setTitle(const QString &title)
{
    m_title = title;
    if (m_pOwner)
        m_pOwner->setWindowTitle(title);
    update();
}

void CTitleBar::setSimpleEnable(bool on)
{
    m_bSimple = on;
    m_pBtnMin->setVisible(!on);
}

void CTitleBar::hideMaxNormal()
{
    m_pBtnMax->hide();
}

void CTitleBar::toggleMaximized(const QString &styleDir)
{
    if (m_bMaximized) {
        if (m_pOwner)
            m_pOwner->setGeometry(m_normalGeometry);
        m_pBtnMax->setIcon(QIcon(styleDir + QStringLiteral("/buttons/sys_max.png")));
        m_pBtnMax->setToolTip(tr("Max"));
    } else {
        if (m_pOwner) {
            m_normalGeometry = m_pOwner->geometry();
            QScreen *screen = QGuiApplication::screenAt(m_pOwner->geometry().center());
            if (!screen)
                screen = QGuiApplication::primaryScreen();
            if (screen)
                m_pOwner->setGeometry(screen->availableGeometry());
        }
        m_pBtnMax->setIcon(QIcon(styleDir + QStringLiteral("/buttons/sys_normal.png")));
        m_pBtnMax->setToolTip(tr("Normal"));
    }
    m_bMaximized = !m_bMaximized;
    m_pBtnMax->setChecked(m_bMaximized);
}

void CTitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pOwner) {
        m_bDragging = true;
        m_ownerPosAtPress = m_pOwner->pos();
        m_mousePosAtPress = event->globalPos();
    }
    QFrame::mousePressEvent(event);
}

void CTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_bDragging && m_pOwner) {
        const QPoint offset = event->globalPos() - m_mousePosAtPress;
        if (m_bMaximized)
            onMaxNormal(true);
        m_pOwner->move(m_ownerPosAtPress + offset);
    }
    QFrame::mouseMoveEvent(event);
}

void CTitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_bDragging = false;
    QFrame::mouseReleaseEvent(event);
}

void CTitleBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !m_bSimple)
        onMaxNormal(!m_bMaximized);
    QFrame::mouseDoubleClickEvent(event);
}

void CTitleBar::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(m_textColor);
    QFont font = painter.font();
    font.setPointSize(CMainIni::currentGUIFontSize());
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(rect(), static_cast<int>(m_textAlignment), m_title);
}

void CTitleBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const int w = width();
    const int h = height();
    const QSize b = m_pBtnClose->size();
    const int y = (h - b.height()) / 2;
    m_pBtnClose->move(w - 5 - b.width(), y);
    m_pBtnMax->move(w - 5 - 2 * b.width() - 2, y);
    m_pBtnMin->move(w - 5 - 3 * b.width() - 4, y);
}

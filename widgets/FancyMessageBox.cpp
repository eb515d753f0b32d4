#include "FancyMessageBox.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
#include <QThread>

#include "core/CMainIni.h"
#include "core/CStyleManager.h"
#include "core/OperatorNotice.h"
#include "WindowPlacement.h"

std::atomic<FancyMessageBox *> FancyMessageBox::s_this{nullptr};

namespace {
// The notices of layers that draw nothing are shown by this box, from the program's start on.
const bool s_noticeDisplayInstalled =
    (tarvik::setNoticeDisplay(&FancyMessageBox::showMessage, &FancyMessageBox::showMessageQueued), true);
} // namespace

FancyMessageBox::FancyMessageBox(QWidget *parent)
    : QLabel(parent)
{
    init();
}

FancyMessageBox::FancyMessageBox(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    init();
}

void FancyMessageBox::init()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedHeight(50);
    m_pEffect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(m_pEffect);
    m_pAnimation = new QPropertyAnimation(this, "opacity", this);
    m_pAnimation->setDuration(3000);
    m_pAnimation->setStartValue(0.0);
    m_pAnimation->setKeyValueAt(0.4, 1.0);
    m_pAnimation->setKeyValueAt(0.9, 1.0);
    m_pAnimation->setEndValue(0.0);
    connect(m_pAnimation, &QAbstractAnimation::finished, this, &QWidget::hide);
    connect(this, &FancyMessageBox::signal_message, this, &FancyMessageBox::slot_message);
}

static bool onInterfaceThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

FancyMessageBox *FancyMessageBox::Instance()
{
    FancyMessageBox *box = s_this.load();
    if (box)
        return box;
    // A widget may only be made on the interface thread; other threads reach it through showMessageQueued.
    Q_ASSERT_X(onInterfaceThread(), "FancyMessageBox::Instance", "first call must come from the interface thread");
    if (!onInterfaceThread())
        return nullptr;
    box = new FancyMessageBox(static_cast<QWidget *>(nullptr));
    s_this.store(box);
    return box;
}

void FancyMessageBox::UnInstance()
{
    delete s_this.exchange(nullptr);
}

void FancyMessageBox::showMessage(const QString &text)
{
    if (!onInterfaceThread()) {
        showMessageQueued(text);
        return;
    }
    Instance()->slot_message(text);
}

void FancyMessageBox::showMessageQueued(const QString &text)
{
    if (onInterfaceThread()) {
        Instance()->emit_message(text);
        return;
    }
    if (FancyMessageBox *box = s_this.load()) {
        box->emit_message(text); // the automatic connection queues it to the box's thread
        return;
    }
    // No box yet: have the interface thread make it and show the text there.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [text] { Instance()->emit_message(text); }, Qt::QueuedConnection);
}

QFont FancyMessageBox::noticeFont()
{
    QFont font;
    font.setBold(true);
    font.setPointSize(CMainIni::currentGUIFontSize());
    return font;
}

void FancyMessageBox::slot_message(const QString &text)
{
    setText(text);
    const int advance = QFontMetrics(noticeFont()).horizontalAdvance(text);
    resize(advance + 20, 50);
    // Over the middle of the window the operator works in, wherever that window stands.
    tarvik::centreOnOwner(this, tarvik::ownerWindow());
    show();
}

void FancyMessageBox::show()
{
    if (m_pAnimation->state() == QAbstractAnimation::Running)
        m_pAnimation->stop();
    QWidget::show();
    m_pEffect->setOpacity(0.0);
    m_pAnimation->start(QAbstractAnimation::KeepWhenStopped);
}

double FancyMessageBox::opacity() const
{
    return m_pEffect->opacity();
}

void FancyMessageBox::setOpacity(double value)
{
    m_pEffect->setOpacity(value);
}

void FancyMessageBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor textColour = CStyleManager::color(37);
    painter.setPen(textColour);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, CStyleManager::color(38));
    gradient.setColorAt(1, CStyleManager::color(39));
    painter.setBrush(gradient);
    painter.drawRect(0, 0, width() - 1, height() - 1);
    painter.setPen(textColour);
    painter.setFont(noticeFont());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void FancyMessageBox::showEvent(QShowEvent *)
{
}

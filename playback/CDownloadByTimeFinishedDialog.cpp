/*
 * Shows what was downloaded and offers three buttons for what to do next. Each button's slot goes
 * through answer(), which stores the choice and closes the dialog, so the caller reads the choice
 * afterwards instead of the result of exec(). The label stays hidden until setFinished() gives it
 * a text.
 */
#include "CDownloadByTimeFinishedDialog.h"

#include <QDir>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

CDownloadByTimeFinishedDialog::CDownloadByTimeFinishedDialog(QWidget *parent)
    : QDialog(parent)
    , m_finished(new QLabel(this))
{
    setWindowFlags(windowFlags() | Qt::WindowCloseButtonHint);
    // Without a title of its own the window manager names the box after the program.
    setWindowTitle(tr("Download Finished"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(15, 15, 15, 15);

    m_finished->setObjectName(QStringLiteral("FinishedDownload"));
    m_finished->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_finished->hide();
    layout->addWidget(m_finished);

    const struct { const char *text; void (CDownloadByTimeFinishedDialog::*slot)(); } buttons[] = {
        {QT_TR_NOOP("Open file path"), &CDownloadByTimeFinishedDialog::onOpenFileBtnClick},
        {QT_TR_NOOP("Continue download"), &CDownloadByTimeFinishedDialog::onContinueDownloadBtnClick},
        {QT_TR_NOOP("Cancel"), &CDownloadByTimeFinishedDialog::onCancel},
    };
    QList<QToolButton *> made;
    // The least width; the loop raises it to the widest hint, so sizes can be set only after the
    // last button is made. Hints of 120, 180 and 90 make all three 180 wide, while 120, 100 and 90
    // leave 155.
    int width = 155;
    for (const auto &b : buttons) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("CommonToolButton"));
        button->setText(tr(b.text));
        // The skin's sheet sizes a button after its text: polished first, so that the size set
        // below stands, and never narrower than the longest text needs.
        button->ensurePolished();
        width = qMax(width, button->sizeHint().width());
        layout->addWidget(button, 0, Qt::AlignHCenter);
        connect(button, &QToolButton::clicked, this, b.slot);
        made << button;
    }
    for (QToolButton *button : qAsConst(made))
        button->setFixedSize(width, 30);
}

void CDownloadByTimeFinishedDialog::setFinished(const QString &device, const QString &channel, const QString &file)
{
    // Trimming drops the joining space when one name is empty: no device and channel "Gate" gives
    // "Gate", not " Gate".
    QString text = tr("Download Finished") + QStringLiteral(": ") + QStringList({device, channel}).join(QLatin1Char(' ')).trimmed();
    if (!file.isEmpty())
        text += QLatin1Char('\n') + QDir::toNativeSeparators(file);
    m_finished->setText(text);
    m_finished->show();
}

QString CDownloadByTimeFinishedDialog::finishedText() const
{
    return m_finished->text();
}

void CDownloadByTimeFinishedDialog::answer(int type)
{
    // Stored before close() lets exec() return. Closing by the title bar does not come through
    // here, so a new dialog closed that way still reports None.
    m_clickType = type;
    close();
}

void CDownloadByTimeFinishedDialog::onOpenFileBtnClick() { answer(OpenFilePath); }
void CDownloadByTimeFinishedDialog::onContinueDownloadBtnClick() { answer(ContinueDownload); }
void CDownloadByTimeFinishedDialog::onCancel() { answer(Cancel); }

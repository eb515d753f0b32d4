#include "CDownloadByTimeFinishedDialog.h"

#include <QToolButton>
#include <QVBoxLayout>

CDownloadByTimeFinishedDialog::CDownloadByTimeFinishedDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(15, 15, 15, 15);

    const struct { const char *text; void (CDownloadByTimeFinishedDialog::*slot)(); } buttons[] = {
        {QT_TR_NOOP("Open file path"), &CDownloadByTimeFinishedDialog::onOpenFileBtnClick},
        {QT_TR_NOOP("Continue download"), &CDownloadByTimeFinishedDialog::onContinueDownloadBtnClick},
        {QT_TR_NOOP("Cancel"), &CDownloadByTimeFinishedDialog::onCancel},
    };
    for (const auto &b : buttons) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("CommonToolButton"));
        button->setText(tr(b.text));
        button->setFixedSize(155, 30);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, b.slot);
    }
}

void CDownloadByTimeFinishedDialog::answer(int type)
{
    m_clickType = type;
    close();
}

void CDownloadByTimeFinishedDialog::onOpenFileBtnClick() { answer(OpenFilePath); }
void CDownloadByTimeFinishedDialog::onContinueDownloadBtnClick() { answer(ContinueDownload); }
void CDownloadByTimeFinishedDialog::onCancel() { answer(Cancel); }

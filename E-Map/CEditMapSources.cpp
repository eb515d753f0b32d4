/*
 * Collects a picture path and a map name and offers them to whoever is connected to addMap. The
 * answer travels back through m_nAccept: on_ok_clicked emits, a receiver may call
 * onSetAddMapResult during that emit, and the flag then decides whether the dialog closes. An
 * empty path or name stops the process before the signal.
 */
#include "CEditMapSources.h"

#include <QDir>
#include <QFileDialog>

#include "widgets/FancyMessageBox.h"
#include "ui_CEditMapSources.h"

CEditMapSources::CEditMapSources(QWidget *parent)
    : CBoxDialog(parent)
    , ui(new Ui::CEditMapSources)
{
    setObjectName(boxObjectName("CEditMapSources"));
    // setupUi connects the on_<name>_clicked slots by the form's names, so the style sheet's
    // name is given only afterwards.
    ui->setupUi(this);
    ui->ok->setObjectName(QStringLiteral("NormalControlButton"));
    ui->cancel->setObjectName(QStringLiteral("NormalControlButton"));
    ui->browse->setObjectName(QStringLiteral("NormalControlButton"));
}

CEditMapSources::~CEditMapSources() = default;

void CEditMapSources::setFile(const QString &path)
{
    ui->filepath->setText(path);
}

// Only 0 counts as a refusal; other results leave m_nAccept at 1, so the dialog closes when nobody
// answers.
void CEditMapSources::onSetAddMapResult(int result)
{
    if (result == 0)
        m_nAccept = 0;
}

void CEditMapSources::on_ok_clicked()
{
    m_strPicturePath = ui->filepath->text();
    m_strMapName = ui->mapName->text();
    if (m_strPicturePath.isEmpty()) {
        FancyMessageBox::showMessage(tr("The path of picture is empty!"));
        return;
    }
    if (m_strMapName.isEmpty()) {
        FancyMessageBox::showMessage(tr("The name of picture is empty!"));
        return;
    }
    // The flag is read right after this line, so a refusal counts only if the receiver is
    // connected directly and answers before the emit returns.
    emit addMap(m_strPicturePath, m_strMapName);
    if (m_nAccept != 0)
        accept();
    else
        m_nAccept = 1; // the next OK tries again
}

void CEditMapSources::on_cancel_clicked()
{
    reject();
}

QString CEditMapSources::choosePicture(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, tr("Browse"), QDir::currentPath(),
                                        QStringLiteral("*.png *.xpm *.jpg *.bmp"));
}

void CEditMapSources::on_browse_clicked()
{
    ui->filepath->setText(choosePicture(this));
}

// Names QDialog rather than the direct base CBoxDialog, whose own handler is thereby passed over.
void CEditMapSources::mousePressEvent(QMouseEvent *event)
{
    QDialog::mousePressEvent(event);
}

void CEditMapSources::mouseMoveEvent(QMouseEvent *event)
{
    QDialog::mouseMoveEvent(event);
}

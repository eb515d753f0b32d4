#include "DetectionForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "devconfig/alarms/CAlarmLinkageEditor.h"
#include "devconfig/alarms/CCheckGroupWidget.h"

DetectionForm::DetectionForm(QWidget *page)
    : m_page(page)
    , m_context(page->metaObject()->className())
{
}

QLabel *DetectionForm::label(const char *name, const char *text) const
{
    auto *l = new QLabel(QCoreApplication::translate(m_context, text), m_page);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QComboBox *DetectionForm::combo(const char *name, int minimumWidth) const
{
    auto *c = new QComboBox(m_page);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumWidth(minimumWidth);
    return c;
}

QLineEdit *DetectionForm::edit(const char *name, int width) const
{
    auto *e = new QLineEdit(m_page);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaximumWidth(width);
    e->setContextMenuPolicy(Qt::NoContextMenu);
    return e;
}

QLineEdit *DetectionForm::sizedEdit(const char *name, int width) const
{
    QLineEdit *e = edit(name, width);
    e->setMinimumWidth(width);
    return e;
}

QCheckBox *DetectionForm::checkBox(const char *name, const char *text) const
{
    auto *box = new QCheckBox(QCoreApplication::translate(m_context, text), m_page);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

CCheckGroupWidget *DetectionForm::checkGroup(const char *name) const
{
    auto *group = new CCheckGroupWidget(m_page);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

QToolButton *DetectionForm::settingButton(const char *name, bool fixed) const
{
    auto *button = new QToolButton(m_page);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QCoreApplication::translate(m_context, "Setting"));
    if (fixed)
        button->setFixedSize(80, 25);
    else
        button->setMinimumSize(80, 25);
    return button;
}

QHBoxLayout *DetectionForm::line(const char *name, const QList<QWidget *> &widgets)
{
    QHBoxLayout *layout = row(widgets, 6);
    layout->setObjectName(QString::fromLatin1(name));
    return layout;
}

void DetectionForm::switchPair(QLabel **label, QComboBox **combo, const char *labelName, const char *comboName,
                               const char *text) const
{
    *label = this->label(labelName, text);
    *combo = this->combo(comboName, 80);
}

void DetectionForm::keepingEnabled(const QList<QWidget *> &kept, const std::function<void()> &change)
{
    QList<bool> states;
    for (QWidget *widget : kept)
        states << !widget->testAttribute(Qt::WA_ForceDisabled);
    change();
    for (int i = 0; i < kept.size(); ++i)
        kept[i]->setEnabled(states[i]);
}

void DetectionForm::alignColumns(const QList<QLabel *> &labels, int least)
{
    int width = least;
    for (QLabel *label : labels)
        width = std::max(width, label->sizeHint().width());
    for (QLabel *label : labels)
        label->setMinimumWidth(width);
}

void DetectionSwitches::addTo(AlarmLinkageControls *controls) const
{
    controls->showMessage = {labelShowMessage, comboBoxShowMessage};
    controls->sendEmail = {labelSendEmail, comboBoxSendEmail};
    controls->writeLog = {labelWriteLog, comboBoxWriteLog};
    controls->buzzer = {labelBuzzer, comboBoxBuzzer};
    controls->ftp = {labelFTP, comboBoxFTP};
    controls->phoneReport = {labelPMS, comboBoxPhoneReport};
}

void DetectionForm::switches(DetectionSwitches *pairs, int least, const QList<QLabel *> &more) const
{
    DetectionSwitches &p = *pairs;
    switchPair(&p.labelShowMessage, &p.comboBoxShowMessage, "labelShowMessage", "comboBoxShowMessage", "Show Message");
    switchPair(&p.labelSendEmail, &p.comboBoxSendEmail, "labelSendEmail", "comboBoxSendEmail", "Send Email");
    switchPair(&p.labelWriteLog, &p.comboBoxWriteLog, "labelWriteLog", "comboBoxWriteLog", "Write Log");
    switchPair(&p.labelBuzzer, &p.comboBoxBuzzer, "labelBuzzer", "comboBoxBuzzer", "Buzzer");
    switchPair(&p.labelFTP, &p.comboBoxFTP, "labelFTP", "comboBoxFTP", "FTP");
    switchPair(&p.labelPMS, &p.comboBoxPhoneReport, "labelPMS", "comboBoxPhoneReport", "Phone Report");
    alignColumns(QList<QLabel *>{p.labelShowMessage, p.labelSendEmail, p.labelWriteLog, p.labelBuzzer, p.labelFTP,
                                 p.labelPMS}
                     + more,
                 least);
}

QHBoxLayout *DetectionForm::row(const QList<QWidget *> &widgets, int spacing)
{
    auto *layout = new QHBoxLayout;
    layout->setSpacing(spacing);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return layout;
}

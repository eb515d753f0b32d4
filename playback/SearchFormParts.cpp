/*
 * Makes the widgets of a search form, each new one owned by the parent passed in; layout and
 * signal connections are left to the caller. The record type box comes empty from
 * makeRecordTypeBox and gets its entries from fillRecordTypeBox.
 */
#include "SearchFormParts.h"

#include "RecordFields.h"
#include "core/CStyleManager.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QToolButton>

namespace playback {

QDateTimeEdit *makeSearchTimeEdit(QWidget *parent, const QTime &time)
{
    auto *edit = new QDateTimeEdit(parent);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    edit->setCalendarPopup(true);
    edit->setDateTime(QDateTime(QDate::currentDate(), time));
    edit->setCurrentSection(QDateTimeEdit::DaySection);
    return edit;
}

void pullEndToBeginDate(const QDateTimeEdit *begin, QDateTimeEdit *end)
{
    // Only the day changes: with begin on 3 May, an end of 5 May 23:59:59 becomes 3 May 23:59:59.
    end->setDateTime(QDateTime(begin->date(), end->time()));
}

QComboBox *makeRecordTypeBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    box->setSizePolicy(QSizePolicy::Expanding, box->sizePolicy().verticalPolicy());
    box->setIconSize(QSize(20, 20));
    return box;
}

// names must hold at least count strings. The type number is stored as item data, so it can be
// read without relying on the translated text.
void fillRecordTypeBox(QComboBox *box, const QString *names, int count)
{
    for (int type = 0; type < count; ++type) {
        const int id = recordTypeColorId(type);
        // Types without a colour get a transparent icon, which keeps their names in line with the
        // others.
        const QColor colour = id > 0 ? CStyleManager::color(id) : QColor(0, 0, 0, 0);
        box->addItem(recordTypeIcon(colour), names[type], type);
    }
}

QLabel *makeFormLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // As wide as "Begin" needs: the date and time beside it need every pixel of the panel.
    label->setFixedWidth(qMax(36, label->sizeHint().width() + 3));
    return label;
}

QToolButton *makeSearchButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    button->setText(text);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedHeight(30);
    return button;
}

} // namespace playback

#include "FilterWidget.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QStyle>

#include "HintLineEdit.h"
#include "IconButton.h"
#include "IconSet.h"

FilterWidget::FilterWidget(QWidget *parent, LayoutMode mode)
    : QWidget(parent)
    , m_editor(new HintLineEdit(this))
    , m_button(new IconButton(m_editor))
{
    setObjectName(QStringLiteral("FileterWidget"));
    m_editor->setPlaceholderText(tr("Filter"));

    QSize room(22, 18);
    if (style()->inherits("OxygenStyle"))
        room.setWidth(qMax(24, room.width()));
    m_buttonWidth = room.width();
    QMargins margins = m_editor->textMargins();
    if (layoutDirection() == Qt::LeftToRight)
        margins.setRight(m_buttonWidth);
    else
        margins.setLeft(m_buttonWidth);
    m_editor->setTextMargins(margins);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (mode == LayoutAlignRight)
        layout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_editor);

    const QString themeName = layoutDirection() == Qt::LeftToRight ? QStringLiteral("edit-clear-locationbar-rtl")
                                                                    : QStringLiteral("edit-clear-locationbar-ltr");
    QIcon icon = QIcon::fromTheme(themeName, QIcon::fromTheme(QStringLiteral("edit-clear")));
    if (icon.isNull())
        icon = createIconSet(QStringLiteral("cleartext.png"));
    m_button->setIcon(icon);
    m_button->setToolTip(tr("Clear text"));

    connect(m_button, &QAbstractButton::clicked, this, &FilterWidget::reset);
    connect(m_editor, &QLineEdit::textChanged, this, &FilterWidget::checkButton);
    connect(m_editor, &QLineEdit::textEdited, this, &FilterWidget::filterChanged);
}

QString FilterWidget::text() const
{
    return m_editor->text();
}

void FilterWidget::setText(const QString &text)
{
    m_editor->setText(text);
}

void FilterWidget::setFixedHeight(int h)
{
    QWidget::setFixedHeight(h);
    m_editor->setFixedHeight(h);
}

bool FilterWidget::refuseFocus() const
{
    return m_editor->refuseFocus();
}

void FilterWidget::setRefuseFocus(bool on)
{
    m_editor->setRefuseFocus(on);
}

void FilterWidget::reset()
{
    if (m_editor->text().isEmpty())
        return;
    m_editor->clear();
    emit filterChanged(QString());
}

void FilterWidget::checkButton(const QString &text)
{
    if (m_oldText.isEmpty() || text.isEmpty())
        m_button->animateShow(!m_editor->text().isEmpty());
    m_oldText = text;
}

void FilterWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRect r = m_editor->rect();
    const QMargins margins = m_editor->textMargins();
    if (layoutDirection() == Qt::LeftToRight) {
        const int w = margins.right() + 4;
        m_button->setGeometry(r.right() - w + 1, 0, w, r.height());
    } else {
        m_button->setGeometry(0, 0, margins.left() + 4, r.height());
    }
}

void FilterWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    emit filterChanged(m_editor->text());
}

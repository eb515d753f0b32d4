/*
 * Lays out picture buttons in a row inside a group box, with a tip line below, and reports clicks
 * by button number through btnClicked. The button group maps numbers to buttons for later lookups.
 * The panel filters the events of its buttons, and the tip travels in each button's "what's this"
 * text, so hovering needs no table of its own.
 */
#include "CButtonPanel.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "CFunToolButton.h"
#include "TextWrap.h"
#include "core/CStyleManager.h"
#include "StyledName.h"

int CButtonPanel::s_nNextId = 1;

// The tip label takes m_pBox as its parent, so m_pBox has to stay declared before m_pTip in the
// class.
CButtonPanel::CButtonPanel(QWidget *parent)
    : QWidget(parent)
    , m_pGroup(new QButtonGroup(this))
    , m_pButtonRow(new QHBoxLayout)
    , m_pBox(new QGroupBox(this))
    , m_pTip(new QLabel(m_pBox))
    , m_pFiller(new QFrame(this))
{
    setObjectName(QStringLiteral("ButtonPannel"));
    setAcceptDrops(false);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // tilesWidth() adds the same 10 pixels; change both together.
    outer->addSpacing(10);
    outer->addWidget(m_pBox);
    tarvik::setStyledObjectName(m_pBox, QStringLiteral("ButtonPanelGroup"));

    auto *inner = new QVBoxLayout(m_pBox);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    m_pButtonRow->setContentsMargins(0, 0, 0, 0);
    m_pButtonRow->setSpacing(20);
    inner->addLayout(m_pButtonRow);

    auto *tipRow = new QHBoxLayout;
    tipRow->setContentsMargins(30, 0, 0, 0);
    m_pTip->setObjectName(QStringLiteral("ButtonPannelTip"));
    // The fixed height keeps the layout still when the tip appears or is cleared.
    m_pTip->setFixedHeight(20);
    m_pTip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tipRow->addWidget(m_pTip);
    inner->addLayout(tipRow);

    // The filler takes the spare width, which pushes the buttons to the left.
    m_pFiller->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pButtonRow->addWidget(m_pFiller);
    connect(m_pGroup, &QButtonGroup::idClicked, this, &CButtonPanel::btnClicked);
}

QString CButtonPanel::wrappedCaption(const QString &text)
{
    return tarvik::breakBeforeBlank(text, 12);
}

// Creates the button, loads its pictures from the current style's folder, puts it at the end of
// the row and registers it in the group under its number.
int CButtonPanel::appendButton(const QString &text, const QString &tip, const QIcon &, int id, QSize size,
                               const QString &name)
{
    auto *button = new CFunToolButton(m_pBox, size);
    const QString caption = wrappedCaption(text);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QString folder = CStyleManager::styleDir() + QStringLiteral("/buttons/");
    if (name.isEmpty()) {
        const QString file = folder + QStringLiteral(".png");
        button->setConfigName(file, file, file, file, 0);
    } else {
        button->setConfigName(folder + name + QStringLiteral("_normal.png"), folder + name + QStringLiteral("_press.png"),
                              folder + name + QStringLiteral("_press.png"), folder + name + QStringLiteral("_dis.png"), 1);
    }
    button->setIconSize(size);
    button->setFixedSize(size);
    button->installEventFilter(this);
    button->setWhatsThis(tip);
    button->setContentsMargins(0, 0, 0, 0);

    // 10 pixels above the tiles, not 20: four groups of tiles fit a page 720 pixels high.
    m_pButtonRow->setContentsMargins(0, 10, 0, 0);
    // The filler has to stay last, so it is taken out and added again behind the new button.
    // Taking it out of the layout does not delete it.
    m_pButtonRow->removeWidget(m_pFiller);
    m_pButtonRow->addWidget(button);
    m_pButtonRow->addWidget(m_pFiller);

    // Only automatic numbers advance the counter: starting at 1, the ids -1, 7, -1 give 1, 7, 2.
    const int number = id == -1 ? s_nNextId++ : id;
    button->setIndex(number, caption);
    connect(button, &CFunToolButton::btnClicked, this, &CButtonPanel::btnClicked);
    m_pGroup->addButton(button, number);
    return number;
}

void CButtonPanel::setTitle(const QString &title)
{
    m_pBox->setTitle(title);
}

void CButtonPanel::setButtonHiden(int id, bool hidden)
{
    // An unknown id gives a null button and is ignored.
    if (QAbstractButton *b = m_pGroup->button(id))
        b->setHidden(hidden);
}

int CButtonPanel::tilesWidth() const
{
    int width = 0;
    for (QAbstractButton *tile : m_pGroup->buttons()) {
        // isHidden() is not the reverse of isVisible(): a tile in a panel not yet on screen still
        // counts unless it was hidden itself.
        if (!tile->isHidden())
            width += tile->width();
    }
    const QMargins box = m_pBox->contentsMargins();
    return width + 10 + box.left() + box.right();
}

QString CButtonPanel::tipText() const
{
    return m_pTip->text();
}

QAbstractButton *CButtonPanel::button(int id) const
{
    return m_pGroup->button(id);
}

// Shows the tip on entering an enabled button and clears it on leaving, or when the button is
// disabled under the mouse. The event is only observed and goes on to the button through the base
// class.
bool CButtonPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *button = qobject_cast<QAbstractButton *>(watched)) {
        // A grey tile does nothing: it names nothing either.
        if (event->type() == QEvent::Enter && button->isEnabled())
            m_pTip->setText(button->whatsThis());
        else if (event->type() == QEvent::Leave || (event->type() == QEvent::EnabledChange && !button->isEnabled()))
            m_pTip->clear();
    }
    return QWidget::eventFilter(watched, event);
}

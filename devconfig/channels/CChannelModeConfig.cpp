/*
 * Shows the channel modes a device offers as a table and lets the operator split the channels of a
 * mode into analog and network ones on a grid of tiles. An incoming record fills the table, and
 * showPlaybackInfo notes the selected row, whose switching row then limits the radios and tiles.
 * Choosing a channel count resets the tiles to the default split, and switching a tile flips its
 * kind and refreshes the whole grid. Edits stay in the widgets and tiles until onSaveConfig copies
 * them into the record and hands over to the base class. A tile kind of 1 means analog.
 */
#include "CChannelModeConfig.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <algorithm>
#include <cmath>

#include "CChnDAModeWnd.h"
#include "core/LogCategories.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "ui_CChannelModeConfig.h"

namespace {

constexpr int kChannelModeType = 71;
// Without this ability an update hides the tiles, the custom box and the radios, and a click on a
// row stops after the playback numbers.
constexpr int kSwitchAbility = 10;
constexpr int kXpoeAbility = 201;
constexpr int kLeastColumnWidth = 50;
constexpr int kMostPlaybackByte = 6;       // in the network half: the most played back at once
constexpr int kRadioRuleByte = 7;          // in the network half

// Ties a table column to the byte of a mode entry that holds its channel count. The arrays' order
// sets the column order, whatever the byte order.
struct ModeColumn
{
    const char *header;
    int byte;                              // in the 64-byte entry
};

// In the table's column order.
const ModeColumn kAnalogColumns[] = {
    {QT_TRANSLATE_NOOP("CChannelModeConfig", "AHDH"), 35}, {QT_TRANSLATE_NOOP("CChannelModeConfig", "1080N"), 44},
    {QT_TRANSLATE_NOOP("CChannelModeConfig", "AHDM"), 34}, {QT_TRANSLATE_NOOP("CChannelModeConfig", "AHDL"), 33},
    {QT_TRANSLATE_NOOP("CChannelModeConfig", "D1"), 32},   {QT_TRANSLATE_NOOP("CChannelModeConfig", "HD1"), 37},
    {QT_TRANSLATE_NOOP("CChannelModeConfig", "CIF"), 36},  {QT_TRANSLATE_NOOP("CChannelModeConfig", "4M"), 45},
    {QT_TRANSLATE_NOOP("CChannelModeConfig", "720N"), 46}, {QT_TRANSLATE_NOOP("CChannelModeConfig", "3M"), 41},
    {QT_TRANSLATE_NOOP("CChannelModeConfig", "5M"), 42},   {QT_TRANSLATE_NOOP("CChannelModeConfig", "4K"), 48},
    {QT_TRANSLATE_NOOP("CChannelModeConfig", "3M_N"), 49}, {QT_TRANSLATE_NOOP("CChannelModeConfig", "4M_N"), 50},
    {QT_TRANSLATE_NOOP("CChannelModeConfig", "5M_N"), 51}, {QT_TRANSLATE_NOOP("CChannelModeConfig", "4K_N"), 52},
};
// Shown as they are.
const ModeColumn kNetworkColumns[] = {
    {"1080P", 3}, {"960P", 8},  {"720P", 2},  {"960H", 1},  {"D1", 0},    {"3M", 9},    {"5M", 10},  {"1080N", 12},
    {"4M", 13},   {"720N", 14}, {"4K", 16},   {"3M_N", 17}, {"4M_N", 18}, {"5M_N", 19}, {"4K_N", 20},
};

// Reading an object through unsigned char is allowed by the aliasing rules, so the column tables
// can address counts by plain offset.
const unsigned char *entryBytes(const tagTulmo_ChannelModeEntry &entry)
{
    return reinterpret_cast<const unsigned char *>(&entry);
}

// Bytes 32 to 37, 40 to 47 and 49 to 52 of an entry.
int analogTotal(const tagTulmo_ChannelModeEntry &entry)
{
    // The sum also takes in bytes without a table column, such as 40 and 43, so it can differ from
    // the counts shown in the row. SetChannelView compares it with the radio values.
    const unsigned char *b = entryBytes(entry);
    int total = 0;
    for (int i = 32; i <= 52; ++i) {
        if (i != 38 && i != 39 && i != 48)
            total += b[i];
    }
    return total;
}

// A zero count appears as a dot. The model takes ownership of the item once it is set.
QStandardItem *countItem(int count)
{
    auto *item = new QStandardItem(count == 0 ? QStringLiteral(".") : QString::number(count));
    item->setEditable(false);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// An item that is not checkable shows no box; it fills the blank column between the analog and
// network groups.
QStandardItem *checkItem(bool checkable, bool checked)
{
    auto *item = new QStandardItem(QString());
    item->setEditable(false);
    if (checkable) {
        item->setCheckable(true);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    return item;
}

} // namespace

// Before C++17 a static constexpr array needs this definition outside the class, because the range
// loops bind a reference to it.
constexpr int CChannelModeConfig::RadioValues[15];

// Gives the grid cell and span of tiles 1 to count, as number, row, column, row span and column
// span. A count below 1 gives an empty list.
QVector<CChannelModeConfig::TilePlace> CChannelModeConfig::tilePlacement(int count)
{
    QVector<TilePlace> places;
    const auto row = [&](int first, int last, int r, int column) {
        for (int i = first; i <= last; ++i)
            places.append({i, r, column + i - first, 1, 1});
    };
    switch (count) {
    case 2:
    case 3:
        row(1, count, 0, 0);
        break;
    case 5:
        // Four tiles on top and the fifth stretched below them.
        row(1, 4, 0, 0);
        places.append({5, 1, 0, 1, 4});
        break;
    case 6:
        // Tile 1 takes a 2 x 2 block; the others run down the right side and then leftwards along
        // the bottom. Eight tiles follow the same pattern around a 3 x 3 block.
        places = {{1, 0, 0, 2, 2}, {2, 0, 2, 1, 1}, {3, 1, 2, 1, 1}, {4, 2, 2, 1, 1}, {5, 2, 1, 1, 1}, {6, 2, 0, 1, 1}};
        break;
    case 8:
        places = {{1, 0, 0, 3, 3}, {2, 0, 3, 1, 1}, {3, 1, 3, 1, 1}, {4, 2, 3, 1, 1},
                  {5, 3, 3, 1, 1}, {6, 3, 2, 1, 1}, {7, 3, 1, 1, 1}, {8, 3, 0, 1, 1}};
        break;
    case 20:
        // Two 3 x 3 blocks side by side above three rows of six.
        places = {{1, 0, 0, 3, 3}, {2, 0, 3, 3, 3}};
        row(3, 8, 3, 0);
        row(9, 14, 4, 0);
        row(15, 20, 5, 0);
        break;
    default: {
        if (count < 1)
            break;
        // The root is cut to a whole number of columns and the rows grow as needed: 16 gives 4 x
        // 4, while 10 gives three columns with tile 10 alone in a fourth row.
        const int k = int(std::sqrt(double(count)));
        for (int i = 1; i <= count; ++i)
            places.append({i, (i - 1) / k, (i - 1) % k, 1, 1});
        break;
    }
    }
    return places;
}

// Tells whether tile k may change its kind. Switching is allowed where the analog and network
// blocks meet, so the two stay unbroken. With tiles 1 to 4 analog and 5 to 8 network, tiles 4 and
// 5 pass but tile 3 does not, as both its neighbours are analog.
bool CChannelModeConfig::checkChannelModule(int k, int count, const QMap<int, int> &kinds, int maxAnalog, int maxDigital)
{
    if (k < 1 || k > count)
        return false;
    // When one kind has no room at all there is nothing to switch between. This test comes first,
    // so it holds for a single channel too.
    if (maxAnalog == 0 || maxDigital == 0)
        return false;
    // A number without a tile has no kind: it equals no other.
    const auto S = [&](int j) { return kinds.value(j, -1); };
    if (k > 1 && k < count) {
        if (!kinds.contains(k - 1) || !kinds.contains(k + 1) || S(k - 1) == S(k + 1))
            return false;
    } else if (count == 1) {
        return true;
    } else if (k == count) {
        // The last tile may change if the one before it is not network. If both are of the same
        // kind, tiles 2 to count - 2 must match them as well, so a network tile can start a new
        // block at the end.
        if (S(count - 1) == 0)
            return false;
        if (S(count) == S(count - 1)) {
            for (int j = count - 2; j >= 2; --j) {
                if (S(j) != S(count - 1))
                    return false;
            }
        }
    } else {
        // The mirror case for the first tile: the second must not be analog, and if the first two
        // match, the tiles up to count - 1 must match too.
        if (S(2) == 1)
            return false;
        if (S(1) == S(2)) {
            for (int j = 3; j <= count - 1; ++j) {
                if (S(j) != S(2))
                    return false;
            }
        }
    }
    // Tiles above count may still exist, hidden from an earlier and larger choice, so they are
    // left out of the sums.
    int analog = 0, digital = 0;
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
        if (it.key() >= 1 && it.key() <= count)
            (it.value() == 1 ? analog : digital) += 1;
    }
    // The kind that would gain the tile needs room. With four network tiles and maxDigital 4, an
    // analog tile cannot change.
    if (S(k) == 1)
        return digital < maxDigital;
    return analog < maxAnalog;
}

CChannelModeConfig::Columns CChannelModeConfig::modeColumns(const tagTulmo_ChannelModeFields &record)
{
    // The count comes from the device, so it is kept within the array before it bounds the loops.
    const int count = std::clamp(record.modeCount, 0, int(Tulmo_ChannelModes));
    // A column is worth showing if at least one mode has a nonzero count in it.
    const auto present = [&](int byte) {
        for (int r = 0; r < count; ++r) {
            if (entryBytes(record.modes[r])[byte] != 0)
                return true;
        }
        return false;
    };
    Columns columns;
    for (const ModeColumn &c : kAnalogColumns) {
        if (present(c.byte))
            columns.analogBytes << c.byte;
    }
    for (const ModeColumn &c : kNetworkColumns) {
        if (present(c.byte))
            columns.networkBytes << c.byte;
    }
    // The blank label heads the narrow leading column of each group. Labels must follow the same
    // order as the byte lists, because setTableViewInfo fills the cells by position.
    if (!columns.analogBytes.isEmpty()) {
        columns.labels << QStringLiteral(" ");
        for (const ModeColumn &c : kAnalogColumns) {
            if (columns.analogBytes.contains(c.byte))
                columns.labels << tr(c.header);
        }
    }
    if (!columns.networkBytes.isEmpty()) {
        columns.labels << QStringLiteral(" ");
        for (const ModeColumn &c : kNetworkColumns) {
            if (columns.networkBytes.contains(c.byte))
                columns.labels << QString::fromLatin1(c.header);
        }
    }
    return columns;
}

// Shares the table width evenly with a floor of 50: 600 over 10 columns gives 60, 400 over 10
// gives 50. Zero columns also give 50, without dividing.
int CChannelModeConfig::columnWidth(int tableWidth, int columns)
{
    return columns > 0 && tableWidth / columns > kLeastColumnWidth ? tableWidth / columns : kLeastColumnWidth;
}

// Network tiles are numbered anew after the analog ones: with four analog tiles, tile 5 reads 1
// behind its prefix. This relies on the analog tiles coming first.
QString CChannelModeConfig::tileLabel(bool analog, int number, int analogCount, bool xpoe)
{
    const QString prefix = analog ? (xpoe ? tr("XPOE") : tr("A")) : tr("D");
    return QStringLiteral("%1%2").arg(prefix).arg(analog ? number : number - analogCount);
}

CChannelModeConfig::CChannelModeConfig(QWidget *parent)
    : CConfigPageBase(parent)
    , m_pUi(new Ui::CChannelModeConfig)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CChannelModeConfig"));
    m_pUi->setupUi(this);
    init(kChannelModeType, reinterpret_cast<void **>(&m_pRecord), int(sizeof(tagTulmo_ChannelModeFields)));
    Ui::CChannelModeConfig *u = m_pUi;

    m_pModel = new QStandardItemModel(this);
    u->tableViewChannelMode->setSelectionMode(QAbstractItemView::SingleSelection);
    u->tableViewChannelMode->setSelectionBehavior(QAbstractItemView::SelectRows);
    u->tableViewChannelMode->setEditTriggers(QAbstractItemView::NoEditTriggers);
    u->toolButtonApply->hide();
    connect(u->tableViewChannelMode, &QTableView::clicked, this, &CChannelModeConfig::onClickedDevicesTable);
    connect(u->toolButtonOK, &QToolButton::clicked, this, &CChannelModeConfig::onOK);
    connect(u->toolButtonApply, &QToolButton::clicked, this, &CChannelModeConfig::onApply);
    connect(u->toolButtonCancel, &QToolButton::clicked, this, &CChannelModeConfig::returnToMainPanel);

    m_pButtonGroup = new QButtonGroup(this);
    // The channel count becomes the button's id, so idClicked delivers it directly and
    // button(value) finds the radio again. The form needs a radio named radioBtn plus the number
    // for each value in RadioValues.
    for (int value : RadioValues) {
        auto *radio = findChild<QRadioButton *>(QStringLiteral("radioBtn%1").arg(value));
        m_pButtonGroup->addButton(radio, value);
    }
    // One channel is chosen for the operator, never by him.
    u->radioBtn1->setEnabled(false);
    // idClicked follows clicks but not setChecked, which is why code that checks a radio itself
    // also calls the handler.
    connect(m_pButtonGroup, &QButtonGroup::idClicked, this,
            &CChannelModeConfig::onButtonGroupClicked);
    connect(u->checkBoxCustom, &QCheckBox::clicked, this, &CChannelModeConfig::onCheckBoxCustomClicked);

    // A first stock of hidden tiles; SetChannelMode adds more when a mode's total asks for them.
    for (int i = 1; i <= FirstTiles; ++i)
        addTile(i)->hide();
    for (QWidget *button : {u->toolButtonApply, u->toolButtonOK, u->toolButtonCancel})
        button->setObjectName(QStringLiteral("NormalControlButton"));
}

CChannelModeConfig::~CChannelModeConfig()
{
    // This frees just the struct of pointers. The widgets belong to the page and go with it.
    delete m_pUi;
}

// The frame owns the tile and m_tiles finds it by number. Callers ask for numbers not yet in the
// map, since a second insert would replace the entry while the old tile lived on in the frame.
CChnDAModeWnd *CChannelModeConfig::addTile(int number)
{
    auto *tile = new CChnDAModeWnd(m_pUi->moduleFrame, number);
    connect(tile, &CChnDAModeWnd::updateChannelMode, this, &CChannelModeConfig::onUpdateChannelMode);
    m_tiles.insert(number, tile);
    return tile;
}

int CChannelModeConfig::modeCount() const
{
    return std::clamp(m_pRecord->modeCount, 0, int(Tulmo_ChannelModes));
}

int CChannelModeConfig::switchRowCount() const
{
    return std::clamp(m_pRecord->switchRowCount, 0, int(Tulmo_ChannelModes));
}

bool CChannelModeConfig::validMode(int mode) const
{
    return mode >= 0 && mode < modeCount();
}

// Null when no valid row is selected; callers then work with a total and limits of 0, which gives
// no new tiles and nothing to switch.
const tagTulmo_ChannelSwitchRow *CChannelModeConfig::selectedSwitchRow() const
{
    return m_nSelectedRow >= 0 && m_nSelectedRow < int(Tulmo_ChannelModes) ? &m_pRecord->switchRows[m_nSelectedRow]
                                                                          : nullptr;
}

void CChannelModeConfig::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_pUi->toolButtonCancel);
}

void CChannelModeConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult)
{
    // Answers for another record type, device or channel are ignored.
    if (nType != kChannelModeType || lDeviceID != _commonInfo.lDeviceID || nChannel != _commonInfo.nChannel)
        return;
    qCDebug(lcDevices) << "update ChannelModeConfig";
    onEnableAllControl(nResult != 0);
    Ui::CChannelModeConfig *u = m_pUi;
    // setTableViewInfo hides some of these when a group has no columns, so they are brought back
    // first for a record that has both.
    for (QWidget *w : {static_cast<QWidget *>(u->labelVirtualChannel), u->widgetSpace,
                       static_cast<QWidget *>(u->labelNetChannel)})
        w->show();
    setTableViewInfo();
    // This sets m_nSelectedRow, which CustomInit reads below, so the two must stay in this order.
    showPlaybackInfo(m_pRecord->currentMode);
    const bool custom = _commonInfo.ability(kSwitchAbility);
    for (QWidget *w : {static_cast<QWidget *>(u->moduleFrame), static_cast<QWidget *>(u->checkBoxCustom),
                       static_cast<QWidget *>(u->radioFrame)})
        w->setVisible(custom);
    u->checkBoxCustom->setChecked(m_pRecord->customOn & 1);
    if (custom)
        CustomInit();
    CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CChannelModeConfig::setTableViewInfo()
{
    Ui::CChannelModeConfig *u = m_pUi;
    QTableView *table = u->tableViewChannelMode;
    const Columns columns = modeColumns(*m_pRecord);
    m_headerLabels = columns.labels;
    const bool analog = !columns.analogBytes.isEmpty();
    const bool network = !columns.networkBytes.isEmpty();

    // Clearing drops the old rows and headers; the new labels then define the number of columns.
    // Widths are set after that, when the columns exist.
    m_pModel->clear();
    m_pModel->setHorizontalHeaderLabels(m_headerLabels);
    table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    table->setModel(m_pModel);
    const int width = columnWidth(table->width(), m_headerLabels.size());
    for (int c = 0; c < m_headerLabels.size(); ++c)
        table->setColumnWidth(c, width);
    if (analog && !network) {
        u->widgetSpace->hide();
        u->labelNetChannel->hide();
    } else if (network && !analog) {
        u->labelVirtualChannel->hide();
        u->widgetSpace->hide();
    }
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionsClickable(false);
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);

    // A current mode outside the table checks no row.
    const int current = validMode(m_pRecord->currentMode) ? m_pRecord->currentMode : -1;
    // Row r stands for mode r. Clicks, switching rows and saving use the row number as the mode,
    // so the rows must not be sorted or filtered.
    for (int r = 0; r < modeCount(); ++r) {
        m_pModel->insertRow(r);
        const unsigned char *bytes = entryBytes(m_pRecord->modes[r]);
        int c = 0;
        if (analog) {
            m_pModel->setItem(r, 0, checkItem(true, r == current));
            for (int byte : columns.analogBytes)
                m_pModel->setItem(r, ++c, countItem(bytes[byte]));
            // Steps over to the blank column of the network group. With two analog columns and one
            // network column, the box is in column 0, the counts in 1 and 2, the blank in 3 and
            // the network count in 4.
            ++c;
        }
        if (network) {
            // Without analog columns this is column 0 and carries the check box itself, so the box
            // is found in column 0 either way.
            m_pModel->setItem(r, c, checkItem(!analog, r == current));
            for (int byte : columns.networkBytes)
                m_pModel->setItem(r, ++c, countItem(bytes[byte]));
        }
    }
}

// Besides showing the numbers, this records the selected row that the tile methods take their
// limits from.
void CChannelModeConfig::showPlaybackInfo(int row)
{
    Ui::CChannelModeConfig *u = m_pUi;
    const QList<QWidget *> all{u->labelPlayback, u->labelPlsybackNum, u->labelPlaybackDefault, u->labelPlaybackDefaultNum};
    // A row outside the table has no playback numbers and no switching row.
    if (!validMode(row)) {
        m_nSelectedRow = -1;
        for (QWidget *w : all)
            w->hide();
        return;
    }
    m_nSelectedRow = row;
    const int most = m_pRecord->modes[row].network[kMostPlaybackByte];
    const int standard = m_pRecord->modes[row].analog[kMostPlaybackByte];
    if ((m_pRecord->playbackSupported & 1) && most != 0) {
        u->labelPlayback->show();
        u->labelPlsybackNum->show();
        u->labelPlsybackNum->setText(QStringLiteral("%1").arg(most));
        // The default appears just when it differs: 16 and 8 show both numbers, 8 and 8 show one.
        const bool other = standard != most;
        u->labelPlaybackDefault->setVisible(other);
        u->labelPlaybackDefaultNum->setVisible(other);
        if (other)
            u->labelPlaybackDefaultNum->setText(QStringLiteral("%1").arg(standard));
    } else {
        for (QWidget *w : all)
            w->hide();
    }
}

void CChannelModeConfig::onClickedDevicesTable(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    Ui::CChannelModeConfig *u = m_pUi;
    // The boxes are independent items, so clearing them before checking the clicked row is what
    // makes the choice exclusive.
    for (int r = 0; r < m_pModel->rowCount(); ++r) {
        if (QStandardItem *item = m_pModel->item(r, 0))
            item->setCheckState(Qt::Unchecked);
    }
    const int row = index.row();
    if (QStandardItem *item = m_pModel->item(row, 0))
        item->setCheckState(Qt::Checked);
    u->tableViewChannelMode->setCurrentIndex(index);
    showPlaybackInfo(row);
    if (!_commonInfo.ability(kSwitchAbility))
        return;
    // Back on the mode stored with a custom split, the stored split is restored instead of the
    // default one.
    if (row == m_pRecord->currentMode && (m_pRecord->customOn & 1)) {
        CustomInit();
        return;
    }
    u->checkBoxCustom->setEnabled(true);
    u->checkBoxCustom->setChecked(false);
    // setChecked does not emit clicked, so the frames are switched off by a direct call.
    onCheckBoxCustomClicked();
    uncheckRadios();
    SetChannelView(row);
    QAbstractButton *largest = nullptr;
    for (int value : RadioValues) {
        // isHidden reads the button's own state, while isVisible would also be false whenever a
        // parent is not shown. The last radio offered in the order of RadioValues wins.
        if (!m_pButtonGroup->button(value)->isHidden())
            largest = m_pButtonGroup->button(value);
    }
    if (largest) {
        largest->setChecked(true);
        onButtonGroupClicked(m_pButtonGroup->id(largest));
    }
    // SetChannelView has just shown these; without a radio to choose they are hidden again.
    for (QWidget *w : {static_cast<QWidget *>(u->moduleFrame), static_cast<QWidget *>(u->checkBoxCustom),
                       static_cast<QWidget *>(u->radioFrame)})
        w->setVisible(largest != nullptr);
}

void CChannelModeConfig::onCheckBoxCustomClicked()
{
    const bool on = m_pUi->checkBoxCustom->isChecked();
    m_pUi->radioFrame->setEnabled(on);
    m_pUi->moduleFrame->setEnabled(on);
}

void CChannelModeConfig::uncheckRadios()
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop.
    m_pButtonGroup->setExclusive(false);
    for (QAbstractButton *button : m_pButtonGroup->buttons())
        button->setChecked(false);
    m_pButtonGroup->setExclusive(true);
}

// Rebuilds the stored custom split. The order matters: onButtonGroupClicked creates and lays out
// the tiles but resets their kinds to the default, so the stored kinds are written after it, and a
// last refresh brings labels and buttons into line.
void CChannelModeConfig::CustomInit()
{
    Ui::CChannelModeConfig *u = m_pUi;
    const tagTulmo_ChannelModeFields &r = *m_pRecord;
    u->checkBoxCustom->setChecked(r.customOn & 1);
    m_nChannelCount = r.customChannels;
    onCheckBoxCustomClicked();
    SetChannelView(m_nSelectedRow);
    onButtonGroupClicked(r.customChannels);
    for (CChnDAModeWnd *tile : m_tiles) {
        const int k = tile->number();
        if (k < 1 || k > int(Tulmo_ChannelModeKinds))
            continue;
        tile->m_nChannelType = r.channelKinds[k - 1];
        tile->setDAStatus(r.channelKinds[k - 1] != 0);
    }
    uncheckRadios();
    if (QAbstractButton *button = m_pButtonGroup->button(r.customChannels)) {
        button->setChecked(true);
        RefushAllChannelMode();
    }
}

// Offers the radios that the row's switching entry allows and notes in m_bRadioAllowed whether one
// is left. Without one, RefushChannelMode hides the tiles' switch buttons.
void CChannelModeConfig::SetChannelView(int row)
{
    if (row < 0 || row > switchRowCount() || row >= int(Tulmo_ChannelModes))
        return;
    const tagTulmo_ChannelModeFields &r = *m_pRecord;
    const tagTulmo_ChannelSwitchRow &allowed = r.switchRows[row];
    // The current mode's own entry decides whether its analog total is offered.
    const bool current = validMode(r.currentMode);
    const int total = current ? analogTotal(r.modes[r.currentMode]) : -1;
    // If the current mode sets this byte, the radio equal to its analog total is withheld: with a
    // total of 16, radio 16 stays hidden. Without a valid current mode, total is -1 and matches no
    // radio.
    const bool ruled = current && r.modes[r.currentMode].network[kRadioRuleByte] != 0;
    m_bRadioAllowed = false;
    for (int value : RadioValues) {
        QAbstractButton *button = m_pButtonGroup->button(value);
        const bool shown = !(ruled && value == total) && allowed.allowed[value - 1] == 1;
        button->setVisible(shown);
        m_bRadioAllowed = m_bRadioAllowed || shown;
    }
    Ui::CChannelModeConfig *u = m_pUi;
    for (QWidget *w : {static_cast<QWidget *>(u->checkBoxCustom), static_cast<QWidget *>(u->radioFrame),
                       static_cast<QWidget *>(u->moduleFrame)})
        w->show();
}

void CChannelModeConfig::onButtonGroupClicked(int id)
{
    if (id < 1 || id > MostTiles)
        return;
    m_nChannelCount = id;
    SetChannelMode(id);
    m_nLayoutCount = id;
    RefushAllChannelMode();
}

// Sets up the default split for the selected row: tiles up to maxAnalog become analog and the rest
// up to total become network. With a total of 16 and maxAnalog 8, tiles 9 to 16 are network. Kinds
// chosen earlier for these tiles are overwritten.
void CChannelModeConfig::SetChannelMode(int nChnNum)
{
    for (CChnDAModeWnd *tile : m_tiles)
        tile->hide();
    const tagTulmo_ChannelSwitchRow *row = selectedSwitchRow();
    const int total = row ? std::clamp(row->total, 0, int(MostTiles)) : 0;
    for (int j = 1; j <= total; ++j) {
        if (!m_tiles.contains(j))
            addTile(j)->hide();
    }
    // row may be null, but total is 0 then and the loop does not run.
    for (int j = 1; j <= total; ++j)
        m_tiles[j]->m_nChannelType = j <= row->maxAnalog ? 1 : 0;
    updateLayout(nChnNum);
    for (CChnDAModeWnd *tile : m_tiles)
        tile->setDAStatus(true);
}

void CChannelModeConfig::updateLayout(int n)
{
    // A widget holds one layout at a time, so the old one goes before the new one is made.
    // Deleting a layout leaves its tiles alive.
    delete m_pTileLayout;
    m_pTileLayout = new QGridLayout(m_pUi->moduleFrame);
    m_pTileLayout->setContentsMargins(0, 0, 0, 0);
    m_pTileLayout->setSpacing(0);
    for (const TilePlace &place : tilePlacement(n)) {
        if (CChnDAModeWnd *tile = m_tiles.value(place.number))
            m_pTileLayout->addWidget(tile, place.row, place.column, place.rowSpan, place.columnSpan);
    }
}

void CChannelModeConfig::RefushAllChannelMode()
{
    // The analog tiles are counted before a label is written, because network labels subtract this
    // count.
    m_nAnalogCount = 0;
    for (int k = 1; k <= m_nLayoutCount; ++k) {
        if (CChnDAModeWnd *tile = m_tiles.value(k))
            m_nAnalogCount += tile->m_nChannelType == 1 ? 1 : 0;
    }
    for (CChnDAModeWnd *tile : m_tiles) {
        if (tile->number() > m_nChannelCount) {
            tile->hide();
        } else {
            tile->show();
            RefushChannelMode(tile->number());
        }
    }
}

void CChannelModeConfig::RefushChannelMode(int nChm)
{
    if (nChm < 1 || nChm > m_tiles.size())
        return;
    CChnDAModeWnd *tile = m_tiles.value(nChm);
    if (!tile)
        return;
    // The switch button needs both a tile that may change and a mode that offers at least one
    // channel count.
    tile->setBtnVisible(CheckChannelModule(nChm) && m_bRadioAllowed);
    tile->setChannelText(tileLabel(tile->m_nChannelType == 1, nChm, m_nAnalogCount, _commonInfo.ability(kXpoeAbility)));
}

bool CChannelModeConfig::CheckChannelModule(int nChannel)
{
    QMap<int, int> kinds;
    // Hidden tiles are passed along too; checkChannelModule skips those above the channel count.
    for (CChnDAModeWnd *tile : m_tiles)
        kinds.insert(tile->number(), tile->m_nChannelType);
    const tagTulmo_ChannelSwitchRow *row = selectedSwitchRow();
    return checkChannelModule(nChannel, m_nChannelCount, kinds, row ? row->maxAnalog : 0, row ? row->maxDigital : 0);
}

void CChannelModeConfig::onUpdateChannelMode(int nId)
{
    ChangeChannelMode(nId);
    // One flip can change which neighbours may switch and renumbers the network tiles, so the
    // whole grid is refreshed and not just this tile.
    RefushAllChannelMode();
}

void CChannelModeConfig::ChangeChannelMode(int nChm)
{
    if (nChm < 1 || nChm > m_nChannelCount)
        return;
    if (CChnDAModeWnd *tile = m_tiles.value(nChm))
        tile->m_nChannelType = tile->m_nChannelType == 1 ? 0 : 1;
}

void CChannelModeConfig::onSaveConfig()
{
    tagTulmo_ChannelModeFields &r = *m_pRecord;
    // The first checked row becomes the mode; if none is checked, the record keeps its current
    // one.
    for (int row = 0; row < m_pModel->rowCount(); ++row) {
        const QStandardItem *item = m_pModel->item(row, 0);
        if (item && item->checkState() == Qt::Checked) {
            r.currentMode = row;
            break;
        }
    }
    r.customOn = m_pUi->checkBoxCustom->isChecked() ? 1 : 0;
    // A channel without a tile keeps the kind it was read with.
    const int total = std::clamp(r.switchRows[0].total, 0, int(Tulmo_ChannelModeKinds));
    for (int i = 1; i <= total; ++i) {
        if (const CChnDAModeWnd *tile = m_tiles.value(i))
            r.channelKinds[i - 1] = static_cast<signed char>(tile->m_nChannelType);
    }
    r.customChannels = m_nChannelCount;
    // The base class takes over once the record holds the new values, so this stays last.
    CConfigPageBase::onSaveConfig();
}

void CChannelModeConfig::onApply()
{
    onSaveConfig();
}

void CChannelModeConfig::onOK()
{
    // Saving and leaving are handed over as two callbacks, while Apply saves and stays on the
    // page.
    leaveOnceSaved([this] { onSaveConfig(); }, [this] { emit returnToMainPanel(); });
}

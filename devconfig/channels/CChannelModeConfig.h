#pragma once
#include <QMap>
#include <QStringList>
#include <QVector>

#include "devconfig/CConfigPageBase.h"

class QButtonGroup;
class QGridLayout;
class QModelIndex;
class QStandardItemModel;
class CChnDAModeWnd;
struct tagTulmo_ChannelModeFields;
struct tagTulmo_ChannelSwitchRow;

namespace Ui {
class CChannelModeConfig;
}

// The channel-mode combinations of a hybrid recorder as a table, the device's current one
// checked (type 71); where the device can switch channels (ability byte 10) also the custom mode:
// a channel count and a grid of tiles whose channels switch between analog and digital.
class CChannelModeConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int RadioValues[15] = {1, 2, 3, 4, 6, 8, 9, 10, 12, 16, 20, 24, 25, 32, 64};
    static constexpr int MostTiles = 64;
    static constexpr int FirstTiles = 16;

    // Where a tile goes in the grid of a channel count.
    struct TilePlace
    {
        int number;
        int row;
        int column;
        int rowSpan;
        int columnSpan;
        bool operator==(const TilePlace &o) const
        {
            return number == o.number && row == o.row && column == o.column && rowSpan == o.rowSpan
                && columnSpan == o.columnSpan;
        }
    };
    static QVector<TilePlace> tilePlacement(int count);
    // Whether tile k of `count` may switch now; `kinds` holds the kind (1 analog, 0 digital) of
    // each tile there is, by number.
    static bool checkChannelModule(int k, int count, const QMap<int, int> &kinds, int maxAnalog, int maxDigital);
    // The table's columns: the header labels and, per part, the entry bytes of its columns.
    struct Columns
    {
        QStringList labels;
        QVector<int> analogBytes;
        QVector<int> networkBytes;
    };
    static Columns modeColumns(const tagTulmo_ChannelModeFields &record);
    static int columnWidth(int tableWidth, int columns);
    static QString tileLabel(bool analog, int number, int analogCount, bool xpoe);

    explicit CChannelModeConfig(QWidget *parent = nullptr);
    ~CChannelModeConfig() override;

    void onEnableAllControl(bool enable);
    void setTableViewInfo();
    void showPlaybackInfo(int row);
    void CustomInit();
    void SetChannelView(int row);
    void updateLayout(int n);

    Ui::CChannelModeConfig *form() const { return m_pUi; }
    tagTulmo_ChannelModeFields *record() const { return m_pRecord; }
    QStandardItemModel *model() const { return m_pModel; }
    const QMap<int, CChnDAModeWnd *> &tiles() const { return m_tiles; }
    QGridLayout *tileLayout() const { return m_pTileLayout; }
    int selectedRow() const { return m_nSelectedRow; }
    int channelCount() const { return m_nChannelCount; }
    int analogCount() const { return m_nAnalogCount; }

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onOK();
    void onApply();
    void onClickedDevicesTable(const QModelIndex &index);
    void onCheckBoxCustomClicked();
    void onButtonGroupClicked(int id);
    void SetChannelMode(int nChnNum);
    void RefushAllChannelMode();
    void RefushChannelMode(int nChm);
    bool CheckChannelModule(int nChannel);
    void onUpdateChannelMode(int nId);
    void ChangeChannelMode(int nChm);

private:
    int modeCount() const;
    int switchRowCount() const;
    bool validMode(int mode) const;
    // The switching row of the selected row, null when that row has none.
    const tagTulmo_ChannelSwitchRow *selectedSwitchRow() const;
    CChnDAModeWnd *addTile(int number);
    void uncheckRadios();

    Ui::CChannelModeConfig *m_pUi;
    tagTulmo_ChannelModeFields *m_pRecord = nullptr;
    QStandardItemModel *m_pModel;
    QStringList m_headerLabels;
    QButtonGroup *m_pButtonGroup;
    QMap<int, CChnDAModeWnd *> m_tiles;
    QGridLayout *m_pTileLayout = nullptr;
    int m_nSelectedRow = -1;
    bool m_bRadioAllowed = false;
    int m_nChannelCount = 0;
    int m_nLayoutCount = 0;
    int m_nAnalogCount = 0;
};

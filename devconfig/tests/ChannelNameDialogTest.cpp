// The channel name dialog: its grid, the too-long notice, what OK writes into the names record
// and what Cancel leaves.
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "SkinShots.h"
#include "TempAppFolder.h"
#include "devconfig/record/CChannelNameSet.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::ModalAnswerer;

namespace {

// Every slot: a short name, then marker bytes behind its terminator.
tagTulmo_ChannelNameConfigAll markedNames()
{
    tagTulmo_ChannelNameConfigAll names;
    for (int i = 0; i < 64; ++i) {
        std::memset(names.names[i], 0x40 + (i % 26), 64);
        const QByteArray name = "Cam" + QByteArray::number(i + 1);
        std::memcpy(names.names[i], name.constData(), size_t(name.size()) + 1);
    }
    return names;
}

QString repeat(const char *utf8, int times)
{
    return QString::fromUtf8(utf8).repeated(times);
}

class ChannelNameDialogTest : public ::testing::Test
{
protected:
    void open(int total)
    {
        m_dialog.setDataInfo(&m_names, nullptr, nullptr, total, total, 0);
    }

    tarvik::test::TempAppFolder m_app;
    tagTulmo_ChannelNameConfigAll m_names = markedNames();
    CChannelNameSet m_dialog;
};

} // namespace

TEST_F(ChannelNameDialogTest, LaysOutTwoChannelsARowAndTheButtonsBelow)
{
    struct Case
    {
        int total;
        int shown;
        int buttonRow;
    };
    // Above 64 the record has no more names; below 0 there are none.
    const Case cases[] = {{0, 0, 0}, {3, 3, 2}, {64, 64, 32}, {70, 64, 32}, {-2, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE("total " + std::to_string(c.total));
        CChannelNameSet dialog;
        EXPECT_EQ(dialog.setDataInfo(&m_names, nullptr, nullptr, c.total, c.total, 0), 1);
        auto *layout = qobject_cast<QGridLayout *>(dialog.layout());
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->contentsMargins(), QMargins(40, 60, 40, 20));
        EXPECT_EQ(layout->spacing(), 10);
        ASSERT_EQ(dialog.edits().size(), c.shown);
        EXPECT_EQ(dialog.total(), c.shown);
        for (int i = 0; i < c.shown; ++i) {
            QLineEdit *edit = dialog.edits()[i];
            int row, column, rows, columns;
            layout->getItemPosition(layout->indexOf(edit), &row, &column, &rows, &columns);
            EXPECT_EQ(row, i / 2);
            EXPECT_EQ(column, i % 2 ? 4 : 1);
            EXPECT_EQ(edit->text(), QStringLiteral("Cam%1").arg(i + 1));
            EXPECT_EQ(edit->size(), QSize(120, 25));
            auto *label = qobject_cast<QLabel *>(layout->itemAtPosition(row, column - 1)->widget());
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), QStringLiteral("ChannelName%1").arg(i + 1));
            EXPECT_EQ(label->size(), QSize(qMax(120, label->sizeHint().width()), 25));
        }
        // An odd last row holds only the left pair.
        if (c.shown % 2)
            EXPECT_EQ(layout->itemAtPosition(c.shown / 2, 4), nullptr);
        QLayoutItem *buttons = nullptr;
        for (int i = 0; i < layout->count(); ++i)
            if (layout->itemAt(i)->layout())
                buttons = layout->itemAt(i);
        ASSERT_NE(buttons, nullptr);
        int row, column, rows, columns;
        layout->getItemPosition(layout->indexOf(buttons), &row, &column, &rows, &columns);
        EXPECT_EQ(QList<int>({row, column, rows, columns}), QList<int>({c.buttonRow, 0, 1, 5}));
        QStringList texts;
        for (auto *button : dialog.findChildren<QToolButton *>()) {
            texts << button->text();
            EXPECT_EQ(button->size(), QSize(75, 30));
        }
        EXPECT_EQ(texts, QStringList({"OK", "Cancel"}));
    }
}

TEST_F(ChannelNameDialogTest, WarnsOfNamesOver63Bytes)
{
    struct Case
    {
        const char *name;
        QString text;
        bool warned;
    };
    const Case cases[] = {
        {"63 bytes", QString(63, 'a'), false},
        {"64 bytes", QString(64, 'a'), true},
        {"32 two-byte characters", repeat("é", 32), true},
        {"31 two-byte characters and a letter", repeat("é", 31) + "a", false},
        {"21 three-byte characters", repeat("通", 21), false},
        {"22 three-byte characters", repeat("通", 22), true},
    };
    open(4);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FancyMessageBox::showMessage(QString());
        m_dialog.edits()[1]->setText(c.text);
        EXPECT_EQ(FancyMessageBox::Instance()->text(), c.warned ? QStringLiteral("The channel name is too long!") : QString());
        // The text stays as typed.
        EXPECT_EQ(m_dialog.edits()[1]->text(), c.text);
    }
}

TEST_F(ChannelNameDialogTest, WritesEachNameCutTo63BytesAndKeepsTheBytesBehind)
{
    struct Case
    {
        const char *name;
        QString text;
        QByteArray stored;
    };
    const Case cases[] = {
        {"a short name", "AB", "AB"},
        {"an empty name", "", ""},
        {"70 bytes", QString(70, 'x'), QByteArray(63, 'x')},
        {"62 bytes and a two-byte character", QString(62, 'y') + QString::fromUtf8("é"), QByteArray(62, 'y')},
        {"21 three-byte characters", repeat("通", 21), repeat("通", 21).toUtf8()},
        {"22 three-byte characters", repeat("通", 22), repeat("通", 21).toUtf8()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CChannelNameSet dialog;
        dialog.setDataInfo(&m_names, nullptr, nullptr, 5, 5, 0);
        dialog.edits()[2]->setText(c.text);
        tagTulmo_ChannelNameConfigAll out;
        std::memset(&out, 0x11, sizeof out);
        EXPECT_EQ(dialog.getDataInfo(&out), 1);
        const char *slot = out.names[2];
        EXPECT_EQ(QByteArray(slot, int(strnlen(slot, 64))), c.stored);
        EXPECT_EQ(slot[c.stored.size()], '\0');
        // Behind the terminator the old bytes stay; every other slot is as it came.
        EXPECT_EQ(std::memcmp(slot + c.stored.size() + 1, m_names.names[2] + c.stored.size() + 1,
                              size_t(63 - c.stored.size())), 0);
        for (int i = 0; i < 64; ++i)
            if (i != 2)
                EXPECT_EQ(std::memcmp(out.names[i], m_names.names[i], 64), 0) << "slot " << i;
    }
}

TEST_F(ChannelNameDialogTest, ReadsAStoredNameWithinItsSlot)
{
    std::memset(m_names.names[0], 'N', 64);   // no terminator: the next slot follows
    open(2);
    EXPECT_EQ(m_dialog.edits()[0]->text(), QString(64, 'N'));
    EXPECT_EQ(m_dialog.edits()[1]->text(), QStringLiteral("Cam2"));
    // Written back unchanged it is cut to fit with its terminator.
    tagTulmo_ChannelNameConfigAll out;
    m_dialog.getDataInfo(&out);
    EXPECT_EQ(QByteArray(out.names[0]), QByteArray(63, 'N'));
    EXPECT_EQ(QByteArray(out.names[1]), QByteArray("Cam2"));
}

TEST_F(ChannelNameDialogTest, OnlyOkAcceptsTheDialog)
{
    for (const char *button : {"OK", "Cancel"}) {
        SCOPED_TRACE(button);
        // The page's record: the dialog edits its own copy, and the page takes it back on OK only.
        tagTulmo_ChannelNameConfigAll page = markedNames();
        CChannelNameSet dialog;
        dialog.setDataInfo(&page, nullptr, nullptr, 4, 4, 0);
        ModalAnswerer::instance().setDialogHandler([button](QWidget *w) {
            auto *d = qobject_cast<CChannelNameSet *>(w);
            if (!d)
                return false;
            d->edits()[0]->setText("Renamed");
            for (auto *b : d->findChildren<QToolButton *>())
                if (b->text() == QLatin1String(button))
                    b->click();
            return true;
        });
        const int result = dialog.exec();
        ModalAnswerer::instance().setDialogHandler(nullptr);
        EXPECT_EQ(result, std::strcmp(button, "OK") == 0 ? 1 : 0);
        EXPECT_EQ(std::memcmp(&page, &m_names, sizeof page), 0) << "the dialog wrote into the page's record";
        if (result == 1) {
            dialog.getDataInfo(&page);
            EXPECT_EQ(QByteArray(page.names[0]), QByteArray("Renamed"));
            EXPECT_EQ(std::memcmp(page.names[1], m_names.names[1], 63 * 64), 0);
        }
    }
    // Closing the window any other way rejects it too.
    CChannelNameSet dialog;
    dialog.setDataInfo(&m_names, nullptr, nullptr, 2, 2, 0);
    ModalAnswerer::instance().setDialogHandler([](QWidget *w) {
        if (!qobject_cast<CChannelNameSet *>(w))
            return false;
        w->close();
        return true;
    });
    EXPECT_EQ(dialog.exec(), 0);
    ModalAnswerer::instance().setDialogHandler(nullptr);
}

TEST_F(ChannelNameDialogTest, IsAFixedColourBoxDialog)
{
    tarvik::test::RealSkin skin(m_app);
    open(8);
    EXPECT_EQ(m_dialog.objectName(), QStringLiteral("BoxDialog_CChannelNameSet"));
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("ChannelName Setting"));
    EXPECT_TRUE(m_dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(m_dialog.frameLook(), CBoxDialog::FixedColourLook);
    EXPECT_EQ(m_dialog.bandHeight(), 35);
    // Sized as the overlay page sizes it.
    m_dialog.resize(550, 8 / 2 * 35 + 100);
    m_dialog.show();
    QApplication::processEvents();
    const QImage image = m_dialog.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(40, 2)).red(), QColor(image.pixel(40, 2)).blue());   // grey band
    EXPECT_GT(QColor(image.pixel(40, 2)).red(), QColor(image.pixel(40, 33)).red());    // darkening down
    for (QLabel *label : m_dialog.findChildren<QLabel *>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    for (QLineEdit *edit : m_dialog.edits())
        EXPECT_TRUE(m_dialog.rect().contains(edit->geometry()));
    tarvik::test::saveShot(m_dialog.grab(), "channel-name-dialog.png");
}

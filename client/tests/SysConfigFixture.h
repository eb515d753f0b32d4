#pragma once
// The System Config page over a fresh application folder: its own config.ini files, a
// translations folder written by the test, the first-run account "admin" logged in and the
// autostart folder redirected into the application folder.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "ModalAnswerer.h"
#include "core/CMainIni.h"
#include "client/CAutoStartEntry.h"
#include "client/CSysBaseConfig.h"
#include "client/CSystemConfigWidget.h"
#include "facade/tests/FacadeFixture.h"
#include "platform/tulmoclient/TulmoTest.h"
#include "shell/CFuncWidgetManager.h"
#include "widgets/FancyMessageBox.h"

namespace sysconfigtest {

using tarvik::test::ModalAnswerer;

class SysConfigTest : public tarvik::test::FacadeTest
{
protected:
    void SetUp() override
    {
        // The memory copy of the global file belongs to this test's folder.
        CMainIni::_bInit = false;
        CMainIni::_currentUser = sUserinfo();
        m_oldXdg = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_folder.filePath("xdg").toLocal8Bit());
        FacadeTest::SetUp();
        ASSERT_TRUE(loginAdmin());
        // The form's only language when no catalogue is installed, so Apply asks no restart.
        global("Local/language", "English");
        clearNotice();
    }
    void TearDown() override
    {
        ModalAnswerer::instance().setDialogHandler(nullptr);
        ModalAnswerer::instance().resetAnswer();
        ModalAnswerer::instance().takeSeenTexts();
        TulmoTest_FailNext(nullptr, 0);
        m_page.reset();
        CFuncWidgetManager::Uninstance();
        clearNotice();
        FacadeTest::TearDown();
        qputenv("XDG_CONFIG_HOME", m_oldXdg);
        CMainIni::_bInit = false;
    }

    // Keys written before the page reads them; the memory copy is read again afterwards.
    void global(const QString &key, const QVariant &value)
    {
        CMainIni::writeSetting(CMainIni::globalSettingsFile(), key, value);
        CMainIni::_bInit = false;
    }
    QString userFile() const { return m_folder.filePath("data/users/admin/config.ini"); }
    void user(const QString &key, const QVariant &value) { CMainIni::writeSetting(userFile(), key, value); }
    QVariant userValue(const QString &key) const { return CMainIni::readSetting(userFile(), key); }
    QVariant globalValue(const QString &key) const
    {
        return CMainIni::readSetting(CMainIni::globalSettingsFile(), key);
    }
    void translations(const QStringList &files)
    {
        for (const QString &file : files)
            ASSERT_TRUE(m_folder.writeFile("translations/" + file, QByteArray()));
    }

    // Builds and shows the page as the function-page manager does; the form loads on show.
    CSysBaseConfig *page()
    {
        m_page = std::make_unique<CSystemConfigWidget>();
        m_page->resize(1000, 760);
        m_page->show();
        return m_page->baseConfig();
    }
    // Another page in front and back again: a fresh Show event.
    void leaveAndReturn()
    {
        m_page->hide();
        m_page->show();
    }

    template <typename T>
    T *part(const char *name) const
    {
        T *found = m_page->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QCheckBox *box(const char *name) const { return part<QCheckBox>(name); }
    QComboBox *combo(const char *name) const { return part<QComboBox>(name); }
    QLineEdit *edit(const char *name) const { return part<QLineEdit>(name); }
    QSpinBox *period() const { return part<QSpinBox>("lineEditAutoCapture"); }
    void click(const char *name) const { part<QAbstractButton>(name)->click(); }
    // The "Browse" button of a path row (0 picture, 1 download, 2 log export, 3 alarm record);
    // all of them share the common button name.
    QAbstractButton *browse(int row) const
    {
        auto *grid = m_page->findChild<QGridLayout *>(QStringLiteral("gridLayoutPath"));
        QLayoutItem *item = grid ? grid->itemAtPosition(row, 2) : nullptr;
        return item ? qobject_cast<QAbstractButton *>(item->widget()) : nullptr;
    }
    void apply() const { clickText("Apply"); }
    void setDefaults() const { clickText("Default"); }
    void clickText(const QString &text) const
    {
        const auto buttons = m_page->findChildren<QAbstractButton *>();
        const int i = indexOfText(text);
        ASSERT_GE(i, 0) << qPrintable(text);
        buttons.at(i)->click();
    }
    int indexOfText(const QString &text) const
    {
        const auto buttons = m_page->findChildren<QAbstractButton *>();
        for (int i = 0; i < buttons.size(); ++i) {
            if (buttons.at(i)->text() == text)
                return i;
        }
        return -1;
    }
    static QStringList itemData(const QComboBox *c)
    {
        QStringList data;
        for (int i = 0; i < c->count(); ++i)
            data << c->itemData(i).toString();
        return data;
    }

    static QString notice() { return FancyMessageBox::Instance()->text(); }
    static void clearNotice() { FancyMessageBox::Instance()->setText(QString()); }

    std::unique_ptr<CSystemConfigWidget> m_page;
    QByteArray m_oldXdg;
};

} // namespace sysconfigtest

#pragma once
// Screenshots of pages and scenes as the program shows them: the built skin applied, and the
// pictures kept with the test results for a look by eye. A test that saves shots defines
// TARVIK_TEST_ARTIFACT_DIR.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QTranslator>
#include <cstdio>

#include "TempAppFolder.h"
#include "core/CMainIni.h"
#include "core/CStyleManager.h"
#include "widgets/FancyMessageBox.h"

namespace tarvik::test {

// The built skin with its colours and style sheet, as the program applies them, for screenshots.
struct RealSkin
{
    explicit RealSkin(const TempAppFolder &app)
    {
        // Beside a test skin the built one comes in under its own name.
        if (!QFile::link(binDir() + "/skin", app.filePath("skin"))) {
            const QString theme = CMainIni::currentThemeName();
            QFile::link(binDir() + "/skin/" + theme, app.filePath("skin/" + theme));
        }
        CStyleManager::applyStyleSheet();
    }
    ~RealSkin()
    {
        qApp->setStyleSheet(QString());
        CStyleManager::loadStyles();
    }
};

// The program's English catalogue, installed while the object lives: shots show the texts an
// operator reads.
struct EnglishCatalogue
{
    EnglishCatalogue()
    {
        loaded = translator.load(binDir() + "/translations/English.qm");
        if (loaded)
            QApplication::installTranslator(&translator);
    }
    ~EnglishCatalogue() { QApplication::removeTranslator(&translator); }
    QTranslator translator;
    bool loaded = false;
};

// A window's picture with the program's notice drawn where it stands over it, as it shows once
// faded in.
inline QPixmap withNotice(QWidget *window)
{
    QPixmap shot = window->grab();
    FancyMessageBox *notice = FancyMessageBox::Instance();
    if (notice->isVisible()) {
        notice->fadeAnimation()->stop();
        notice->setOpacity(1.0);
        const QPixmap box = notice->grab();
        QPainter painter(&shot);
        painter.drawPixmap(window->mapFromGlobal(notice->mapToGlobal(QPoint())), box);
    }
    return shot;
}

// Screenshots stay with the test results for a look by eye.
inline void saveShot(const QPixmap &picture, const QString &name)
{
    const QString dir = QStringLiteral(TARVIK_TEST_ARTIFACT_DIR);
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name;
    if (picture.save(path))
        std::printf("screenshot: %s\n", qPrintable(path));
}

} // namespace tarvik::test

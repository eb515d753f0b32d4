// Catalogues and alarm sounds as the build installs them, under every name the program uses.
#include "core/CMainIni.h"

#include "TempAppFolder.h"

#include <QFile>
#include <QtEndian>
#include <QTranslator>

#include <gtest/gtest.h>

using tarvik::test::binDir;

namespace {

const QStringList kLanguages = {"English", "C"};
// One sound per alarm kind that sounds (video loss, input, motion, analysis, masking,
// disk full, disk error, human, face).
const QStringList kAlarmSounds = {"lost.wav", "outAlarm.wav", "motion.wav", "analyze.wav", "cover.wav",
                                  "diskfull.wav", "diskerror.wav", "humanDetect.wav", "facedetect.wav"};

quint32 le32(const QByteArray &b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray &b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// Seconds of sound in a PCM WAVE file, or -1 when it is none.
double pcmSeconds(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray b = f.readAll();
    if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return -1;
    quint16 channels = 0, bits = 0;
    quint32 rate = 0;
    for (int at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const quint32 size = le32(b, at + 4);
        if (id == "fmt ") {
            if (le16(b, at + 8) != 1)
                return -1; // not PCM
            channels = le16(b, at + 10);
            rate = le32(b, at + 12);
            bits = le16(b, at + 22);
        } else if (id == "data") {
            if (!channels || !rate || !bits)
                return -1;
            return double(size) / (rate * channels * (bits / 8));
        }
        at += 8 + int(size) + (size & 1);
    }
    return -1;
}

} // namespace

TEST(LanguageFiles, TheDefaultLanguageHereHasItsFiles)
{
    tarvik::test::TempAppFolder app;
    CMainIni::initData();
    EXPECT_TRUE(kLanguages.contains(CMainIni::currentLanguage())) << CMainIni::currentLanguage().toStdString();
}

TEST(LanguageFiles, CataloguesLoadUnderEveryName)
{
    for (const QString &lang : kLanguages) {
        QTranslator program, toolkit;
        ASSERT_TRUE(program.load(binDir() + "/translations/" + lang + ".qm")) << lang.toStdString();
        EXPECT_EQ(program.translate("CMainIni", "CloudID"), "Cloud ID") << lang.toStdString();
        // English is the toolkit's own language: its catalogue holds (almost) nothing, but must load.
        EXPECT_TRUE(toolkit.load(binDir() + "/translations/" + lang + "_Qt.qm")) << lang.toStdString();
    }
}

TEST(LanguageFiles, EveryAlarmKindHasItsSound)
{
    for (const QString &lang : kLanguages) {
        for (const QString &file : kAlarmSounds) {
            const double seconds = pcmSeconds(binDir() + "/sound/" + lang + "/" + file);
            EXPECT_GT(seconds, 0.5) << lang.toStdString() << "/" << file.toStdString();
            EXPECT_LT(seconds, 6.0) << lang.toStdString() << "/" << file.toStdString();
        }
    }
}

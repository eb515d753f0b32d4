// XML of outside input whose last character is cut after its first byte. TinyXML takes such a
// lead byte as a whole character and steps past the bytes it was given; here the bytes behind
// them are made unreadable to the sanitizer, and hold a name TinyXML would copy, so a read past
// them ends the test. A document written where the disk fills keeps the old file.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include "FencedBytes.h"
#include "FileSizeLimit.h"
#include "core/XmlDocumentFile.h"

namespace {

using tarvik::test::FencedBytes;

TEST(XmlDocumentFileTest, ACharacterCutAtTheEndIsNotReadPastTheBytes)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
        bool parses;
    } cases[] = {
        {"text, a lead of two", QByteArray("<a>\xc3"), false},
        {"text, a lead of three", QByteArray("<MapInfo>x\xe6"), false},
        {"text, a lead of four", QByteArray("<a>\xf4"), false},
        {"a quoted value, a lead of three", QByteArray("<a b=\"\xe2"), false},
        {"a quoted value in single quotes, a lead of four", QByteArray("<a b='\xf0"), false},
        {"a value after other elements", QByteArray("<a><b c=\"1\"/>Audi\xef"), false},
        {"a whole document", QByteArray("<a b=\"\xc3\xbc\">t</a>"), true},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            const FencedBytes fenced(c.bytes);
            TiXmlDocument parsed;
            EXPECT_EQ(parseXmlDocument(fenced.bytes(), &parsed, TIXML_ENCODING_UTF8), c.parses);
        }
        // A file reads as its bytes do.
        const QString path = folder.filePath(QStringLiteral("file.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        TiXmlDocument read;
        QString error;
        EXPECT_EQ(readXmlDocument(path, &read, &error), c.parses);
        EXPECT_EQ(error.isEmpty(), c.parses);
    }
}

TEST(XmlDocumentFileTest, ADiskThatFillsKeepsTheOldFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("file.xml"));
    TiXmlDocument old;
    old.LinkEndChild(new TiXmlElement("old"));
    ASSERT_TRUE(writeXmlDocument(old, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    TiXmlDocument larger;
    auto *root = new TiXmlElement("new");
    for (int i = 0; i < 20; ++i)
        root->LinkEndChild(new TiXmlElement("entry"))->ToElement()->SetAttribute("value", i);
    larger.LinkEndChild(root);
    QString error;
    {
        tarvik::test::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.isSet());
        EXPECT_FALSE(writeXmlDocument(larger, path, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

} // namespace

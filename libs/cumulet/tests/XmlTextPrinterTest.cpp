// Request documents printed into memory, unbounded and bounded, as TinyXML lays them out.
#include "XmlTextPrinter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace cumulet;

namespace {

TiXmlElement *addElement(TiXmlNode *parent, const char *name, const char *text = nullptr)
{
    auto *e = parent->InsertEndChild(TiXmlElement(name))->ToElement();
    if (text)
        e->InsertEndChild(TiXmlText(text));
    return e;
}

struct PrintCase
{
    const char *name;
    std::function<void(TiXmlDocument &)> build;
    std::string expected;
};

std::vector<PrintCase> printCases()
{
    return {
        {"empty element", [](TiXmlDocument &d) { addElement(&d, "CheckUserMessage"); }, "<CheckUserMessage />\n"},
        {"empty text child", [](TiXmlDocument &d) { addElement(&d, "UserName", ""); }, "<UserName></UserName>\n"},
        {"nested children on their own lines",
         [](TiXmlDocument &d) {
             auto *root = addElement(&d, "ChangePswMessage");
             addElement(root, "UserName", "anna");
             addElement(root, "OldPassword", "");
             auto *inner = addElement(root, "Pic");
             addElement(inner, "PicName", "logo");
         },
         "<ChangePswMessage>\n"
         "    <UserName>anna</UserName>\n"
         "    <OldPassword></OldPassword>\n"
         "    <Pic>\n"
         "        <PicName>logo</PicName>\n"
         "    </Pic>\n"
         "</ChangePswMessage>\n"},
        {"text after an element child has no line feed",
         [](TiXmlDocument &d) {
             auto *root = addElement(&d, "root");
             addElement(root, "b", "x");
             root->InsertEndChild(TiXmlText("tail"));
             addElement(root, "c");
         },
         "<root>\n    <b>x</b>tail\n    <c />\n</root>\n"},
        {"declaration with only a version",
         [](TiXmlDocument &d) { d.InsertEndChild(TiXmlDeclaration("1.0", "", "")); }, "<?xml version=\"1.0\" ?>\n"},
        {"full declaration, comment and unknown",
         [](TiXmlDocument &d) {
             d.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", "yes"));
             auto *root = addElement(&d, "r");
             root->InsertEndChild(TiXmlComment(" a & b "));
             TiXmlUnknown unknown;
             unknown.SetValue("!DOCTYPE x");
             root->InsertEndChild(unknown);
         },
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
         "<r>\n    <!-- a & b -->\n    !DOCTYPE x\n</r>\n"},
        {"escaped texts and attributes",
         [](TiXmlDocument &d) {
             auto *e = addElement(&d, "Password", "&<>'\x01\x1f\x7f\xc3\xa9");
             e->SetAttribute("a<b", "x&y");
             e->SetAttribute("PicCount", "2");
         },
         "<Password a&lt;b=\"x&amp;y\" PicCount=\"2\">&amp;&lt;&gt;&apos;&#x01;&#x1F;&#x7F;\xc3\xa9</Password>\n"},
    };
}

std::string unbounded(const TiXmlDocument &doc)
{
    std::vector<char> buffer(1 << 16, 'q');
    EXPECT_TRUE(DocToString(doc, buffer.data()));
    return buffer.data();
}

} // namespace

TEST(XmlTextPrinterTest, EachNodeKindPrintsAsTinyXmlLaysItOut)
{
    for (const PrintCase &c : printCases()) {
        SCOPED_TRACE(c.name);
        TiXmlDocument doc;
        c.build(doc);
        EXPECT_EQ(unbounded(doc), c.expected);
    }
}

// Bounded print of an n-character text: size n fails, n + 1 gives the same text as the
// unbounded form, and the running length counts every character.
TEST(XmlTextPrinterTest, BoundedPrintNeedsRoomForTheTerminator)
{
    for (const PrintCase &c : printCases()) {
        SCOPED_TRACE(c.name);
        TiXmlDocument doc;
        c.build(doc);
        const int n = int(c.expected.size());

        std::vector<char> fits(size_t(n) + 1 + 16, 'q');
        int length = 0;
        ASSERT_TRUE(DocToString(doc, fits.data(), n + 1, length));
        EXPECT_EQ(std::string(fits.data()), c.expected);
        EXPECT_EQ(length, n);

        std::vector<char> tight(size_t(n) + 16, 'q');
        length = 0;
        EXPECT_FALSE(DocToString(doc, tight.data(), n, length));
        const std::string partial = tight.data();
        EXPECT_LT(partial.size(), size_t(n));
        EXPECT_EQ(c.expected.compare(0, partial.size(), partial), 0) << "only whole fragments, in order";
        EXPECT_EQ(tight[size_t(n)], 'q') << "nothing written past the size";
    }
}

TEST(XmlTextPrinterTest, BoundedResultTellsOwnFragmentFromNestedFailure)
{
    TiXmlDocument doc;
    auto *root = addElement(&doc, "root");
    addElement(root, "UserName", "anna");
    const std::string text = unbounded(doc); // "<root>\n    <UserName>anna</UserName>\n</root>\n"
    const int n = int(text.size());

    struct Bound { int size; int document; int element; };
    // The document's own final line feed; the root's end tag; a fragment inside the child.
    const Bound bounds[] = {{n, -1, 0}, {n - 1, -2, -1}, {12, -2, -2}};
    for (const Bound &b : bounds) {
        SCOPED_TRACE(b.size);
        std::vector<char> buffer(size_t(n) + 1, '\0');
        int length = 0;
        EXPECT_EQ(Printe(static_cast<const TiXmlNode &>(doc), buffer.data(), b.size, 0, length), b.document);
        buffer.assign(buffer.size(), '\0');
        length = 0;
        const int element = Printe(*static_cast<const TiXmlNode *>(root), buffer.data(), b.size, 0, length);
        EXPECT_EQ(element, b.element);
    }
}

TEST(XmlTextPrinterTest, SaveStringAppendsWhereDocToStringStartsAfresh)
{
    TiXmlDocument doc;
    addElement(&doc, "CheckUserMessage");
    addElement(doc.RootElement(), "UserName", "anna");
    const std::string once = unbounded(doc);

    char buffer[1024] = "junk";
    ASSERT_TRUE(SaveString(doc, buffer));
    ASSERT_TRUE(SaveString(doc, buffer));
    EXPECT_EQ(std::string(buffer), "junk" + once + once);
    ASSERT_TRUE(DocToString(doc, buffer));
    EXPECT_EQ(std::string(buffer), once);
}

TEST(XmlTextPrinterTest, RunningLengthIsTheCallersAndIsNotReset)
{
    TiXmlDocument doc;
    addElement(addElement(&doc, "CheckUserMessage"), "UserName", "anna");
    const int n = int(unbounded(doc).size());

    std::vector<char> buffer(size_t(n) + 64, '\0');
    int length = 10;
    EXPECT_FALSE(DocToString(doc, buffer.data(), n + 10, length));
    length = 10;
    ASSERT_TRUE(DocToString(doc, buffer.data(), n + 11, length));
    EXPECT_EQ(length, n + 10);
    EXPECT_EQ(std::string(buffer.data()), unbounded(doc));
}

TEST(XmlTextPrinterTest, DoubleQuoteInAttributeValue)
{
    TiXmlDocument doc;
    addElement(&doc, "Pic")->SetAttribute("name", "say \"hi\"");
    EXPECT_EQ(unbounded(doc), "<Pic name='say &quot;hi&quot;' />\n");

    char buffer[256];
    int length = 0;
    ASSERT_TRUE(DocToString(doc, buffer, sizeof(buffer), length));
    EXPECT_EQ(std::string(buffer), "<Pic name=\"say &quot;hi&quot;\" />\n");
}

// A fragment beyond a 16 KiB work area is appended whole.
TEST(XmlTextPrinterTest, LongFragmentsAreAppendedWhole)
{
    const std::string longText(40000, 'a');
    TiXmlDocument doc;
    addElement(&doc, "Alias", longText.c_str());
    EXPECT_EQ(unbounded(doc), "<Alias>" + longText + "</Alias>\n");

    TiXmlComment comment;
    comment.SetValue(longText.c_str());
    std::vector<char> buffer(longText.size() + 64, '\0');
    Printe(static_cast<const TiXmlNode &>(comment), buffer.data(), 1);
    EXPECT_EQ(std::string(buffer.data()), "    <!--" + longText + "-->");
}

// The bound is the buffer's: text already in it, or a running length below zero, cannot
// push a fragment past the size.
TEST(XmlTextPrinterTest, BoundedPrintNeverWritesPastTheSize)
{
    TiXmlElement element("abcdefgh"); // "<abcdefgh />", 12 characters
    const int size = 16;

    struct Start { const char *already; int length; };
    const Start starts[] = {{"0123456789", 0}, {"", -20}};
    for (const Start &s : starts) {
        SCOPED_TRACE(s.already);
        std::vector<char> buffer(64, 'q');
        std::strcpy(buffer.data(), s.already);
        int length = s.length;
        Printe(static_cast<const TiXmlNode &>(element), buffer.data(), size, 0, length);
        for (size_t i = size_t(size); i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], 'q') << "byte " << i;
        EXPECT_LT(std::strlen(buffer.data()), size_t(size));
    }
}

TEST(XmlTextPrinterTest, AttributeAndTextPrintOnTheirOwn)
{
    TiXmlElement e("Pic");
    e.SetAttribute("PicCount", "3");
    char buffer[64] = "";
    Printe(*e.FirstAttribute(), buffer, 2);
    EXPECT_STREQ(buffer, "PicCount=\"3\"");

    TiXmlText text("a<b");
    int length = 0;
    char bounded[64] = "";
    EXPECT_EQ(Printe(static_cast<const TiXmlNode &>(text), bounded, sizeof(bounded), 3, length), 0);
    EXPECT_STREQ(bounded, "a&lt;b") << "a text is never indented";
    length = 0;
    bounded[0] = '\0';
    EXPECT_EQ(Printe(*e.FirstAttribute(), bounded, 12, 0, length), -1);
    EXPECT_STREQ(bounded, "");
}

#include "XmlTextPrinter.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace cumulet {

namespace {

const char kIndentUnit[] = "    ";

// Where the fragments go. Both forms append the same fragments in the same order; only the
// bounded one can refuse one.
class Sink
{
public:
    virtual ~Sink() = default;
    virtual bool put(const std::string &fragment) = 0;
};

// Fragments of any length are appended whole: the text grows as needed.
class TextSink final : public Sink
{
public:
    bool put(const std::string &fragment) override
    {
        text += fragment;
        return true;
    }
    std::string text;
};

class BoundedSink final : public Sink
{
public:
    BoundedSink(char *buffer, int size, int &length)
        : m_buffer(buffer), m_size(size), m_length(length), m_pos(buffer ? std::strlen(buffer) : 0)
    {
    }

    bool put(const std::string &fragment) override
    {
        const int64_t next = int64_t(m_length) + int64_t(fragment.size());
        m_length = next > INT_MAX ? INT_MAX : int(next);
        if (!m_buffer || next >= m_size)
            return false;
        // Text already in the buffer or a negative start would let the count pass what the
        // buffer holds; the buffer's own room decides as well.
        if (m_pos + fragment.size() + 1 > size_t(m_size))
            return false;
        std::memcpy(m_buffer + m_pos, fragment.data(), fragment.size());
        m_pos += fragment.size();
        m_buffer[m_pos] = '\0';
        return true;
    }

private:
    char *m_buffer;
    int m_size;
    int &m_length;
    size_t m_pos;
};

class Printer
{
public:
    Printer(Sink &sink, bool bounded) : m_sink(sink), m_bounded(bounded) {}

    int node(const TiXmlNode &n, int depth)
    {
        switch (n.Type()) {
        case TiXmlNode::TINYXML_DOCUMENT: return document(n, depth);
        case TiXmlNode::TINYXML_ELEMENT: return element(*n.ToElement(), depth);
        case TiXmlNode::TINYXML_TEXT: return m_sink.put(escapeXml(n.ValueStr())) ? 0 : -1;
        case TiXmlNode::TINYXML_COMMENT:
            if (!indent(depth))
                return -1;
            return m_sink.put("<!--" + n.ValueStr() + "-->") ? 0 : -1;
        case TiXmlNode::TINYXML_DECLARATION: return declaration(*n.ToDeclaration());
        case TiXmlNode::TINYXML_UNKNOWN:
            if (!indent(depth))
                return -1;
            return m_sink.put(n.ValueStr()) ? 0 : -1;
        default: return 0;
        }
    }

    int attribute(const TiXmlAttribute &a)
    {
        const std::string name = escapeXml(a.NameTStr());
        const std::string value = escapeXml(a.ValueStr());
        const bool single = !m_bounded && a.ValueStr().find('"') != std::string::npos;
        const char quote = single ? '\'' : '"';
        return m_sink.put(name + "=" + quote + value + quote) ? 0 : -1;
    }

private:
    bool indent(int depth)
    {
        for (int i = 0; i < depth; ++i)
            if (!m_sink.put(kIndentUnit))
                return false;
        return true;
    }

    int document(const TiXmlNode &doc, int depth)
    {
        for (const TiXmlNode *child = doc.FirstChild(); child; child = child->NextSibling()) {
            if (node(*child, depth) < 0)
                return -2;
            if (!m_sink.put("\n"))
                return -1;
        }
        return 0;
    }

    int element(const TiXmlElement &e, int depth)
    {
        if (!indent(depth) || !m_sink.put("<" + e.ValueStr()))
            return -1;
        for (const TiXmlAttribute *a = e.FirstAttribute(); a; a = a->Next()) {
            if (!m_sink.put(" "))
                return -1;
            if (attribute(*a) < 0)
                return -2;
        }
        const std::string endTag = "</" + e.ValueStr() + ">";
        const TiXmlNode *first = e.FirstChild();
        if (!first)
            return m_sink.put(" />") ? 0 : -1;
        if (first == e.LastChild() && first->ToText()) {
            if (!m_sink.put(">"))
                return -1;
            if (node(*first, depth + 1) < 0)
                return -2;
            return m_sink.put(endTag) ? 0 : -1;
        }
        if (!m_sink.put(">"))
            return -1;
        for (const TiXmlNode *child = first; child; child = child->NextSibling()) {
            if (!child->ToText() && !m_sink.put("\n"))
                return -1;
            if (node(*child, depth + 1) < 0)
                return -2;
        }
        if (!m_sink.put("\n") || !indent(depth) || !m_sink.put(endTag))
            return -1;
        return 0;
    }

    int declaration(const TiXmlDeclaration &d)
    {
        if (!m_sink.put("<?xml "))
            return -1;
        const std::pair<const char *, std::string> parts[] = {
            {"version", d.Version()}, {"encoding", d.Encoding()}, {"standalone", d.Standalone()}};
        for (const auto &part : parts)
            if (!part.second.empty() && !m_sink.put(std::string(part.first) + "=\"" + part.second + "\" "))
                return -1;
        return m_sink.put("?>") ? 0 : -1;
    }

    Sink &m_sink;
    bool m_bounded;
};

void appendText(char *buffer, const std::string &text)
{
    if (!buffer)
        return;
    const size_t at = std::strlen(buffer);
    std::memcpy(buffer + at, text.c_str(), text.size() + 1);
}

} // namespace

std::string escapeXml(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (;;) {
        const size_t del = text.find('\x7f', from);
        std::string encoded;
        TiXmlBase::EncodeString(text.substr(from, del == std::string::npos ? std::string::npos : del - from),
                                &encoded);
        out += encoded;
        if (del == std::string::npos)
            return out;
        out += "&#x7F;";
        from = del + 1;
    }
}

void Printe(const TiXmlNode &node, char *buffer, int depth)
{
    TextSink sink;
    Printer(sink, false).node(node, depth);
    appendText(buffer, sink.text);
}

void Printe(const TiXmlAttribute &attribute, char *buffer, int /*depth*/)
{
    TextSink sink;
    Printer(sink, false).attribute(attribute);
    appendText(buffer, sink.text);
}

int Printe(const TiXmlNode &node, char *buffer, int size, int depth, int &length)
{
    BoundedSink sink(buffer, size, length);
    return Printer(sink, true).node(node, depth);
}

int Printe(const TiXmlAttribute &attribute, char *buffer, int size, int /*depth*/, int &length)
{
    BoundedSink sink(buffer, size, length);
    return Printer(sink, true).attribute(attribute);
}

bool DocToString(const TiXmlDocument &document, char *buffer)
{
    if (!buffer)
        return false;
    buffer[0] = '\0';
    Printe(document, buffer, 0);
    return true;
}

bool SaveString(const TiXmlDocument &document, char *buffer)
{
    if (!buffer)
        return false;
    Printe(document, buffer, 0);
    return true;
}

bool DocToString(const TiXmlDocument &document, char *buffer, int size, int &length)
{
    if (!buffer || size <= 0)
        return false;
    buffer[0] = '\0';
    return Printe(document, buffer, size, 0, length) >= 0;
}

} // namespace cumulet

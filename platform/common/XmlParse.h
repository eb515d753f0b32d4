#pragma once
// The one way our code parses outside bytes as XML with TinyXML. TinyXML takes a character that
// the last bytes begin as a whole one and steps past the end of what it was given, so the bytes
// are parsed from a copy with zeros behind them. The copy is wiped afterwards: replies may hold
// passwords. Plain C++, for the program and our libraries alike.
#include <cstddef>
#include <tinyxml.h>
#include <vector>

// False when the bytes are not XML; the document tells why.
inline bool parseXmlBytes(const char *bytes, std::size_t length, TiXmlDocument *document,
                          TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING)
{
    // A UTF-8 character is at most four bytes: its lead byte at the end reads three more.
    std::vector<char> padded(bytes, bytes + length);
    padded.resize(length + 8, '\0');
    document->Parse(padded.data(), nullptr, encoding);
    volatile char *copy = padded.data();
    for (std::size_t i = 0; i < length; ++i)
        copy[i] = '\0';
    return !document->Error();
}

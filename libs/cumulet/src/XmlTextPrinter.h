// Prints TinyXML documents into a caller's character buffer, laid out as TinyXML prints to a
// file. Two forms: unbounded (the buffer must hold the whole text) and bounded, which counts
// every fragment against the buffer size in a running length the caller owns.
#pragma once

#include <tinyxml.h>

#include <string>

namespace cumulet {

// Unbounded: appends the text at the given depth to the zero-terminated text in buffer.
void Printe(const TiXmlNode &node, char *buffer, int depth);
void Printe(const TiXmlAttribute &attribute, char *buffer, int depth);

// Bounded: 0 when all was appended, -1 when a fragment of this node did not fit, -2 when a
// nested node failed. What was appended before a failure stays; nothing follows it.
int Printe(const TiXmlNode &node, char *buffer, int size, int depth, int &length);
int Printe(const TiXmlAttribute &attribute, char *buffer, int size, int depth, int &length);

bool DocToString(const TiXmlDocument &document, char *buffer);
bool SaveString(const TiXmlDocument &document, char *buffer);
// The running length is not reset: the caller sets it to 0 first.
bool DocToString(const TiXmlDocument &document, char *buffer, int size, int &length);

// TinyXML's escaping, with the numeric reference for 127 that TinyXML leaves out.
std::string escapeXml(const std::string &text);

} // namespace cumulet

// Message texts of the Fast Infoset codec and the helpers that raise them.
//
// This header is not part of the public API; it may change without notice.
#ifndef FASTINFOSETMESSAGES_P_H
#define FASTINFOSETMESSAGES_P_H

#include <QtCore/QString>

#include "fastinfosetexception.h"

// The texts are the codec's own words, misspellings included; every message
// carries the prefix "FastInfoset::ErrorCode: " except the not-implemented one.
namespace FastInfosetText {

// Misc (1)
inline constexpr char UnexpectedEof[] = "Unexpeceted EOF error.";
inline constexpr char NotFastInfoset[] = "Input stream is not a fast infoset document.";
inline constexpr char NoExternalVocabularies[] = "No external vocabularies registered.";
// Both ends belong to the range: 2 and 31 are reserved, and 32 is the first identifier past it.
inline constexpr char ReservedAlphabet[] = "Restricted alphabet identifiers 2 up to and including 31 are reserved for future use.";
// Ends in a colon and a space, so it needs the identifier as detail; without one the message
// breaks off.
inline constexpr char AlphabetNotPresent[] = "Restricted alphabet not present for identifier: ";
inline constexpr char AlphabetBadTermination[] = "Restricted alphabet incorrectly terminated.";
inline constexpr char UnknownError[] = "Unknown error.";
// A prefix has a meaning only through the namespace it is bound to, so a name may lack the prefix
// but not the namespace alone.
inline constexpr char SurrogatePrefixWithoutNamespace[] = "Name surrogate prefix is present when namespace name is absent.";
inline constexpr char NotationsNotTerminated[] = "Notation IIs not terminated correctly.";
inline constexpr char EntitiesNotTerminated[] = "Unparsed entities not terminated correctly.";
// The prefix 'xml' and the XML namespace belong to each other alone. This text and the next cover
// the prefix with no namespace or a wrong one; XmlNamespaceWithoutPrefix covers the reverse.
inline constexpr char XmlPrefixWithoutNamespace[] = "'xml' prefix without an XML namespace name.";
inline constexpr char XmlPrefixOtherNamespace[] = "'xml' prefix  with a namespace name other than XML namespace name.";
inline constexpr char LiteralXmlPrefix[] = "The literal identifying string for the 'xml' prefix is illegal.";
// XML reserves 'xmlns' for the declarations themselves, so it can never be declared as a prefix.
inline constexpr char XmlnsPrefix[] = "The prefix 'xmlns' cannot be bound to any namespace explicitly.";
inline constexpr char XmlNamespaceWithoutPrefix[] = "The XML namespace is not allowed without the XML prefix.";
// Half a sentence: the detail must supply the namespace name followed by XmlnsNamespaceAfter. For
// a namespace N the result reads: The namespace 'N' cannot be bound to any prefix explicitly.
inline constexpr char XmlnsNamespaceBefore[] = "The namespace '";
inline constexpr char XmlnsNamespaceAfter[] = "' cannot be bound to any prefix explicitly.";
// XML compares attributes by namespace and local name, so two different prefixes bound to one
// namespace still make a duplicate.
inline constexpr char DuplicateAttribute[] = "Duplicate attribute present.";
inline constexpr char DuplicateNamespace[] = "Duplicate namespace attribute entry.";
inline constexpr char MaximumCapacity[] = "Array has reached maximum capacity.";
inline constexpr char MaximumCharacters[] = "Maximum number of characters is reached.";
inline constexpr char ElementNotInScope[] = "Qualified name of EII not in scope.";
inline constexpr char AttributeNotInScope[] = "Qualified name of AII not in scope.";
inline constexpr char LiteralPrefixWithoutNamespace[] = "Literal qualified name with prefix but no namespace name.";
// Takes the limit or value as detail after the colon, like the other texts that end in one.
inline constexpr char IntegerTooLarge[] = "Encoded integer more than max size: ";
// UTF-8 needs four bytes from U+10000 on, and UTF-16 holds such a character as a surrogate pair:
// U+1F600 is D83D followed by DE00. Half a pair has no valid encoding.
inline constexpr char Utf8FourByte[] = "Error while encode character as UTF8 4 byte.";
inline constexpr char PrefixNotIndexed[] = "Prefix of local name not indexed: ";
inline constexpr char NamespaceNotIndexed[] = "Namespace URI of local name not indexed: ";
inline constexpr char DeviceWriteFailed[] = "Writing to the device failed: ";
// The reader's file constructor stores this text without throwing; its detail is the file name, a
// colon and the file's own error string.
inline constexpr char FileOpenFailed[] = "Cannot open the document: ";

// Illegal argument (2)
inline constexpr char AlphabetTooShort[] = "Restricted Alphabet must contain 2 or more characters.";
// The reader's attribute lookup raises this before it searches, so an empty name is an error and
// not merely an attribute that is missing.
inline constexpr char EmptyLocalName[] = "Local name cannot be empty.";
inline constexpr char InvalidUuid[] = "Invalid UUID string: ";
// XML 1.0 leaves out most control characters, U+0000 among them, but allows tab, line feed and
// carriage return.
inline constexpr char InvalidXmlCharacter[] = "Text contains a character that XML does not allow.";

// Not supported (4)
inline constexpr char VersionAlgorithm[] = "Document version with encoding algorithm decoding not supported.";
inline constexpr char CommentAlgorithm[] = "Comment II with encoding algorithm decoding not supported.";
inline constexpr char CdataNotSupported[] = "CDATA encoding is not supported";
inline constexpr char UnsupportedAlgorithm[] = "Unsupported built-in encoding algorithm: ";

// Illegal state (5)
inline constexpr char IllegalOctetString[] = "Illegal state when decoding non empty octet string on second bit.";
inline constexpr char IllegalIndex[] = "Illegal state when decoding index on second bit.";
inline constexpr char IllegalIdentifyingString[] = "Illegal state when decoding identifying string on first bit.";
inline constexpr char IllegalPrefix[] = "Illegal state when decoding identifying string for prefix on first bit.";
inline constexpr char IllegalNamespaceName[] = "Illegal state when decoding identifying string for namespace name on first bit.";
// Completed by the namespace name and LiteralXmlNamespaceAfter, in the same way as the other split
// text above.
inline constexpr char LiteralXmlNamespaceBefore[] = "The literal identifying string for the '";
inline constexpr char LiteralXmlNamespaceAfter[] = "' namespace name is illegal.";
inline constexpr char IllegalNonIdentifyingString[] = "Illegal state when decoding non identifying string.";
inline constexpr char IllegalOctets[] = "Illegal state when decoding octets.";
inline constexpr char IllegalEncodedCharacterString[] = "Illegal state for decoding of EncodedCharacterString.";
inline constexpr char IllegalUtf8[] = "Illegal state for UTF-8 encoded string.";
inline constexpr char LengthTooSmall[] = "Length deliminator too small.";
inline constexpr char IllegalAttributes[] = "Illegal state when decoding AIIs.";
inline constexpr char IllegalAttributeValue[] = "Illegal state when decoding AII value.";
inline constexpr char IllegalElement[] = "Illegal state when decoding EII after the namespace AIIs.";
inline constexpr char NamespacesNotTerminated[] = "Namespace names of EII not terminated correctly.";
inline constexpr char IllegalLiteralName[] = "Illegal state when decoding literal qualified name of EII.";
inline constexpr char SecondDtd[] = "A second occurence of a Document Type Declaration II is present.";
inline constexpr char DtdNotTerminated[] = "Processing instruction IIs of Document Type Declaraion II not terminated correctly.";
// Worded like the not-supported texts but listed under illegal state; the helper that raises it
// settles the code.
inline constexpr char ProcessingAlgorithm[] = "Processing II with encoding algorithm decoding not supported.";
// The reader raises this from attributes() and from the lookup behind hasAttribute() and
// attributeValue(), whatever method the text names, when the token is not a start element.
inline constexpr char AttributeAccessState[] = "Method getAttributeValue() called in invalid state.";
// Raised by namespaceDeclarations() when the token is neither a start nor an end element.
inline constexpr char NamespaceAccessState[] = "Method getNamespaceCount() called in invalid state.";
// This text and the next are raised when the target or data is asked for on a token other than a
// processing instruction.
inline constexpr char PiTargetState[] = "Method get PI target called in invalid state.";
inline constexpr char PiDataState[] = "Method get PI data called in invalid state.";
inline constexpr char AttributeWriteState[] = "Current state does not allow attribute writing.";
inline constexpr char DocumentTypeInElement[] = "Document Type Declaration II is not allowed inside an element.";
// XML allows text only within the root element; around it, markup such as comments and processing
// instructions may stand.
inline constexpr char CharactersOutsideElement[] = "Character IIs are not allowed outside the document element.";

// Encoding algorithm (6)
inline constexpr char ReservedAlgorithm[] = "Encoding algorithm identifiers 10 up to and including 31 are reserved for future use.";
inline constexpr char AlgorithmUriNotPresent[] = "URI not present for encoding algorithm identifier: ";
inline constexpr char ApplicationAlgorithm[] = "Document contains application-defined encoding algorithm data that cannot be reported.";
inline constexpr char OctetLength[] = "Encoding octet length error.";
// A UUID takes 16 octets: 32 octets hold two of them, while 20 cannot be split into whole ones.
inline constexpr char UuidLength[] = "Length is not a corresponding to the size of the 'UUID' primitive type.";
// Accepted counts run from 0 to 3 here and from 0 to 7 in the next text.
inline constexpr char UnusedBits4[] = "The number of unused bits is too large (should be < 4).";
inline constexpr char UnusedBits8[] = "The number of unused bits is too large (should be < 8).";

} // namespace FastInfosetText

namespace FastInfosetRaise {

// The full message: the common prefix, the text and an optional detail.
QString message(const char *text, const QString &detail = QString());

// The helpers never return, so a caller needs no return statement after one and may rely on the
// tested condition from there on. A detail is appended as it stands.
[[noreturn]] void misc(const char *text, const QString &detail = QString());
[[noreturn]] void illegalArgument(const char *text, const QString &detail = QString());
// Takes no text, because its exception class brings a fixed one.
[[noreturn]] void notImplemented();
[[noreturn]] void notSupported(const char *text, const QString &detail = QString());
[[noreturn]] void illegalState(const char *text, const QString &detail = QString());
[[noreturn]] void algorithm(const char *text, const QString &detail = QString());

} // namespace FastInfosetRaise

#endif // FASTINFOSETMESSAGES_P_H

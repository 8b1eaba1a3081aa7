// Text encodings of the files the program reads and writes. Inside the program text is
// UTF-8; a file that is valid UTF-8 is UTF-8 (with or without a byte-order mark), a file that
// begins with a UTF-16 byte-order mark (as Windows saves "Unicode" text) is UTF-16 in that
// byte order, any other file is Windows-1252, decoded so that every byte comes back unchanged
// when written again.
// Code page 850, the DOS code page of western Europe, is never guessed: only a caller that
// asks for it (the file view's OEM character set) reads or writes it.
#pragma once

#include <string>
#include <string_view>

enum class TTextEncoding { Utf8, Utf8Bom, Windows1252, CodePage850, Utf16Le, Utf16Be };

// The byte-order mark that files of the encoding begin with; empty for those without one.
std::string_view ByteOrderMark(TTextEncoding encoding);

bool IsValidUtf8(std::string_view bytes);
// Reads one strictly valid UTF-8 sequence at pos into c and moves pos past it; false (pos
// unchanged) for a stray continuation byte, a truncated sequence, an overlong form, a surrogate
// (unless surrogates allows UTF-8's three-byte form of one) or a value above U+10FFFF.
bool NextCodePoint(std::string_view bytes, size_t& pos, char32_t& c, bool surrogates = false);
// The length of the valid UTF-8 sequence that starts at pos; 0 when none starts there.
size_t Utf8SequenceLength(std::string_view bytes, size_t pos);
// Appends the code point in UTF-8's form for it (a surrogate too, in three bytes).
void AppendUtf8(std::string& out, char32_t c);
// The text cut to at most most bytes, without a character that the cut (or the text's own
// end) leaves unfinished.
std::string_view Utf8Prefix(std::string_view text, size_t most);
// The text's end, at most most bytes of it, from the first byte there that is no UTF-8
// continuation byte: no character that the cut leaves without its beginning.
std::string_view Utf8Suffix(std::string_view text, size_t most);

// The text of file bytes as UTF-8, and the encoding they were found in. A byte-order mark is
// dropped from the text and remembered in the encoding.
std::string DecodeText(std::string_view bytes, TTextEncoding& encoding);
// As DecodeText, for a file that is only read, never written back.
std::string DecodeAnyText(std::string_view bytes);

// The text of bytes read in the given encoding. Every byte of Windows-1252 and code page 850
// has a character of its own; bytes that are no valid UTF-8 in a UTF-8 encoding are read as
// Windows-1252, and a byte-order mark is dropped only for Utf8Bom. UTF-16 bytes are read as
// units without a mark; a lone surrogate is carried in UTF-8's three-byte form, half a unit
// at the end becomes U+FFFD.
std::string DecodeTextAs(std::string_view bytes, TTextEncoding encoding);

// The bytes of UTF-8 text in an encoding, its byte-order mark in front. False when a
// character has no byte in Windows-1252 or code page 850; bytes is then left empty.
bool EncodeText(std::string_view utf8, TTextEncoding encoding, std::string& bytes);

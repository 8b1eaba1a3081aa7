// Text encodings of the files the program reads and writes. Inside the program text is
// UTF-8; a file that is valid UTF-8 is UTF-8 (with or without a byte-order mark), any other
// file is Windows-1252, decoded so that every byte comes back unchanged when written again.
// Files that are only read take UTF-16 with its byte-order mark too.
// Code page 850, the DOS code page of western Europe, is never guessed: only a caller that
// asks for it (the file view's OEM character set) reads or writes it.
#pragma once

#include <string>
#include <string_view>

enum class TTextEncoding { Utf8, Utf8Bom, Windows1252, CodePage850 };

bool IsValidUtf8(std::string_view bytes);
// The length of the valid UTF-8 sequence that starts at pos; 0 when none starts there.
size_t Utf8SequenceLength(std::string_view bytes, size_t pos);
// Appends the code point in UTF-8's form for it (a surrogate too, in three bytes).
void AppendUtf8(std::string& out, char32_t c);

// The text of file bytes as UTF-8, and the encoding they were found in. A UTF-8
// byte-order mark is dropped from the text and remembered as Utf8Bom.
std::string DecodeText(std::string_view bytes, TTextEncoding& encoding);
// The text of UTF-16 bytes that begin with their byte-order mark, as Windows saves "Unicode"
// text; half a character at the end becomes U+FFFD.
std::string DecodeUtf16(std::string_view bytes, bool bigEndian);
// The text of a file that is only read, never written back: UTF-16 when it begins with its
// byte-order mark, otherwise as DecodeText.
std::string DecodeAnyText(std::string_view bytes);

// The text of bytes read in the given encoding. Every byte of Windows-1252 and code page 850
// has a character of its own; bytes that are no valid UTF-8 in a UTF-8 encoding are read as
// Windows-1252, and a byte-order mark is dropped only for Utf8Bom.
std::string DecodeTextAs(std::string_view bytes, TTextEncoding encoding);

// The bytes of UTF-8 text in an encoding (Utf8Bom puts the mark in front). False when a
// character has no byte in Windows-1252 or code page 850; bytes is then left empty.
bool EncodeText(std::string_view utf8, TTextEncoding encoding, std::string& bytes);

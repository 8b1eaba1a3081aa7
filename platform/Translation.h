// The texts the user reads that the layers without Qt make. They are written in the program's
// source language and go through the translator that the program sets at start (the Qt
// layer's, for the windows and the command line); without one, they stay exactly as written.
//
// A text is marked where it is written, as Translation::translate("Context", "text"), which
// the translation tools find by that name. A text that takes values is a template with %1 to
// %9, filled in after translation (FillIn), so that a translation may put them in its own
// order. A value may be a translated phrase of its own (a reason: "not a text file"), never a
// piece of a sentence.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text for the translation tools, which know the macro by its name, where it is
// written down to be translated later: translate(context, text) with the same context.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace Translation {
// The translation of text (UTF-8) in context, or text itself.
std::string translate(const char* context, const char* text);
}  // namespace Translation

// Gives the translation of text in context; it returns "" for a text it has none for.
using TTranslator = std::string (*)(const char* context, const char* text);
// Set once at start, before any text is made, with the language it gives ("fi", "en"); null
// takes the texts as written.
void SetTranslator(TTranslator translator, const std::string& language = {});
// The language of the translator set; "" without one.
std::string TranslationLanguage();

// While one lives, translate() on this thread gives every text as written: for what goes into
// a file that people or programs read elsewhere, which must not depend on the user's language.
class TTextsAsWritten {
 public:
  TTextsAsWritten();
  ~TTextsAsWritten();
  TTextsAsWritten(const TTextsAsWritten&) = delete;
  TTextsAsWritten& operator=(const TTextsAsWritten&) = delete;

 private:
  bool was_;
};

// text with each %1 ... %9 replaced by the argument of that number, in one pass: a value that
// itself holds "%2" stays as it is. A % with no argument of its number after it stays too.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> args);

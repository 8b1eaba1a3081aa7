/*
 * Passes texts through one replaceable translator function and fills their numbered places; a text
 * stays as written without a translator, on an empty translation, or while the calling thread
 * holds a TTextsAsWritten.
 */
#include "platform/Translation.h"

#include <atomic>

namespace {
std::atomic<TTranslator> g_translator = nullptr;
thread_local bool t_asWritten = false;
// Set at start with the translator, before any other thread runs.
std::string g_language;
}  // namespace

std::string Translation::translate(const char* context, const char* text) {
  if (const TTranslator translator = t_asWritten ? nullptr : g_translator.load()) {
    std::string translated = translator(context, text);
    if (!translated.empty()) return translated;
  }
  return text;
}

void SetTranslator(TTranslator translator, const std::string& language) {
  g_translator = translator;
  g_language = translator ? language : std::string();
}

std::string TranslationLanguage() {
  return g_language;
}

TTextsAsWritten::TTextsAsWritten() : was_(t_asWritten) {
  t_asWritten = true;
}

// Puts back the saved state rather than false, so the end of a nested object leaves the outer one
// in force.
TTextsAsWritten::~TTextsAsWritten() {
  t_asWritten = was_;
}

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string filled;
  filled.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // One digit only: "%12" is the first argument followed by "2". A place without an argument
    // stays as it is, and inserted text is not scanned again, so a "%2" inside an argument
    // survives.
    if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const auto number = static_cast<size_t>(text[i + 1] - '1');
      if (number < args.size()) {
        filled += *(args.begin() + number);
        ++i;
        continue;
      }
    }
    filled += c;
  }
  return filled;
}

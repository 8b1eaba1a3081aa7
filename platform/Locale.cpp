// Reads the number separators of the user's locale without switching the process's own
// locale, which would change how every later number is printed and read.
#include "platform/Locale.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <string_view>

#include "platform/TextEncoding.h"

namespace {

// The locale's text for one separator, or fallback when it gives none or none that can be
// passed on as UTF-8. A locale in another code set is trusted only for ASCII.
std::string Separator(locale_t locale, nl_item item, bool utf8Locale, const std::string& fallback) {
  const char* text = nl_langinfo_l(item, locale);
  if (!text || !*text) return fallback;
  const std::string_view value(text);
  bool ascii = true;
  for (const char c : value) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii || (utf8Locale && IsValidUtf8(value))) return std::string(value);
  return fallback;
}

}  // namespace

TNumberSeparators ReadLocaleSeparators() {
  TNumberSeparators separators;
  const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return separators;
#ifdef __GLIBC__
  // The code set of the numeric data itself: CODESET would name that of LC_CTYPE, which this
  // locale object leaves at "C" and which the user may even have set apart from LC_NUMERIC.
  const char* codeset = nl_langinfo_l(_NL_NUMERIC_CODESET, locale);
#else
  const char* codeset = nullptr;
#endif
  const bool utf8Locale = codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
  separators.decimal = Separator(locale, RADIXCHAR, utf8Locale, separators.decimal);
  separators.thousand = Separator(locale, THOUSEP, utf8Locale, separators.thousand);
  freelocale(locale);
  return separators;
}

// Access to a component's published properties (its Q_PROPERTYs) when the name is known only
// as text. The lookup ignores letter case, the name found must then match exactly, and the
// most derived class is searched first: so "Text" on a TEdit finds the kit's "Text", while
// "text" finds that same property and is refused.
#pragma once

#include <QObject>
#include <string>

// The property's value as text; def when c is null, has no such property or spells it
// otherwise. A property that does not hold text reads as "".
std::string GetStrPropByName(const QObject* c, const std::string& name, const std::string& def);
// false when c is null, has no such property or spells it otherwise; else writes the value
// (a property that does not hold text is left as it is) and answers true.
bool SetStrPropByName(QObject* c, const std::string& name, const std::string& value);
// The object the property holds; null as above and for a property that holds no object.
QObject* GetObjectPropByName(const QObject* c, const std::string& name);

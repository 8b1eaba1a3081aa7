/*
 * Reads and writes Qt properties whose names are known only at run time. The accessors share one
 * lookup, which yields the property or nothing; each turns nothing into its own fallback and
 * checks the property's type before it touches the value.
 */
#include "kit/PropertyAccess.h"

#include <QMetaProperty>
#include <optional>

#include "settings/Strings.h"

namespace {

std::optional<QMetaProperty> FindProperty(const QObject* c, const std::string& name) {
  if (!c || name.empty()) return std::nullopt;
  const QMetaObject* meta = c->metaObject();
  const std::string upper = UpperAscii(name);
  // Qt numbers inherited properties before a class's own, so counting down meets the most derived
  // one first.
  for (int i = meta->propertyCount() - 1; i >= 0; --i) {
    const QMetaProperty property = meta->property(i);
    if (UpperAscii(property.name()) != upper) continue;
    // The first match that ignores case decides: if its spelling differs, the search ends, even
    // when a base class has the exact name.
    if (name != property.name()) return std::nullopt;
    return property;
  }
  return std::nullopt;
}

bool HoldsText(const QMetaProperty& property) {
  const int id = property.metaType().id();
  return id == QMetaType::QString || id == QMetaType::QByteArray;
}

}  // namespace

std::string GetStrPropByName(const QObject* c, const std::string& name, const std::string& def) {
  const auto property = FindProperty(c, name);
  if (!property) return def;
  if (!HoldsText(*property)) return {};
  const QVariant value = property->read(c);
  if (value.metaType().id() == QMetaType::QByteArray) return value.toByteArray().toStdString();
  return value.toString().toStdString();
}

bool SetStrPropByName(QObject* c, const std::string& name, const std::string& value) {
  const auto property = FindProperty(c, name);
  if (!property) return false;
  if (!HoldsText(*property)) return true;
  if (property->metaType().id() == QMetaType::QByteArray)
    property->write(c, QByteArray::fromStdString(value));
  else
    property->write(c, QString::fromStdString(value));
  return true;
}

QObject* GetObjectPropByName(const QObject* c, const std::string& name) {
  const auto property = FindProperty(c, name);
  if (!property || !(property->metaType().flags() & QMetaType::PointerToQObject)) return nullptr;
  return property->read(c).value<QObject*>();
}

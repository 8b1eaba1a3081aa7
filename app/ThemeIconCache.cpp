// The tool bar's pictures, kept between starts.
#include "app/ThemeIconCache.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QTimer>
#include <cstring>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace {
// What the pictures were made from, as a digest. The themes' index files change whenever a
// theme is installed, upgraded or removed, so their times and sizes stand for its icon files.
QString ThemeStamp(const std::vector<QString>& names, int size, qreal ratio) {
  QString stamp = "1\n" + QIcon::themeName() + "\n" + QIcon::fallbackThemeName() + "\n" +
                  QString::number(size) + "@" + QString::number(ratio) + "\n";
  for (const QString& name : names) stamp += name + ",";
  stamp += "\n";
  const QStringList themes{QIcon::themeName(), QIcon::fallbackThemeName(), "hicolor"};
  for (const QString& folder : QIcon::themeSearchPaths())
    for (const QString& theme : themes)
      for (const char* file : {"index.theme", "icon-theme.cache"}) {
        const QString path = folder + "/" + theme + "/" + file;
        struct stat info {};
        if (stat(QFile::encodeName(path).constData(), &info) != 0) continue;
        stamp += path + " " + QString::number(info.st_mtim.tv_sec) + "." +
                 QString::number(info.st_mtim.tv_nsec) + " " + QString::number(info.st_size) + "\n";
      }
  return QString::fromLatin1(QCryptographicHash::hash(stamp.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The cache holds a header of text lines (the format's name, the stamp, the number of
// pictures and their side in pixels, a "1" or "0" for each name the theme has or lacks), then
// each picture's rows in turn, as premultiplied ARGB words in this machine's byte order: it
// serves this machine only, and taking it in needs no image decoder.
constexpr const char* kFormat = "plovane theme icons 1";

std::string CacheHeader(const QString& stamp, const QString& present, int pixels) {
  return std::string(kFormat) + "\n" + stamp.toStdString() + "\n" + std::to_string(present.size()) + " " +
         std::to_string(pixels) + "\n" + present.toStdString() + "\n";
}

// The pictures from the cache, when it was made from the same stamp; otherwise none.
std::vector<QIcon> ReadCache(const QString& cacheFile, const QString& stamp, size_t count, int pixels,
                             qreal ratio) {
  std::string bytes;
  if (!ReadWholeFile(QFile::encodeName(cacheFile).toStdString(), bytes)) return {};
  // The header is the first four lines; the last of them says which names have a picture.
  size_t body = 0;
  size_t presentLine = 0;
  for (int line = 0; line < 4; ++line) {
    const size_t end = bytes.find('\n', body);
    if (end == std::string::npos) return {};
    presentLine = body;
    body = end + 1;
  }
  const QString present = QString::fromStdString(bytes.substr(presentLine, body - 1 - presentLine));
  if (static_cast<size_t>(present.size()) != count ||
      bytes.compare(0, body, CacheHeader(stamp, present, pixels)) != 0)
    return {};
  const size_t rowBytes = static_cast<size_t>(pixels) * 4;
  const size_t pictureBytes = rowBytes * static_cast<size_t>(pixels);
  if (bytes.size() - body != count * pictureBytes) return {};
  std::vector<QIcon> icons(count);
  for (size_t i = 0; i < count; ++i) {
    if (present[static_cast<qsizetype>(i)] != '1') continue;
    QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    const char* from = bytes.data() + body + i * pictureBytes;
    for (int row = 0; row < pixels; ++row)
      std::memcpy(picture.scanLine(row), from + static_cast<size_t>(row) * rowBytes, rowBytes);
    QPixmap pixmap = QPixmap::fromImage(std::move(picture));
    pixmap.setDevicePixelRatio(ratio);
    icons[i] = QIcon(pixmap);
  }
  return icons;
}

// A cache that cannot be written costs the next start a search, nothing more.
void WriteCache(const QString& cacheFile, const QString& stamp, const std::vector<QIcon>& icons, int size,
                int pixels, qreal ratio) {
  QString present;
  std::string body;
  for (const QIcon& icon : icons) {
    present += icon.isNull() ? '0' : '1';
    QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    if (!icon.isNull()) {
      QPixmap pixmap = icon.pixmap(QSize(size, size), ratio);
      pixmap.setDevicePixelRatio(1);
      // A theme without this size gives a smaller picture: centred, as a tool button shows it.
      QPainter painter(&picture);
      painter.drawPixmap((pixels - pixmap.width()) / 2, (pixels - pixmap.height()) / 2, pixmap);
    }
    for (int row = 0; row < pixels; ++row)
      body.append(reinterpret_cast<const char*>(picture.constScanLine(row)), static_cast<size_t>(pixels) * 4);
  }
  const std::string path = QFile::encodeName(cacheFile).toStdString();
  if (CreateFolders(FolderPart(path)))
    (void)WriteFileAtomic(path, CacheHeader(stamp, present, pixels) + body);
}
}  // namespace

std::vector<QIcon> CachedThemeIcons(const std::vector<QString>& names, int size, const QString& cacheFile) {
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  const int pixels = qRound(size * ratio);
  const QString stamp = ThemeStamp(names, size, ratio);
  if (!cacheFile.isEmpty()) {
    std::vector<QIcon> cached = ReadCache(cacheFile, stamp, names.size(), pixels, ratio);
    if (!cached.empty()) return cached;
  }
  std::vector<QIcon> icons;
  icons.reserve(names.size());
  for (const QString& name : names) icons.push_back(name.isEmpty() ? QIcon() : QIcon::fromTheme(name));
  if (cacheFile.isEmpty()) return icons;
  // Written once the event loop runs: the window that asked is painted without waiting for
  // the disk, and its paint has loaded the pictures by then.
  const auto write = [=] { WriteCache(cacheFile, stamp, icons, size, pixels, ratio); };
  if (QCoreApplication::instance())
    QTimer::singleShot(0, QCoreApplication::instance(), write);
  else
    write();
  return icons;
}

QString ThemeIconCacheFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/plovane/theme-icons";
}

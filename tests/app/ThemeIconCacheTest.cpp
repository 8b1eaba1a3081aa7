// The tool bar's pictures between starts: a real icon theme in a temporary folder, its pictures
// taken once and then from the cache, and taken again when the theme or the request changes.
// Also the program's style, whose overflow pictures are drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/AppStyle.h"
#include "app/ThemeIconCache.h"
#include "platform/FileSystem.h"
#include "tests/support/TempDir.h"

namespace {

const char* kIndex =
    "[Icon Theme]\nName=PlovaneTest\nDirectories=16x16/actions,24x24/actions\n\n"
    "[16x16/actions]\nSize=16\nContext=Actions\nType=Fixed\n\n"
    "[24x24/actions]\nSize=24\nContext=Actions\nType=Fixed\n";

class ThemeIconCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPaths_ = QIcon::themeSearchPaths();
    savedTheme_ = QIcon::themeName();
    savedFallback_ = QIcon::fallbackThemeName();
    dir.Write("icons/PlovaneTest/index.theme", kIndex);
    Picture("plovane-red", Qt::red);
    Picture("plovane-blue", Qt::blue);
    UseTheme();
  }
  void TearDown() override {
    QIcon::setThemeSearchPaths(savedPaths_);
    QIcon::setThemeName(savedTheme_);
    QIcon::setFallbackThemeName(savedFallback_);
  }

  void Picture(const char* name, QColor colour) {
    dir.MakeFolder("icons/PlovaneTest/16x16/actions");
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(dir / "icons/PlovaneTest/16x16/actions/") + name + ".png"));
  }
  void RemovePictures() { std::filesystem::remove_all(dir / "icons/PlovaneTest/16x16"); }
  // Setting the search paths again also makes Qt forget what it found there before.
  void UseTheme() {
    QIcon::setThemeSearchPaths({QString::fromStdString(dir / "icons")});
    QIcon::setThemeName("PlovaneTest");
    QIcon::setFallbackThemeName("PlovaneTest");
  }

  // The colour in the middle of each picture; "none" for an empty icon.
  static std::vector<std::string> Colours(const std::vector<QIcon>& icons) {
    std::vector<std::string> colours;
    for (const QIcon& icon : icons) {
      if (icon.isNull()) {
        colours.push_back("none");
        continue;
      }
      const QImage image = icon.pixmap(QSize(16, 16), 1.0).toImage();
      colours.push_back(QColor(image.pixel(8, 8)).name().toStdString());
    }
    return colours;
  }

  // The icons, and the cache written as the event loop runs next.
  std::vector<QIcon> Icons(int size = 16) { return Settled(CachedThemeIcons(names, size, Cache())); }
  static std::vector<QIcon> Settled(std::vector<QIcon> icons) {
    QCoreApplication::processEvents();
    return icons;
  }
  QString Cache() const { return QString::fromStdString(dir / "cache/plovane/theme-icons"); }

  TempDir dir;
  std::vector<QString> names{"plovane-red", "", "plovane-blue", "plovane-none"};
  const std::vector<std::string> found{"#ff0000", "none", "#0000ff", "none"};
  const std::vector<std::string> nothing{"none", "none", "none", "none"};

 private:
  QStringList savedPaths_;
  QString savedTheme_;
  QString savedFallback_;
};

TEST_F(ThemeIconCacheTest, TheThemeServesTheFirstStartAndTheCacheTheNextUntilTheThemeChanges) {
  EXPECT_EQ(Colours(Icons()), found);
  ASSERT_TRUE(std::filesystem::exists(Cache().toStdString()));

  // The pictures are gone from the theme, its index files are not: the cache still has them.
  RemovePictures();
  UseTheme();
  ASSERT_TRUE(QIcon::fromTheme("plovane-red").isNull());
  EXPECT_EQ(Colours(Icons()), found);

  // An upgraded theme rewrites its index: the theme is asked again.
  dir.Write("icons/PlovaneTest/index.theme", std::string(kIndex) + "# upgraded\n");
  UseTheme();
  EXPECT_EQ(Colours(Icons()), nothing);
}

TEST_F(ThemeIconCacheTest, AnotherRequestOrThemeIsNotServedFromTheCache) {
  const struct {
    const char* what;
    std::function<void(std::vector<QString>&)> change;
    int size;
  } cases[] = {
      {"another size", [](std::vector<QString>&) {}, 24},
      {"other names", [](std::vector<QString>& n) { std::swap(n[0], n[2]); }, 16},
      {"another theme", [](std::vector<QString>&) { QIcon::setThemeName("hicolor"); }, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Picture("plovane-red", Qt::red);
    Picture("plovane-blue", Qt::blue);
    UseTheme();
    names = {"plovane-red", "", "plovane-blue", "plovane-none"};
    ASSERT_EQ(Colours(Icons()), found);
    RemovePictures();
    UseTheme();
    c.change(names);
    EXPECT_EQ(Colours(Icons(c.size)), nothing);
  }
}

TEST_F(ThemeIconCacheTest, ADamagedOrUnwritableCacheCostsASearchAndNothingElse) {
  EXPECT_EQ(Colours(Icons()), found);
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(Cache().toStdString(), bytes));
  for (const size_t keep : {bytes.size() - 1, bytes.find('\n') + 1, size_t{0}}) {
    SCOPED_TRACE(keep);
    dir.Write("cache/plovane/theme-icons", bytes.substr(0, keep));
    EXPECT_EQ(Colours(Icons()), found);
    std::string rewritten;
    ASSERT_TRUE(ReadWholeFile(Cache().toStdString(), rewritten));
    EXPECT_EQ(rewritten, bytes) << "made whole again";
  }

  // The cache folder's place holds a file: no cache, the same pictures.
  const QString blocked = QString::fromStdString(dir.Write("blocked", "a file") + "/plovane/theme-icons");
  EXPECT_EQ(Colours(Settled(CachedThemeIcons(names, 16, blocked))), found);
  EXPECT_EQ(Colours(Settled(CachedThemeIcons(names, 16, blocked))), found);
  // And none at all.
  EXPECT_EQ(Colours(Settled(CachedThemeIcons(names, 16, ""))), found);
}

TEST(ProgramStyleTest, TheOverflowPicturesAreDrawnAndTheRestAreTheDesktopStyles) {
  const QString base = QApplication::style()->name();
  UseProgramStyle();
  auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_TRUE(proxy);
  EXPECT_EQ(proxy->baseStyle()->name(), base) << "the desktop's style underneath";
  for (const QStyle::StandardPixmap which :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
    SCOPED_TRACE(which);
    const QIcon icon = QApplication::style()->standardIcon(which);
    EXPECT_EQ(icon.actualSize(QSize(40, 40)), QSize(40, 40)) << "drawn at any size, read from no file";
    const QImage image = icon.pixmap(QSize(16, 16), 1.0).toImage();
    ASSERT_EQ(image.size(), QSize(16, 16));
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) drawn += qAlpha(image.pixel(x, y)) > 0;
    EXPECT_GT(drawn, 10);
    EXPECT_LT(drawn, 200);
  }
  EXPECT_FALSE(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).isNull());
  QApplication::setStyle(QStyleFactory::create(base));
}

}  // namespace

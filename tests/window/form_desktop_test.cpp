// The overview window, the wheel sideways, Ctrl+D and files dropped on the window, through
// real keys, mouse and drop events.
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

#include "editor/overview_rules.h"
#include "editor/tool_window_places.h"
#include "tests/support/fixtures.h"
#include "tests/window/form_fixture.h"

namespace cave {
namespace {

namespace fs = std::filesystem;
using testing::FormTest;

class FormDesktopTest : public FormTest {
 protected:
  OverviewWindow* ShowOverview() {
    QTest::keyClick(form_.get(), Qt::Key_F8);
    OverviewWindow* overview = form_->ToolWindows().Overview();
    EXPECT_NE(overview, nullptr);
    EXPECT_TRUE(overview != nullptr && overview->isVisible());
    return overview;
  }
  // The colour the overview shows at the middle of a cell, as it is drawn on the screen.
  static QRgb Shown(OverviewWindow* overview, int x, int y) {
    const int s = overview->Scale();
    return overview->grab().toImage().pixel(x * s + s / 2, y * s + s / 2);
  }
  QRgb ColourOf(TileCode code) { return colours_.at(code); }
  void Wheel(QWidget* target, QPoint delta, Qt::KeyboardModifiers keys = {}) {
    QWheelEvent wheel(QPointF(20, 20), target->mapToGlobal(QPointF(20, 20)), {}, delta,
                      Qt::NoButton, keys, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
  }
  // Drops a list of files on a widget of the window, as a file manager does: the drag goes
  // up from the widget to the first that takes it, and the drop follows it there.
  bool Drop(QWidget* target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    QApplication::processEvents();
    return drop.isAccepted();
  }
  std::string OutputPath(const std::string& name) {
    return (dir_.path() / "Output" / name).string();
  }
  static QUrl FileUrl(const std::string& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path));
  }

  std::map<int, QRgb> colours_;
};

// Every tile's colour as the overview draws it: the mean of its picture.
std::map<int, QRgb> MeanColours() {
  std::map<int, QRgb> colours;
  for (int code = 0; code < kTileCount; ++code) {
    const QImage tile = QImage(QString("%1/gfx/%2.bmp").arg(CAVE_BIN_DIR).arg(code))
                            .convertToFormat(QImage::Format_RGB32);
    long red = 0, green = 0, blue = 0;
    for (int y = 0; y < tile.height(); ++y)
      for (int x = 0; x < tile.width(); ++x) {
        red += qRed(tile.pixel(x, y));
        green += qGreen(tile.pixel(x, y));
        blue += qBlue(tile.pixel(x, y));
      }
    const long n = long{tile.width()} * tile.height();
    colours[code] = qRgb(int((red + n / 2) / n), int((green + n / 2) / n), int((blue + n / 2) / n));
  }
  return colours;
}

TEST_F(FormDesktopTest, TheOverviewShowsEveryCellInItsTilesMeanColourAndF8HidesIt) {
  Start();
  colours_ = MeanColours();
  OverviewWindow* overview = ShowOverview();
  ASSERT_NE(overview, nullptr);
  const int s = overview->Scale();
  EXPECT_EQ(s, OverviewScale(overview->width(), overview->height(), 256, 256));
  // The default cave: iron round space. The cells are clear of the grid's outline, which
  // runs along columns 0 and 33 and rows 0 and 23.
  EXPECT_EQ(Shown(overview, 0, 100), ColourOf(kIronWall));
  EXPECT_EQ(Shown(overview, 100, 0), ColourOf(kIronWall));
  EXPECT_EQ(Shown(overview, 5, 5), ColourOf(kSpace));
  EXPECT_EQ(Shown(overview, 255, 100), ColourOf(kIronWall));
  // A smaller cave leaves the rest black.
  QLineEdit* width = Find<QLineEdit>("Edit1");
  width->setText("20");
  Find<QLineEdit>("Edit2")->setText("12");
  QTest::mouseClick(Find("Applybtn"), Qt::LeftButton);
  // The grid's outline now runs round the whole cave, over its last column and row.
  EXPECT_EQ(overview->Picture().pixel(20, 12), ColourOf(kIronWall));
  EXPECT_EQ(overview->Picture().pixel(21, 12), qRgb(0, 0, 0));
  // Right of and below the cave's rectangle the window is black, at the larger scale it now
  // takes.
  const int larger = overview->Scale();
  EXPECT_GT(larger, s);
  const QImage shot = overview->grab().toImage();
  EXPECT_EQ(shot.pixel(std::min(21 * larger, shot.width() - 1), 5 * larger), qRgb(0, 0, 0));
  EXPECT_EQ(shot.pixel(5 * larger, std::min(13 * larger, shot.height() - 1)), qRgb(0, 0, 0));
  QTest::keyClick(form_.get(), Qt::Key_F8);
  EXPECT_FALSE(overview->isVisible());
  // Hidden, it followed nothing; shown again, it is whole at once.
  Find<QLineEdit>("Edit1")->setText("255");
  Find<QLineEdit>("Edit2")->setText("255");
  QTest::mouseClick(Find("Applybtn"), Qt::LeftButton);
  ShowOverview();
  EXPECT_EQ(Shown(overview, 100, 5), ColourOf(kSpace));
}

TEST_F(FormDesktopTest, TheOverviewOpensWhereItFitsShowsTheCavesOwnSizeAndStaysWhereMoved) {
  Start();
  colours_ = MeanColours();
  // A cave of 40 x 22 cells.
  Find<QLineEdit>("Edit1")->setText("39");
  Find<QLineEdit>("Edit2")->setText("21");
  QTest::mouseClick(Find("Applybtn"), Qt::LeftButton);
  OverviewWindow* overview = ShowOverview();
  ASSERT_NE(overview, nullptr);
  const QRect room = form_->screen()->availableGeometry();
  // The grid lies at (168, 8) of the fixed layout.
  const QPoint origin = form_->Controls().Editor->mapToGlobal(QPoint(-168, -8));
  const PixelRect screen{room.x(), room.y(), room.width(), room.height()};
  const ToolWindowWish wish[] = {OverviewWish(screen, {origin.x(), origin.y()}, 40, 22)};
  const PixelRect at = PlaceToolWindows(screen, {origin.x(), origin.y()}, wish).front();
  // Its frame at the place the rule gives, its client area as large, wholly on the screen.
  EXPECT_EQ(overview->pos(), QPoint(at.left, at.top));
  EXPECT_EQ(overview->width(), at.width);
  EXPECT_EQ(overview->height(), at.height);
  EXPECT_TRUE(room.contains(overview->frameGeometry())) << overview->frameGeometry().x();
  const int s = overview->Scale();
  EXPECT_EQ(s, OverviewScale(overview->width(), overview->height(), 40, 22));
  EXPECT_GT(s, 4);  // a small cave is drawn large
  EXPECT_EQ(Shown(overview, 39, 21), ColourOf(kIronWall));
  EXPECT_EQ(Shown(overview, 5, 5), ColourOf(kSpace));
  const QImage shot = overview->grab().toImage();
  EXPECT_EQ(shot.pixel(40 * s + 1, 5), qRgb(0, 0, 0));
  EXPECT_EQ(shot.pixel(5, 22 * s + 1), qRgb(0, 0, 0));
  // A click right of the cave's rectangle centres on its nearest cell.
  QTest::mouseClick(overview, Qt::LeftButton, {}, QPoint(40 * s + 20, 10 * s));
  EXPECT_EQ(overview->View(), ShownCells(form_->GridPanel().Geometry()));
  // Moved and resized by the user, it keeps both when it is hidden and shown again.
  overview->setGeometry(QRect(at.left + 20, at.top + 10, 300, 200));
  QTest::keyClick(form_.get(), Qt::Key_F8);
  ShowOverview();
  EXPECT_EQ(overview->geometry(), QRect(at.left + 20, at.top + 10, 300, 200));
  EXPECT_EQ(overview->Scale(), OverviewScale(300, 200, 40, 22));
  // A click makes it the active window (it takes no keyboard when it opens); Escape then
  // closes it, and the editor's keys work from it.
  EXPECT_FALSE(overview->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  overview->activateWindow();
  QApplication::setActiveWindow(overview);
  QTest::keyClick(overview, Qt::Key_M);
  EXPECT_EQ(form_->Grid().Mirror(), MirrorMode::kLeftRight);
  QTest::keyClick(overview, Qt::Key_Escape);
  EXPECT_FALSE(overview->isVisible());
}

TEST_F(FormDesktopTest, APaintedCellAFillAnUndoAndASwitchShowInTheOverviewAtOnce) {
  Start();
  colours_ = MeanColours();
  OverviewWindow* overview = ShowOverview();
  ASSERT_NE(overview, nullptr);
  PickTile(kGem);
  // A stroke: each cell as it is painted, before the release.
  QTest::mousePress(Grid(), Qt::RightButton, {}, CellPoint(2, 2));
  QTest::mouseMove(Grid(), CellPoint(6, 2));
  EXPECT_EQ(Shown(overview, 4, 2), ColourOf(kGem));
  QTest::mouseRelease(Grid(), Qt::RightButton, {}, CellPoint(6, 2));
  // A flood fill reaches far beyond the grid's view.
  PickTile(kStone);
  QTest::mouseClick(Grid(), Qt::LeftButton, Qt::ShiftModifier, CellPoint(10, 10));
  EXPECT_EQ(Shown(overview, 200, 240), ColourOf(kStone));
  EXPECT_EQ(Shown(overview, 4, 2), ColourOf(kGem));
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Shown(overview, 200, 240), ColourOf(kSpace));
  QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Shown(overview, 4, 2), ColourOf(kSpace));
  QTest::keyClick(form_.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Shown(overview, 4, 2), ColourOf(kGem));
  // Another cave, then back.
  QTest::mouseClick(Find("Button1"), Qt::LeftButton);
  EXPECT_EQ(Shown(overview, 4, 2), ColourOf(kSpace));
  form_->SetPanel().CaveListKeySelect(0);
  EXPECT_EQ(Shown(overview, 4, 2), ColourOf(kGem));
}

TEST_F(FormDesktopTest, AClickOrDragInTheOverviewCentresTheGridAndTheOutlineFollows) {
  Start();
  OverviewWindow* overview = ShowOverview();
  ASSERT_NE(overview, nullptr);
  const int s = overview->Scale();
  EXPECT_EQ(overview->View(), ShownCells(form_->GridPanel().Geometry()));
  EXPECT_EQ(overview->View().left, 0);
  GridGeometry g = form_->GridPanel().Geometry();
  QTest::mouseClick(overview, Qt::LeftButton, {}, QPoint(100 * s + s / 2, 100 * s + s / 2));
  EXPECT_EQ(form_->GridPanel().Geometry().left_column, CentreOn(g, {100, 100}).left_column);
  EXPECT_EQ(form_->GridPanel().Geometry().top_row, CentreOn(g, {100, 100}).top_row);
  EXPECT_GT(form_->GridPanel().Geometry().left_column, 0);
  // The scroll bars moved, so the outline did too.
  EXPECT_EQ(form_->Controls().Editor->horizontalScrollBar()->value(),
            form_->GridPanel().Geometry().left_column);
  EXPECT_EQ(overview->View(), ShownCells(form_->GridPanel().Geometry()));
  // A drag past the corner stops where the scroll bars stop.
  QTest::mousePress(overview, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(form_->GridPanel().Geometry().left_column, 0);
  QTest::mouseMove(overview, QPoint(256 * s - 1, 256 * s - 1));
  QMouseEvent beyond(QEvent::MouseMove, QPointF(256 * s + 40, 256 * s + 40),
                     overview->mapToGlobal(QPointF(256 * s + 40, 256 * s + 40)), Qt::NoButton,
                     Qt::LeftButton, {});
  QApplication::sendEvent(overview, &beyond);
  QTest::mouseRelease(overview, Qt::LeftButton, {}, QPoint(256 * s - 1, 256 * s - 1));
  g = form_->GridPanel().Geometry();
  EXPECT_EQ(g.left_column, MaxLeftColumn(g));
  EXPECT_EQ(g.top_row, MaxTopRow(g));
  EXPECT_EQ(overview->View().right, 256);
  // The outline is drawn over the cells it surrounds.
  const QRgb corner = overview->grab().toImage().pixel(overview->View().left * s, 255 * s);
  EXPECT_EQ(corner, qRgb(255, 255, 255));
}

// What the overview must show at a scale: each cell of its picture as a block of pixels,
// and the white outline just inside the edges of the cells the grid shows.
QImage ExpectedOverview(OverviewWindow* overview, int scale) {
  const QImage& picture = overview->Picture();
  QImage expected(overview->size(), QImage::Format_RGB32);
  expected.fill(Qt::black);  // beyond the cave's rectangle
  for (int y = 0; y < std::min(expected.height(), 256 * scale); ++y)
    for (int x = 0; x < std::min(expected.width(), 256 * scale); ++x)
      expected.setPixel(x, y, picture.pixel(x / scale, y / scale));
  const PixelRect r = OverviewPixels(scale, overview->View());
  for (int x = r.left; x < r.left + r.width; ++x) {
    expected.setPixel(x, r.top, qRgb(255, 255, 255));
    expected.setPixel(x, r.top + r.height - 1, qRgb(255, 255, 255));
  }
  for (int y = r.top; y < r.top + r.height; ++y) {
    expected.setPixel(r.left, y, qRgb(255, 255, 255));
    expected.setPixel(r.left + r.width - 1, y, qRgb(255, 255, 255));
  }
  return expected;
}

// The window writes its pixels straight into a 32-bit image it is painted into, and lets
// the painter scale them into anything else: both must show the same, whatever part is
// painted and wherever it lands.
TEST_F(FormDesktopTest, TheOverviewShowsEachCellAsABlockWrittenDirectlyOrByThePainter) {
  Start();
  OverviewWindow* overview = ShowOverview();
  ASSERT_NE(overview, nullptr);
  form_->Session().EditedCave().Cells = testing::MakeRandomCave(255, 255, 3).Cells;
  form_->GridPanel().RepaintGrid();
  form_->GridPanel().ScrollTo({40, 30});
  for (int scale = 1; scale <= 4; ++scale) {
    SCOPED_TRACE(scale);
    // A window a little larger than the cave at that scale: the rest of it is black.
    overview->resize(256 * scale + 7, 256 * scale + 3);
    ASSERT_EQ(overview->Scale(), scale);
    const QImage expected = ExpectedOverview(overview, scale);
    EXPECT_EQ(overview->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
    for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888}) {
      SCOPED_TRACE(format);
      // A part cut through cells on every side, painted at an offset.
      const QRect part(scale * 7 + 1, scale * 5 + 1, scale * 40 + 1, scale * 30 + 2);
      QImage target(part.size() + QSize(20, 20), format);
      target.fill(Qt::green);
      overview->render(&target, QPoint(10, 10), QRegion(part));
      EXPECT_EQ(
          target.copy(10, 10, part.width(), part.height()).convertToFormat(QImage::Format_RGB32),
          expected.copy(part));
      EXPECT_EQ(target.pixel(9, 9), qRgb(0, 255, 0));
      EXPECT_EQ(target.pixel(10 + part.width(), 10 + part.height()), qRgb(0, 255, 0));
    }
  }
}

TEST_F(FormDesktopTest, ShiftWheelScrollsTheGridSidewaysAndTheWheelScrollsThePalette) {
  Start();
  OverviewWindow* overview = ShowOverview();
  ASSERT_NE(overview, nullptr);
  Wheel(Grid(), {0, -240}, Qt::ShiftModifier);
  EXPECT_EQ(form_->GridPanel().Geometry().left_column, 2);
  EXPECT_EQ(form_->GridPanel().Geometry().top_row, 0);
  EXPECT_EQ(overview->View().left, 2);
  Wheel(Grid(), {0, 120}, Qt::ShiftModifier);
  EXPECT_EQ(form_->GridPanel().Geometry().left_column, 1);
  // Where Shift has already turned the wheel sideways.
  Wheel(Grid(), {120, 0}, Qt::ShiftModifier);
  EXPECT_EQ(form_->GridPanel().Geometry().left_column, 0);
  Wheel(Grid(), {0, 120}, Qt::ShiftModifier);
  EXPECT_EQ(form_->GridPanel().Geometry().left_column, 0);
  // The plain wheel keeps its rules.
  Wheel(Grid(), {0, -120});
  EXPECT_EQ(form_->GridPanel().Geometry().left_column, 0);
  EXPECT_EQ(form_->GridPanel().Geometry().top_row, 1);
  for (int i = 0; i < 300; ++i) Wheel(Grid(), {0, -120}, Qt::ShiftModifier);
  const GridGeometry g = form_->GridPanel().Geometry();
  EXPECT_EQ(g.left_column, MaxLeftColumn(g));

  QScrollBar* palette = form_->Controls().ToolWindow->horizontalScrollBar();
  ASSERT_EQ(palette->value(), ToolPalette::kStartScroll);
  // A wheel over a tile reaches the palette's viewport as it would from the mouse.
  QWidget* tiles = form_->Controls().ToolWindow->viewport();
  Wheel(tiles, {0, -120});
  EXPECT_EQ(palette->value(), ToolPalette::kStartScroll + 32);
  Wheel(tiles, {0, 240});
  EXPECT_EQ(palette->value(), ToolPalette::kStartScroll - 32);
  for (int i = 0; i < 30; ++i) Wheel(tiles, {0, 120});
  EXPECT_EQ(palette->value(), 0);
  for (int i = 0; i < 30; ++i) Wheel(tiles, {0, -120});
  EXPECT_EQ(palette->value(), palette->maximum());
}

TEST_F(FormDesktopTest, CtrlDCopiesTheCaveFromTheGridTheListOrAField) {
  Start();
  PickTile(kGem);
  QTest::mouseClick(Grid(), Qt::LeftButton, {}, CellPoint(3, 3));
  form_->Controls().Editor->setFocus();
  QTest::keyClick(form_.get(), Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(form_->Session().Set().Entries(),
            (std::vector<std::string>{"Default", "Default copy"}));
  EXPECT_EQ(form_->Controls().CaveList->currentRow(), 1);
  EXPECT_EQ(Cave().Cell(3, 3), kGem);
  EXPECT_EQ(Find<QLineEdit>("Cname")->text(), "Default copy");
  form_->Controls().CaveList->setFocus();
  QTest::keyClick(form_->Controls().CaveList, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(form_->Session().Set().Entries().size(), 3u);
  EXPECT_EQ(form_->Session().Set().Entries()[2], "Default copy copy");
  // From the name field, with a name typed but not yet taken: the field is left first, so
  // the cave and its copy carry the name.
  QLineEdit* name = Find<QLineEdit>("Cname");
  name->setFocus(Qt::TabFocusReason);
  name->selectAll();
  QTest::keyClicks(name, "Twin");
  QTest::keyClick(name, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(form_->Session().Set().Entries(),
            (std::vector<std::string>{"Default", "Default copy", "Twin", "Twin copy"}));
  EXPECT_EQ(Find<QLineEdit>("Cname")->text(), "Twin copy");
}

TEST_F(FormDesktopTest, ADroppedSetIsLoadedAVersion1CaveImportedAndAnythingElseRefused) {
  Start();
  // A set of two caves to drop.
  form_->Session().NameLeft("Alpha");
  QTest::mouseClick(Find("Button1"), Qt::LeftButton);
  form_->Session().NameLeft("Beta");
  dialogs_.save_names = {OutputPath("two.cav")};
  QTest::mouseClick(Find("SaveBTN"), Qt::LeftButton);
  QTest::mouseClick(Find("NewBtn"), Qt::LeftButton);
  dialogs_.questions.clear();
  ASSERT_EQ(form_->Session().Set().Entries(), (std::vector<std::string>{"Default"}));

  // Dropped on the grid, which passes it on to the window.
  EXPECT_TRUE(Drop(Grid(), {FileUrl(OutputPath("two.cav"))}));
  EXPECT_EQ(form_->Session().Set().Entries(), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_TRUE(dialogs_.questions.empty());  // nothing was unsaved

  // A version-1 cave dropped on a field is the window's, not text for the field.
  const std::string v1 = OutputPath("first.cav");
  fs::copy_file(testing::FixturePath("v1_first.cav"), v1);
  QLineEdit* name = Find<QLineEdit>("Cname");
  EXPECT_TRUE(Drop(name, {FileUrl(v1)}));
  EXPECT_EQ(form_->Session().Set().Entries().size(), 3u);
  EXPECT_EQ(form_->Session().Set().Selected(), 1);
  // The field shows the imported cave's name, with no file name dropped into it.
  EXPECT_EQ(name->text().toStdString(), form_->Session().Set().Cave().Name);
  EXPECT_TRUE(dialogs_.messages.empty());

  // Now the set has unsaved work: a dropped set asks first, and No keeps everything.
  dialogs_.answers = {false};
  EXPECT_TRUE(Drop(form_.get(), {FileUrl(OutputPath("two.cav"))}));
  EXPECT_EQ(dialogs_.questions, (std::vector<std::string>{kNewSetQuestion}));
  EXPECT_EQ(form_->Session().Set().Entries().size(), 3u);

  WriteWholeFile(OutputPath("junk.cav"), Bytes{'j', 'u', 'n', 'k'});
  EXPECT_TRUE(Drop(form_.get(), {FileUrl(OutputPath("junk.cav"))}));
  EXPECT_TRUE(Drop(form_.get(), {FileUrl(OutputPath("gone.cav"))}));
  EXPECT_EQ(dialogs_.messages,
            (std::vector<std::string>{"It is Not a Quarrion 2 Cave Set", "Invalid File Name"}));
  EXPECT_EQ(form_->Session().Set().Entries().size(), 3u);
  // Two files at once, or a web address, are no drop for the window.
  EXPECT_FALSE(Drop(form_.get(), {FileUrl(v1), FileUrl(OutputPath("two.cav"))}));
  EXPECT_FALSE(Drop(form_.get(), {QUrl("https://example.org/a.cav")}));
  EXPECT_EQ(form_->Session().Set().Entries().size(), 3u);
}

}  // namespace
}  // namespace cave

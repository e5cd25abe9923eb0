// Writes the tile pictures the editor reads (gfx/0.bmp .. gfx/45.bmp and gfx/255.bmp) and
// the window's own pictures. Usage: make-tile-pictures GFX_DIR UI_DIR
#include <QDir>
#include <QString>
#include <cstdio>

#include "assets/tile_pictures.h"

// Exit status is 2 for wrong arguments and 1 if a folder cannot be made or any picture fails to be
// written; otherwise it is 0.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s GFX_DIR UI_DIR\n", argv[0]);
    return 2;
  }
  const QString gfx = QString::fromLocal8Bit(argv[1]);
  const QString ui = QString::fromLocal8Bit(argv[2]);
  if (!QDir().mkpath(gfx) || !QDir().mkpath(ui)) {
    std::fprintf(stderr, "cannot make the folders %s and %s\n", argv[1], argv[2]);
    return 1;
  }
  bool ok = true;
  // A failed save is reported and remembered but does not stop the run, so every other picture is
  // still tried; a null picture counts as a failure.
  auto save = [&](const QImage& image, const QString& path, const char* format) {
    if (image.isNull() || !image.save(path, format)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ok = false;
    }
  };
  // Codes 0..45 cover every tile; 255, the selection tool, is written separately below.
  for (int code = 0; code < 46; ++code) {
    save(cave::art::TilePicture(code), gfx + QStringLiteral("/%1.bmp").arg(code), "BMP");
  }
  save(cave::art::TilePicture(255), gfx + QStringLiteral("/255.bmp"), "BMP");
  save(cave::art::WindowIcon(), ui + QStringLiteral("/icon.png"), "PNG");
  save(cave::art::DecorPicture(), ui + QStringLiteral("/decor.png"), "PNG");
  return ok ? 0 : 1;
}

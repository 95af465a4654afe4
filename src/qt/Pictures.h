// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Card pictures and other data files named by relative paths ("cards//a.bmp", "help.chm").
#include "DataFolders.h"
#include "text/FileErrors.h"

#include <QPixmap>
#include <QString>

#include <string>
#include <unordered_map>

class QPainter;
class QRect;

// The name with doubled separators collapsed: "cards//a.bmp" -> "cards/a.bmp".
QString NormalisedFileName(const std::string &name);

// The first existing file of that name in DataFolders() (or the name itself when absolute);
// empty when there is none.
QString ResolveDataFile(const std::string &name);

// Card pictures are small; a file or an image far beyond any card is refused before it is decoded,
// so that no picture can hold up the table or fill the memory.
constexpr qint64 kPictureFileLimit = 32 << 20;
constexpr int kPicturePixelLimit = 4096;

// A picture file read and decoded, or what stood in its way.
struct PictureLoad {
    QPixmap pixmap; // null when the file cannot be shown
    TPictureProblem problem;
};
PictureLoad LoadPictureFile(const QString &path);

// Pictures read once and kept by name. A file that cannot be read is not remembered, so a
// picture that turns up later is found on the next request.
class PictureStore {
  public:
    // The picture of the file; a null pixmap when no readable image of that name exists.
    QPixmap Get(const std::string &file);
    // Why the last Get of this file gave no picture: the problem of the first file of that name
    // found in the data folders, or Missing when there was none.
    TPictureProblem Problem(const std::string &file) const;
    void Clear() {
        FCache.clear();
        FProblems.clear();
    }

  private:
    std::unordered_map<std::string, QPixmap> FCache;
    std::unordered_map<std::string, TPictureProblem> FProblems;
};

// The rank a card picture's file name stands for: "A", "K", "Q", "J", "JOKER", "2".."10"; empty
// when the name is not one of the card pictures.
QString RankFromPictureFile(const std::string &file);

// The plain face drawn where a card's picture cannot be had: white, thin border, the rank.
void DrawPlainCard(QPainter &painter, const QRect &rect, const QString &rank);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pictures.h"
#include "platform/SafeFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <climits>
#include <filesystem>

// Finds data files by relative name, decodes card pictures within limits and draws a plain card
// where one is wanted. A name is normalised and turned into one path per data folder, tried in
// folder order. PictureStore passes the existing ones to LoadPictureFile until one decodes; that
// function checks file size, format, pixel size and bitmap length before it decodes. Successes are
// kept in FCache and failures in FProblems, both under the name exactly as given.
QString NormalisedFileName(const std::string &name) {
    QString normalised = QString::fromStdString(name);
    normalised.replace('\\', '/');
    // One pass turns "////" into "//" without looking at its own output again, so it repeats until
    // no pair is left.
    while (normalised.contains("//"))
        normalised.replace("//", "/");
    return normalised;
}

namespace {

QStringList Candidates(const std::string &name) {
    const QString relative = NormalisedFileName(name);
    if (QDir::isAbsolutePath(relative)) return {relative};
    QStringList candidates;
    for (const QString &folder : DataFolders())
        candidates << QDir(folder).filePath(relative);
    return candidates;
}

} // namespace

QString ResolveDataFile(const std::string &name) {
    // Unlike PictureStore::Get, this passes over a folder that bears the name and goes on to the
    // next candidate.
    for (const QString &candidate : Candidates(name))
        if (QFileInfo(candidate).isFile()) return candidate;
    return {};
}

namespace {

// Starts at the highest byte: 36 04 in hex gives 04, then 0436, which is 1078. The cast to quint8
// keeps bytes from 80 hex up from being sign-extended. There is no bounds check, so the caller
// must know that at + bytes lies within the data, with at most 4 bytes asked for.
quint32 LittleEndian(const QByteArray &data, qsizetype at, int bytes) {
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(data[at + i]);
    return value;
}

// What a bitmap's header says of it; width and height 0 when it is no bitmap header.
struct BitmapHeader {
    qint64 offset = 0, width = 0, height = 0, bits = 0, compression = 0;
};

BitmapHeader ReadBitmapHeader(const QByteArray &data) {
    BitmapHeader bmp;
    // 26 bytes reach the end of the short header's last field, two bytes at 24; the long header
    // needs 34, for the four bytes at 30.
    if (data.size() < 26 || data[0] != 'B' || data[1] != 'M') return bmp;
    bmp.offset = LittleEndian(data, 10, 4);
    const quint32 header = LittleEndian(data, 14, 4);
    if (header == 12) {
        bmp.width = LittleEndian(data, 18, 2);
        bmp.height = LittleEndian(data, 20, 2);
        bmp.bits = LittleEndian(data, 24, 2);
    } else if (header >= 40 && data.size() >= 34) {
        // The long header's sizes are signed, and a negative height means rows stored from the top
        // down. Widening to 64 bits before qAbs lets even -2147483648 have a positive counterpart.
        bmp.width = qAbs(static_cast<qint64>(static_cast<qint32>(LittleEndian(data, 18, 4))));
        bmp.height = qAbs(static_cast<qint64>(static_cast<qint32>(LittleEndian(data, 22, 4))));
        bmp.bits = LittleEndian(data, 28, 2);
        bmp.compression = LittleEndian(data, 30, 4);
    }
    return bmp;
}

// The bytes an uncompressed bitmap needs for all its rows. Qt reads a bitmap that ends early
// without a word and fills the rest black; the header tells how long the file must be. Zero when
// the header does not say (compressed rows, a header too short to tell).
qint64 BitmapBytesNeeded(const BitmapHeader &bmp) {
    constexpr qint64 kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    if (bmp.compression != kRgb && bmp.compression != kBitFields && bmp.compression != kAlphaBitFields)
        return 0;
    // These bounds keep the product below small. An all-zero header, as returned for data that is
    // no bitmap, also leaves here through its zero bits.
    if (bmp.width > kPicturePixelLimit || bmp.height > kPicturePixelLimit || bmp.bits <= 0 || bmp.bits > 64)
        return 0;
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes for 15 of content.
    const qint64 stride = (bmp.width * bmp.bits + 31) / 32 * 4;
    return bmp.offset + stride * bmp.height;
}

TPictureProblem Problem(TPictureProblem::Kind kind) {
    TPictureProblem problem;
    problem.kind = kind;
    return problem;
}

} // namespace

PictureLoad LoadPictureFile(const QString &path) {
    PictureLoad load;
    using Kind = TPictureProblem::Kind;
    const safefile::ReadResult read =
        safefile::ReadSmallFile(path.toStdString(), static_cast<std::size_t>(kPictureFileLimit));
    switch (read.status) {
    case safefile::ReadStatus::Ok:
        break;
    case safefile::ReadStatus::Missing:
        load.problem = Problem(Kind::Missing);
        return load;
    case safefile::ReadStatus::NotRegular:
        load.problem = Problem(Kind::NotAFile);
        return load;
    case safefile::ReadStatus::TooLarge:
        load.problem = Problem(Kind::FileTooLarge);
        load.problem.size = QFileInfo(path).size();
        load.problem.limit = kPictureFileLimit;
        return load;
    case safefile::ReadStatus::Error:
        load.problem = Problem(Kind::Unreadable);
        load.problem.error = read.error;
        return load;
    }

    // The buffer points at this array and the reader at the buffer, so all three must live, in
    // this order, until the image is read.
    QByteArray data = QByteArray::fromStdString(read.bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead()) {
        load.problem = Problem(Kind::UnknownFormat);
        return load;
    }
    const BitmapHeader bmp = ReadBitmapHeader(data);
    // Asks for the size without decoding the pixels, so an oversized image is refused before
    // memory is spent on it.
    QSize size = reader.size();
    // Qt gives no size for a bitmap larger than it reads at all; its header still tells.
    if (!size.isValid() && bmp.width > 0 && bmp.height > 0)
        size = QSize(static_cast<int>(qMin<qint64>(bmp.width, INT_MAX)),
                     static_cast<int>(qMin<qint64>(bmp.height, INT_MAX)));
    // A size that is still unknown passes here, and the decoder decides.
    if (size.isValid() && (size.width() > kPicturePixelLimit || size.height() > kPicturePixelLimit)) {
        load.problem = Problem(Kind::TooManyPixels);
        load.problem.width = size.width();
        load.problem.height = size.height();
        load.problem.limit = kPicturePixelLimit;
        return load;
    }
    // A needed length of 0, for other formats or an unclear header, never exceeds the data, so
    // such files go on to the decoder. Extra bytes at the end are accepted too.
    if (const qint64 needed = BitmapBytesNeeded(bmp); needed > data.size()) {
        load.problem = Problem(Kind::CutShort);
        load.problem.size = data.size();
        load.problem.expected = needed;
        return load;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        load.problem = Problem(reader.error() == QImageReader::UnsupportedFormatError ? Kind::UnknownFormat
                                                                                      : Kind::BadData);
        return load;
    }
    load.pixmap = QPixmap::fromImage(image);
    return load;
}

QPixmap PictureStore::Get(const std::string &file) {
    if (file.empty()) return {};
    // A hit never looks at the disk, so a picture replaced there shows only after Clear.
    if (auto found = FCache.find(file); found != FCache.end()) return found->second;
    // A file of the right name that is not an image does not hide a good one further on; the
    // problem told is the first one's, the file the user is most likely to have put there.
    std::optional<TPictureProblem> first;
    for (const QString &candidate : Candidates(file)) {
        std::error_code ec;
        // Only existence is asked, so something other than a regular file still reaches
        // LoadPictureFile and can be reported as such. An error from the check counts as absent.
        if (!std::filesystem::exists(safefile::PathOf(candidate.toStdString()), ec)) continue;
        PictureLoad load = LoadPictureFile(candidate);
        if (!load.pixmap.isNull()) {
            // An earlier failure under this name would otherwise still be told by Problem.
            FProblems.erase(file);
            FCache.emplace(file, load.pixmap);
            return load.pixmap;
        }
        if (!first) first = load.problem;
    }
    FProblems[file] = first.value_or(TPictureProblem{});
    return {};
}

TPictureProblem PictureStore::Problem(const std::string &file) const {
    const auto found = FProblems.find(file);
    return found == FProblems.end() ? TPictureProblem{} : found->second;
}

QString RankFromPictureFile(const std::string &file) {
    // Folder and last extension are dropped: "cards//10.bmp" gives "10", but "a.old.bmp" gives
    // "a.old", which matches no rank.
    const QString base = QFileInfo(NormalisedFileName(file)).completeBaseName().toLower();
    if (base == "a") return "A";
    if (base == "k") return "K";
    if (base == "q") return "Q";
    if (base == "j") return "J";
    if (base == "joker") return "JOKER";
    bool number = false;
    const int value = base.toInt(&number);
    // Writing the number anew drops leading zeros, so "07" gives "7"; "1" and "11" are out of
    // range and give nothing.
    if (number && value >= 2 && value <= 10) return QString::number(value);
    return {};
}

void DrawPlainCard(QPainter &painter, const QRect &rect, const QString &rank) {
    if (rect.width() < 4 || rect.height() < 4) return;
    // Paired with the restore at the end, so the caller's pen, font and render hints come back
    // unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the middle of the 1-pixel border on pixel centres, so the line
    // stays sharp and inside rect.
    const QRectF card = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = qMax<qreal>(2, rect.width() / 10.0);
    QPainterPath outline;
    outline.addRoundedRect(card, radius, radius);
    painter.fillPath(outline, Qt::white);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    painter.drawPath(outline);
    if (!rank.isEmpty()) {
        QFont font("Liberation Sans");
        font.setBold(true);
        // The joker's word is long: it gets a smaller size so it stays inside the card.
        const qreal share = rank.size() > 2 ? 0.24 : (rank.size() == 2 ? 0.45 : 0.6);
        // On a card 72 wide, "A" gets 43 pixels, "10" gets 32 and "JOKER" 17; very narrow cards
        // stop at 6, as a pixel size must be above zero.
        font.setPixelSize(qMax(6, int(rect.width() * share)));
        painter.setFont(font);
        painter.setPen(QColor(0x20, 0x20, 0x20));
        painter.drawText(rect, Qt::AlignCenter, rank);
    }
    painter.restore();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's icon at the sizes desktops look for, with the same code that gives the
// windows their icon.
// Usage: icongen png DIR NAME SIZE [SIZE...]   (writes DIR/SIZExSIZE/apps/NAME.png, the hicolor layout)
//        icongen ico FILE SIZE [SIZE...]       (writes one Windows icon holding every size)
#include "qt/Glyphs.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

QByteArray Png(int size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!ProgramIconPixmap(size).save(&buffer, "PNG")) return {};
    return bytes;
}

void Append16(QByteArray &out, quint16 value) {
    const quint16 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&little), sizeof little);
}

void Append32(QByteArray &out, quint32 value) {
    const quint32 little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&little), sizeof little);
}

// The icon file format of Windows (a directory of images, then the images), each image a PNG as
// Windows reads them since Vista; a size of 256 is written as 0 in the directory's one byte.
QByteArray WindowsIcon(const std::vector<int> &sizes) {
    std::vector<QByteArray> images;
    for (int size : sizes) {
        images.push_back(Png(size));
        if (images.back().isEmpty()) return {};
    }
    QByteArray out;
    Append16(out, 0);
    Append16(out, 1);
    Append16(out, static_cast<quint16>(images.size()));
    quint32 offset = static_cast<quint32>(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const char side = static_cast<char>(sizes[i] >= 256 ? 0 : sizes[i]);
        out.append(side);
        out.append(side);
        out.append('\0'); // no palette
        out.append('\0');
        Append16(out, 1);  // planes
        Append16(out, 32); // bits per pixel
        Append32(out, static_cast<quint32>(images[i].size()));
        Append32(out, offset);
        offset += static_cast<quint32>(images[i].size());
    }
    for (const QByteArray &image : images)
        out.append(image);
    return out;
}

bool ReadSizes(int argc, char **argv, int first, int largest, std::vector<int> &sizes) {
    for (int i = first; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        if (size < 8 || size > largest) {
            std::fprintf(stderr, "icongen: no icon size %s\n", argv[i]);
            return false;
        }
        sizes.push_back(size);
    }
    return !sizes.empty();
}

int Usage() {
    std::fprintf(stderr, "usage: icongen png DIR NAME SIZE [SIZE...]\n"
                         "       icongen ico FILE SIZE [SIZE...]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 4) return Usage();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString kind = QString::fromLatin1(argv[1]);
    std::vector<int> sizes;
    if (kind == "ico") {
        // The icon directory keeps a size in one byte, with 0 for 256.
        if (!ReadSizes(argc, argv, 3, 256, sizes)) return Usage();
        const QString file = QString::fromLocal8Bit(argv[2]);
        const QByteArray icon = WindowsIcon(sizes);
        QFile out(file);
        if (icon.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(icon) != icon.size() || !out.flush()) {
            std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(file));
            return 1;
        }
        return 0;
    }
    if (kind != "png" || argc < 5 || !ReadSizes(argc, argv, 4, 1024, sizes)) return Usage();
    const QString root = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int size : sizes) {
        const QString dir = QString("%1/%2x%2/apps").arg(root).arg(size);
        const QString file = dir + "/" + name + ".png";
        if (!QDir().mkpath(dir) || !ProgramIconPixmap(size).save(file, "PNG")) {
            std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

#include "window/whole_file.h"

#include <QFileInfo>
#include <QSaveFile>

namespace tintovar::whole_file {

std::optional<QString> save(const QString& path, const std::function<bool(QIODevice&)>& write) {
    const QFileInfo target(path);  // through any links, to what they lead to
    if (target.exists() && !target.isFile() && !target.isDir())
        return QStringLiteral("It is not a regular file.");
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && write(file) && file.commit()) return std::nullopt;
    return file.errorString();
}

}  // namespace tintovar::whole_file

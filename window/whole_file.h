// The files the window writes for the user, the report and the diagram's picture. Each appears
// only once it is complete: it is written to a temporary file beside the target, which then takes
// the target's name, so that a failure leaves any earlier file there as it was.
//
// Only a regular file is replaced, also at the end of a link (which stays a link): the temporary
// file would otherwise take the place of a FIFO, a device or a socket, or of the one a link leads
// to, which no saved file is meant to replace.
#pragma once

#include <functional>
#include <optional>

#include <QIODevice>
#include <QString>

namespace tintovar::whole_file {

// Writes the file through `write`, which says whether the device took everything; nothing when
// the file is saved, else the reason for the user, such as "It is not a regular file.".
std::optional<QString> save(const QString& path, const std::function<bool(QIODevice&)>& write);

}  // namespace tintovar::whole_file

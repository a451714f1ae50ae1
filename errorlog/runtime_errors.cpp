#include "errorlog/runtime_errors.h"

namespace tintovar {

QString runtimeErrorMessage(std::int32_t number) {
    switch (number) {
        case 5: return QStringLiteral("Invalid procedure call or argument");
        case 6: return QStringLiteral("Overflow");
        case 7: return QStringLiteral("Out of memory");
        case 9: return QStringLiteral("Subscript out of range");
        case 11: return QStringLiteral("Division by zero");
        case 13: return QStringLiteral("Type mismatch");
    }
    return QStringLiteral("Application-defined or object-defined error");
}

}  // namespace tintovar

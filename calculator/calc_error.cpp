#include "calculator/calc_error.h"

namespace tintovar {

const char* CalcError::message(CalcErrorNumber number) noexcept {
    switch (number) {
        case CalcErrorNumber::InvalidCall: return "Invalid procedure call or argument";
        case CalcErrorNumber::Overflow: return "Overflow";
        case CalcErrorNumber::SubscriptOutOfRange: return "Subscript out of range";
        case CalcErrorNumber::DivisionByZero: return "Division by zero";
    }
    return "Application-defined or object-defined error";
}

}  // namespace tintovar

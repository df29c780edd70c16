#pragma once
#include "report/engine/template_model.h"

#include <QString>
#include <variant>

namespace gregn6 {

// Why a template text could not be loaded, for LastError().
struct LoadError {
    QString message;
};

// Reads a template in the engine's JSON form. Keys the text leaves out take their defaults;
// a text that is no JSON object, or names a parameter, field or column without a Name, or a
// box of a kind the engine cannot draw, gives a LoadError.
std::variant<ReportTemplate, LoadError> load_template(const QString& text);

}  // namespace gregn6

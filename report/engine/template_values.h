#pragma once
// Reading single values of a template's JSON, checked against the engine's bounds. A value
// that breaks a bound throws a TemplateFault, which load_template gives back as its error.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace gregn6 {

struct TemplateFault {
    QString message;  // Chinese: the user reads it after "打印模板有误，无法打印："
};

// A number given as a JSON number or as a text; the fallback when the key is missing or holds
// neither. A value that is not finite, or outside [min, max], is a fault of `owner`.
double bounded_number(const QJsonObject& object, const char* key, double fallback, double min, double max,
                      const QString& owner);

// A length in centimetres, bounded by the paper's extent in its direction: a position lies at
// most that far from the corner either way, a size is never negative nor larger.
double position(const QJsonObject& object, const char* key, double extent, const QString& owner);
double size(const QJsonObject& object, const char* key, double fallback, double extent, const QString& owner);

bool flag(const QJsonObject& object, const char* key, bool fallback);

// A text of at most bounds::kMaxTextLength characters.
QString text(const QJsonObject& object, const char* key);

// A single object where the engine's form allows one object or an array of them.
QJsonArray items(const QJsonValue& value);

// The items, refused when there are more than `most`; `what` names them in the message.
QJsonArray bounded_items(const QJsonValue& value, std::size_t most, const QString& what);

}  // namespace gregn6

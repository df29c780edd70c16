/*
 * Reads single JSON values for the template loader: numbers within a range, positions and sizes
 * limited by the paper, flags, texts of bounded length, and lists. Every bound that is crossed
 * throws TemplateFault with a message naming the owner and the key. load_template turns that into
 * a LoadError.
 */
#include "report/engine/template_values.h"

#include "report/engine/template_bounds.h"

#include <algorithm>
#include <cmath>

namespace gregn6 {

// Takes a JSON number or a numeric string, so "12" reads as 12. Any other type, or a string that
// does not parse, gives the fallback, and the fallback is range-checked as well.
double bounded_number(const QJsonObject& object, const char* key, double fallback, double min, double max,
                      const QString& owner)
{
    const QJsonValue value = object.value(QLatin1String(key));
    double number = fallback;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        const double parsed = value.toString().toDouble(&ok);
        if (ok)
            number = parsed;
    }
    // NaN fails both comparisons: written this way it is refused too.
    if (!(std::isfinite(number) && number >= min && number <= max))
        throw TemplateFault{QStringLiteral("%1的 %2 为 %3，不在允许的范围 %4 至 %5 之内")
                                .arg(owner, QLatin1String(key), value.toVariant().toString())
                                .arg(min)
                                .arg(max)};
    return number;
}

// The range is symmetric: on a 21 cm wide paper a Left can be anywhere from -21 to 21, and it
// defaults to 0.
double position(const QJsonObject& object, const char* key, double extent, const QString& owner)
{
    return bounded_number(object, key, 0, -extent, extent, owner);
}

double size(const QJsonObject& object, const char* key, double fallback, double extent, const QString& owner)
{
    // The fallback is capped at the extent so an absent key never fails the check: a 0.6 default
    // with a 0.5 extent reads as 0.5.
    return bounded_number(object, key, std::min(fallback, extent), 0, extent, owner);
}

bool flag(const QJsonObject& object, const char* key, bool fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isBool())
        return value.toBool();
    // Any string other than "true" in some letter case reads as false, not as the fallback;
    // numbers and other types give the fallback.
    if (value.isString())
        return value.toString().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    return fallback;
}

QString text(const QJsonObject& object, const char* key)
{
    // A missing or non-string value reads as an empty string.
    QString value = object.value(QLatin1String(key)).toString();
    if (std::size_t(value.size()) > bounds::kMaxTextLength)
        throw TemplateFault{QStringLiteral("%1 的文字有 %2 个字符，超过了上限 %3")
                                .arg(QLatin1String(key))
                                .arg(value.size())
                                .arg(bounds::kMaxTextLength)};
    return value;
}

QJsonArray items(const QJsonValue& value)
{
    if (value.isArray())
        return value.toArray();
    // A single object counts as a list of one; anything other than an array or object is an empty
    // list.
    if (value.isObject())
        return QJsonArray{value};
    return {};
}

QJsonArray bounded_items(const QJsonValue& value, std::size_t most, const QString& what)
{
    QJsonArray list = items(value);
    // The count is checked before any element is read.
    if (std::size_t(list.size()) > most)
        throw TemplateFault{QStringLiteral("%1有 %2 个，超过了上限 %3").arg(what).arg(list.size()).arg(most)};
    return list;
}

}  // namespace gregn6

/*
 * Sets the default locale to Chinese (China) on every call, and on the first successful load
 * installs Qt's "qt" catalogue from Qt's translations path as an application-wide translator.
 */
#include "platform/qt_chinese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace desk {

bool install_chinese_for_qt()
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    // Once installed, later calls return true without loading again; a failed load leaves this
    // null, so the next call tries again.
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    // "qt" is the catalogue that brings those of Qt's modules with it.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(chinese, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

}  // namespace desk

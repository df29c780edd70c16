#include "platform/windows.h"

#include "platform/gbk_input_guard.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QThread>
#include <QUiLoader>
#include <QXmlStreamReader>
#include <optional>

namespace desk {

namespace {

// The place the form gives its window: the x and y of the top widget's geometry, where its
// inside (the area its controls' places count from) begins. The form loader takes only the
// size from it, so without a window manager that places it the window would stand at 0, 0.
std::optional<QPoint> form_position(QIODevice& form)
{
    form.seek(0);
    QXmlStreamReader xml(&form);
    int depth = 0;  // 1: inside the top widget
    bool in_geometry = false;
    std::optional<int> x;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const bool widget = xml.name() == QLatin1String("widget");
            if (widget && ++depth > 1)
                return std::nullopt;  // the top widget's own properties come before its children
            if (depth == 1 && xml.name() == QLatin1String("property") &&
                xml.attributes().value(QLatin1String("name")) == QLatin1String("geometry"))
                in_geometry = true;
            else if (in_geometry && xml.name() == QLatin1String("x"))
                x = xml.readElementText().toInt();
            else if (in_geometry && xml.name() == QLatin1String("y") && x)
                return QPoint(*x, xml.readElementText().toInt());
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("property")) {
            in_geometry = false;
        }
    }
    return std::nullopt;
}

QWidget* build(const WindowDefinition& definition)
{
    QUiLoader loader;
    QFile file(QString::fromUtf8(definition.form));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("window form missing: %s", definition.form);
    QWidget* window = loader.load(&file);
    if (!window)
        qFatal("window form unreadable: %s", definition.form);
    if (const std::optional<QPoint> place = form_position(file))
        window->setGeometry(QRect(*place, window->size()));
    window->setObjectName(QString::fromUtf8(definition.type_name));
    window->setAttribute(Qt::WA_DeleteOnClose);
    refuse_non_gbk_input(window);
    if (definition.bind)
        definition.bind(window);
    return window;
}

// Runs the created handler; then shows the window unless it shows itself or is gone.
QWidget* create_and_show(const WindowDefinition& definition, QWidget* window)
{
    QPointer<QWidget> guard(window);
    if (definition.created)
        definition.created();
    if (!guard || guard->objectName().isEmpty())
        return nullptr;
    if (!definition.shown_by_created && !guard->isVisible())
        guard->show();
    return guard;
}

}  // namespace

QWidget* open_window(const WindowDefinition& definition)
{
    return create_and_show(definition, build(definition));
}

void open_modal_window(const WindowDefinition& definition)
{
    QWidget* window = build(definition);
    window->setWindowModality(Qt::ApplicationModal);
    QPointer<QWidget> guard(window);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (!create_and_show(definition, window))
        return;
    if (guard)
        loop.exec(QEventLoop::DialogExec);
}

QWidget* find_window(const char* type_name)
{
    const QString name = QString::fromUtf8(type_name);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

void destroy_window(QWidget* window)
{
    if (!window)
        return;
    window->setObjectName(QString());
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!window->close() || window->isVisible())
        window->hide();
    window->deleteLater();
}

void destroy_window(const char* type_name)
{
    destroy_window(find_window(type_name));
}

void pause_milliseconds(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

}  // namespace desk

#include "platform/windows.h"

#include "platform/gbk_input_guard.h"

#include <QApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QUiLoader>

namespace desk {

namespace {

// The window's own place in its form. Qt's form loader gives a top-level widget only the
// form's size, so the place is read from the form's first rectangle, the window's geometry.
QPoint form_position(const QByteArray& form)
{
    static const QRegularExpression rect(QStringLiteral("<rect>\\s*<x>(-?\\d+)</x>\\s*<y>(-?\\d+)</y>"));
    const QRegularExpressionMatch m = rect.match(QString::fromUtf8(form));
    return m.hasMatch() ? QPoint(m.captured(1).toInt(), m.captured(2).toInt()) : QPoint();
}

QWidget* build(const WindowDefinition& definition)
{
    QUiLoader loader;
    QFile file(QString::fromUtf8(definition.form));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("window form missing: %s", definition.form);
    QByteArray form = file.readAll();
    QBuffer form_buffer(&form);
    form_buffer.open(QIODevice::ReadOnly);
    QWidget* window = loader.load(&form_buffer);
    if (!window)
        qFatal("window form unreadable: %s", definition.form);
    window->setGeometry(QRect(form_position(form), window->size()));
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

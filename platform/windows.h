#pragma once
#include <QWidget>

namespace desk {

// A window of the program: its form, the binding of its controls' events to handlers, and its
// created handler. Every opening builds a fresh instance from the form.
struct WindowDefinition {
    const char* type_name;     // object name by which handlers find the window, e.g. "DeliveryNoteWindow"
    const char* form;          // Qt resource path of the .ui file
    void (*bind)(QWidget* window);  // connects control events to handlers; may be null
    void (*created)();         // the created handler; may be null
    bool shown_by_created;     // true when the created handler shows the window itself
};

// Not modally: the window is built, its created handler runs to its end, and the call returns.
// Gives the window, or null when the created handler destroyed it.
QWidget* open_window(const WindowDefinition& definition);

// Modally, without a parent: returns only when the window has gone.
void open_modal_window(const WindowDefinition& definition);

// The open window of that type, or null: "does the window exist".
QWidget* find_window(const char* type_name);

// Closes and destroys the window; from this moment find_window no longer finds it.
void destroy_window(QWidget* window);
void destroy_window(const char* type_name);

// Pauses the caller without handling the user's input in between.
void pause_milliseconds(int milliseconds);

}  // namespace desk

#pragma once

namespace desk {

// Prints the note the delivery-note window shows through the report engine's modal preview.
void print_delivery_note();

}  // namespace desk

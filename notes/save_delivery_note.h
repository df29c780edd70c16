#pragma once

namespace desk {

// Stores the note the delivery-note window shows, one row per counted line, all or nothing.
void save_delivery_note();

}  // namespace desk

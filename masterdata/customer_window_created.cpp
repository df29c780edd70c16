#include "masterdata/customer_handlers.h"

namespace desk {

// The window opens with an empty list: the user lists or searches first.
void customer_window_created() {}

}  // namespace desk

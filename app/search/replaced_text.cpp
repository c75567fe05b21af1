/*
 * Chooses between two string-table texts by the count.
 */
#include "app/search/replaced_text.h"

#include "app/res/resource_number_text.h"
#include "app/res/resource_ids.h"

namespace lumora {

zevo::String replaced_text(int count) {
  // Zero takes the plural text too.
  return resource_number_text(count == 1 ? IDS_REPLACED_ONE : IDS_REPLACED_COUNT, count);
}

}  // namespace lumora

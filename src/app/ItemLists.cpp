/*
 * Swaps a component's item texts for a table's, as one bracketed update.
 */
#include "app/ItemLists.h"

namespace ItemLists {

void Fill(TStrings& items, List list) {
  items.BeginUpdate();
  items.Clear();
  for (const char* text : list) items.Add(text);
  items.EndUpdate();
}

}  // namespace ItemLists

/*
 * Shows or hides a panel through its entity's own active flag.
 */
#include "engine/ui/UiPanel.h"

#include "engine/core/Entity.h"

namespace eng {

void UiPanel::setShown(bool on) { entity().setActive(on); }

bool UiPanel::shown() const { return entity().activeSelf(); }

}  // namespace eng

/*
 * Defines the shared widget handles, null until the workshop window is built.
 */
#include "app/workshop_widgets.h"

WorkshopWidgets workshopWidgets;

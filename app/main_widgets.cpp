/*
 * Defines the shared widget pointers, all null until BuildMainWindow sets them.
 */
#include "app/main_widgets.h"

MainWidgets mainWidgets;

#include "app/create_curve.h"

#include <FL/Fl_File_Chooser.H>

DirChooser dirChooser = fl_dir_chooser;

void OnCreateCurve(Fl_Widget*, void*) {}

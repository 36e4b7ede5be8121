#pragma once

class QWidget;

// Translates a window's designed captions from its own section of the
// current language file (SeccionFormulario of its object name): its title
// under the key equal to its object name, and the caption of each named
// label, push button, check box, radio button, group box, menu, menu item
// and tab page under the key equal to that component's object name. A key
// that is present replaces the caption as it stands, even when empty, and a
// backslash-n stays as two characters; a missing key leaves the caption.
// Windows embedded in this one (object names starting with "Marco" or
// "Form", or top-level windows) are left to their own translation.
void TraducirFormulario(QWidget* ventana);

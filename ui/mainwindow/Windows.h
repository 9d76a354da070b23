// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows, created once at start and alive until it ends.
#pragma once

class TMainForm;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TZoomForm;

namespace Life {
extern TMainForm *MainForm;  // the main window
extern TForm1 *Form1;        // field options
extern TForm2 *Form2;        // go to generation
extern TForm3 *Form3;        // about box
extern TForm4 *Form4;        // standard configurations
extern TForm5 *Form5;        // rules
extern TForm6 *Form6;        // rule as text
extern TZoomForm *ZoomForm;  // zoom window
} // namespace Life

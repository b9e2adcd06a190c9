#pragma once

class AudioCtrl;
class HelpCtrl;
class Node;
class ResourceLoader;

// The auto-extra setting of the help screen, added as a new last child "extraAuto" of parent: a
// 760 x 240 node carrying the HelpCtrl, for the help screen to place. Children, in order:
//   0 caption  what the value means, a three-language text translated when the scene starts
//   1 value    the readout box (panel_box, 300 x 110) at (0, -50)
//     0 number   the value, txtExtraAuto
//   2 down     a button (btn_small, 120 x 100) left of the box, "-", bound to OnClickExtra(false)
//   3 up       the same right of the box, "+", bound to OnClickExtra(true)
// The HelpCtrl's audioCtrl is audio.
HelpCtrl* BuildExtraAutoSetting(Node& parent, ResourceLoader& resources, AudioCtrl& audio);
